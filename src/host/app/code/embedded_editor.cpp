/*
 * Gives the code service a factory that puts a CodeEditor inside a window of the module and
 * returns it as an IEditeurCode. Typing reaches the wrapper through onTyped, which refreshes the
 * copy that texte() returns. The window may destroy the widget first, so calls made after
 * construction test the pointer before using it.
 */
#include "host/app/code/embedded_editor.h"

#include "host/app/code/code_editor.h"
#include "host/project/code_service.h"
#include "platform/gui/qt/bridge.h"

#include <QBoxLayout>
#include <QPointer>

namespace host
{

namespace
{

// The window may close before the module lets go of its editor: the text outlives the widget.
class EmbeddedEditor final : public IEditeurCode
{
public:
    EmbeddedEditor(CodeService& service, QWidget& support, TextView element) : m_editor(new CodeEditor(service))
    {
        m_editor->setElement(element);
        m_editor->setLineNumbersVisible(false);
        m_editor->setTabChangesFocus(true);
        m_editor->onTyped = [this] { m_text = m_editor->code(); };

        // A widget has one layout at most, so an existing one is reused. addWidget makes the
        // support the editor's parent, which is why the editor dies with it.
        QLayout* layout = support.layout() ? support.layout() : new QVBoxLayout(&support);
        layout->setContentsMargins({});
        layout->addWidget(m_editor);
        support.setFocusProxy(m_editor);
        QWidget::setTabOrder(&support, m_editor);
    }

    ~EmbeddedEditor() override { delete m_editor; }

    Text texte() const override { return m_text; }

    void setTexte(TextView text) override
    {
        // Kept before the test, so that texte() gives the new text even once the widget is gone.
        m_text = text;
        if (!m_editor)
            return;
        m_editor->setCode(text);
        m_editor->moveCursor(QTextCursor::End);
    }

    void insere(TextView text) override
    {
        // insertPlainText writes even into a read-only QPlainTextEdit, so the state has to be
        // tested here.
        if (m_editor && !m_editor->isReadOnly())
            m_editor->insertPlainText(gui::toQt(text));
    }

    void signaleErreur(int start, int length, TextView message) override
    {
        if (!m_editor)
            return;
        const stPositionCode first = m_editor->positionOf(start);
        // The end is the last character itself: start 5 and length 3 give 5 to 7, and length 0
        // counts as 1.
        m_editor->setMessages({{true, Text(message), first, m_editor->positionOf(start + std::max(length, 1) - 1)}});
        m_editor->goTo(first);
    }

    void setLectureSeule(bool readOnly) override
    {
        if (m_editor)
            m_editor->setReadOnly(readOnly);
    }

    void donneFocus() override
    {
        if (m_editor)
            m_editor->setFocus();
    }

private:
    QPointer<CodeEditor> m_editor;
    Text m_text;
};

}  // namespace

void offerEmbeddedEditor(CodeService& service)
{
    service.setEditorFactory(
        [&service](gui::WindowHandle support, TextView element) -> std::unique_ptr<IEditeurCode>
        {
            QWidget* widget = gui::widgetOf(support);
            return widget ? std::make_unique<EmbeddedEditor>(service, *widget, element) : nullptr;
        });
}

}  // namespace host
