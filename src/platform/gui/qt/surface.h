#pragma once

#include "platform/gui/window.h"

#include <QAbstractScrollArea>
#include <QHelpEvent>

namespace gui
{

// The native side of a Window: turns Qt's events into its calls.
class Surface : public QAbstractScrollArea
{
public:
    explicit Surface(Window& window);

    // The window is going. The surface follows, as soon as no event is running.
    void orphan();
    void setKind(QWidget* parent, WindowKind kind);
    void showScrollState(Orientation bar, const ScrollRange& range, int position);

    QSize sizeHint() const override { return {640, 480}; }
    QSize minimumSizeHint() const override { return {0, 0}; }

protected:
    bool event(QEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;

private:
    // Each answers whether the window took the event.
    bool deliverToFrame(QEvent& event);
    bool deliverToClient(QEvent& event);
    bool deliverMouse(const QMouseEvent& event);
    bool deliverDrag(QDropEvent& event);
    void paint(const QRect& dirty);
    void showTooltipFor(const QHelpEvent& event);

    Window* m_window;
    bool m_fillsParent = false;
    bool m_settingBars = false;
};

}  // namespace gui
