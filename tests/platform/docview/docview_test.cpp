/*
 * Exercises the document, view and frame classes through a small template that opens documents
 * without reading files. Handlers, activations and destructions write to one shared list of
 * events, and the tests compare its order. Commands go through the single Application instance.
 */
#include "platform/docview/application.h"
#include "platform/docview/document.h"
#include "platform/docview/document_template.h"
#include "platform/docview/frame.h"
#include "platform/docview/view.h"

#include <gmock/gmock.h>

namespace
{

using namespace docview;

constexpr CommandId bothHandle = 1;
constexpr CommandId closeAndGoOn = 2;
constexpr CommandId stateInDocument = 3;

std::vector<std::string> events;

class TestDocument : public Document
{
public:
    TestDocument()
    {
        onCommand(bothHandle, [] { events.emplace_back("document"); });
        // The document only decides whether this command is enabled; the view supplies the
        // handler. Running it therefore needs both, and succeeds once the document is modified.
        onUpdate(stateInDocument, [this](CommandState& state) { state.enabled = IsModified(); });
        onCommand(closeAndGoOn,
                  [this]
                  {
                      // Closes the document while its own handler is running. The title read two
                      // lines below requires that the deletion be put off until the handler has
                      // returned.
                      OnCloseDocument();
                      Application::instance().deleteClosed();  // as a nested event loop would
                      events.push_back("still " + os::toUtf8(title()));
                  });
    }
    ~TestDocument() override { events.emplace_back("deleted"); }
};

class TestView : public View
{
public:
    TestView()
    {
        onCommand(bothHandle, [] { events.emplace_back("view"); });
        onCommand(stateInDocument, [] {});
    }

    void OnActivateView(bool activate, View*, View*) override
    {
        events.push_back((activate ? "+" : "-") + os::toUtf8(document()->title()));
    }
};

class DocView : public testing::Test, public DocumentTemplate
{
protected:
    // The list is global, so it is emptied before each test.
    DocView() : DocumentTemplate({}, Factories::of<TestDocument, Frame, TestView>()) { events.clear(); }

    Document* OpenDocumentFile(TextView path, bool) override
    {
        Document& document = CreateNewDocument();
        // The path must be set before the frame is shown: activating the view records the title,
        // which is "a" for /a.
        document.SetPathName(path, false);
        InitialUpdateFrame(CreateNewFrame(document), true);
        return &document;
    }

    Application& application = Application::instance();
};

TEST_F(DocView, ACommandGoesToTheFirstTargetThatKnowsIt)
{
    EXPECT_FALSE(application.commandState(bothHandle).enabled);
    Document* document = OpenDocumentFile(u"/a", true);

    EXPECT_TRUE(application.runCommand(bothHandle));
    EXPECT_THAT(events, testing::ElementsAre("+a", "view"));
    // The view has a handler, but the unmodified document disables the command, so it is not run.
    EXPECT_FALSE(application.runCommand(stateInDocument));
    document->SetModifiedFlag(true);
    EXPECT_TRUE(application.runCommand(stateInDocument));
}

TEST_F(DocView, ADocumentMayCloseItselfInsideItsOwnHandler)
{
    Document* first = OpenDocumentFile(u"/a", true);
    const Watch<> second = OpenDocumentFile(u"/b", true);
    application.runCommand(closeAndGoOn);

    EXPECT_FALSE(second);
    EXPECT_EQ(application.activeDocument(), first);
    application.deleteClosed();
    // "still b" comes before "deleted": the nested deleteClosed spared the document whose handler
    // was running.
    EXPECT_THAT(events, testing::ElementsAre("+a", "-a", "+b", "-b", "+a", "still b", "deleted"));
}

TEST_F(DocView, OnlyTheLastFrameClosesADocumentAndAFailedSaveKeepsIt)
{
    Document* document = OpenDocumentFile(u"/a", true);
    Frame& second = CreateNewFrame(*document);
    InitialUpdateFrame(second, true);
    document->SetModifiedFlag(true);
    // With two frames the title carries the frame's number; it goes away once a single frame is
    // left.
    EXPECT_EQ(second.title(), u"a:2");

    // The document is modified, but another frame still shows it, so this one closes without a
    // save.
    EXPECT_TRUE(document->frames().front()->requestClose());
    EXPECT_EQ(second.title(), u"a");
    EXPECT_FALSE(second.requestClose());
    EXPECT_FALSE(application.saveAndCloseAll());
}

TEST_F(DocView, WhenOneDocumentRefusesToCloseNoneCloses)
{
    const Watch<> first = OpenDocumentFile(u"/a", true);
    Document* second = OpenDocumentFile(u"/b", true);
    second->SetModifiedFlag(true);  // and it cannot be saved

    EXPECT_FALSE(application.saveAndCloseAll());
    // The first document has no changes and could have closed, yet it stays open because the
    // second one refused.
    EXPECT_TRUE(first);
    second->SetModifiedFlag(false);
    EXPECT_TRUE(application.saveAndCloseAll());
    EXPECT_FALSE(first);
}

}  // namespace
