#pragma once

#include <QDialog>
#include <QPushButton>

#include <functional>

class QDialogButtonBox;
class QLabel;

namespace host::engine
{

// What all windows have in common, around the body that their description gives: the header band and the buttons.
class Frame : public QDialog
{
public:
    Frame(QWidget& body, QWidget* parent);
    ~Frame() override;

    // What Escape and the close box do, in place of closing.
    std::function<void()> onEscape;

    // The widgets that it adds, dressed with the same properties as those of a description.
    QWidgetList headings() const { return m_headings; }
    QWidgetList buttons() const { return m_buttons; }
    // Whether it goes from step to step, with Précédent and Suivant.
    bool leadsSteps() const;

    // Enter presses the first default button that can be pressed.
    void chooseDefaultButton();
    // Gives the keys to the first default button, other than that one, that can take them.
    void focusDefaultButton(const QWidget& except);
    // The first that can take it gets the focus, unless the module has given it to another.
    void setTabStops(const QWidgetList& stops) { m_tabStops = stops; }
    void showAtBestSize();
    void reject() override { onEscape(); }

protected:
    bool event(QEvent* event) override;

private:
    QWidget* makeBand();
    void addButton(QDialogButtonBox& box, const QString& line);
    void growToFitTexts();
    void giveFirstFocus();

    QWidget& m_body;
    QWidgetList m_headings;
    QWidgetList m_buttons;
    QWidgetList m_tabStops;
    QList<QPushButton*> m_defaultButtons;
};

}  // namespace host::engine
