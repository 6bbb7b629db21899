#pragma once

#include "platform/docview/application.h"

#include <QTabWidget>

#include <functional>

namespace host
{

// A tab for each frame.
class DocumentTabs final : public QTabWidget, private docview::Workspace
{
public:
    // Takes in the frames that are already shown. Calls back whenever the frames have changed.
    explicit DocumentTabs(std::function<void()> onChange);
    ~DocumentTabs() override;

    // Called before the user closes a tab or leaves it.
    std::function<void()> beforeLeaving;

private:
    class Page;

    void frameShown(docview::Frame& frame) override;
    void frameClosed(docview::Frame& frame) override;
    void frameActivated(docview::Frame* frame) override;
    void frameTitleChanged(docview::Frame& frame) override;
    void deletionPending() override { m_onChange(); }

    Page* pageAt(int index) const;
    int indexOfFrame(const docview::Frame& frame) const;
    void userChose(int index);
    void userCloses(int index);

    std::function<void()> m_onChange;
    bool m_followingFrames = false;  // a change of tab is then not the user's
};

}  // namespace host
