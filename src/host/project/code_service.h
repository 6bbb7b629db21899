#pragma once

#include "contract/langage.h"
#include "contract/projet/service_code.h"

#include <functional>
#include <unordered_map>

class IEdModuleTarget;

namespace host
{

class ProjectService;

// What shows the texts that the service holds.
class CodeViewer
{
public:
    virtual ~CodeViewer() = default;

    virtual void showCode(TextView name) = 0;
    // The module has changed the text, or checked it.
    virtual void codeChanged(TextView name) = 0;
};

// Holds the SQL text of each open query, between the code pane that edits it and the module that takes it in.
class CodeService final : public IServiceCode
{
public:
    using EditorFactory = std::function<std::unique_ptr<IEditeurCode>(gui::WindowHandle, TextView name)>;

    explicit CodeService(ProjectService& projects);

    // Borrowed; null for none.
    void setModule(IEdModuleTarget* module) { m_module = module; }
    void setViewer(CodeViewer* viewer) { m_viewer = viewer; }
    void setEditorFactory(EditorFactory factory) { m_editorFactory = std::move(factory); }
    ILangage* language() const { return m_language; }

    // The user's text. The module gets it at the next compile.
    void type(TextView name, TextView text);
    void compileAllTyped();
    // What the last compile found.
    std::vector<stMessageCompilation> messages(TextView name) const;

    void enregistreLangage(ILangage* language) override { m_language = language; }
    bool connait(TextView name) const override { return find(name) != nullptr; }
    Text code(TextView name) const override;
    void setCode(TextView name, TextView sql) override;
    void setSource(TextView name, ISourceCode& source) override;
    void retireSource(ISourceCode& source) override;
    bool estModifie(TextView name) const override;
    void compile(TextView name) override;
    void ouvreCode(TextView name) override;
    std::unique_ptr<IEditeurCode> creeEditeur(gui::WindowHandle support, TextView name) override;

    void elementOuvert(TextView name, bool hasViews) override;
    void elementDuProjet(const stIdentElement&) override {}
    void elementActive(TextView name) override { tellViewer(name); }
    void elementRenomme(TextView name, TextView newName) override;
    void modeChange(TextView name, bool) override { tellViewer(name); }
    void elementEnregistre(TextView name) override;
    bool peutFermer(TextView) override { return true; }
    void elementFerme(TextView name) override { libere(name); }
    void libere(TextView name) override;

private:
    struct Entry
    {
        Text name;
        Text code;
        bool typed = false;
        std::vector<stMessageCompilation> messages = {};
        ISourceCode* source = nullptr;  // owes the code that replaces the one above
    };

    // Each finds the entry with the code that its source owed written.
    const Entry* find(TextView name) const;
    Entry* find(TextView name);
    static void settle(Entry& entry);
    std::vector<Text> usesOf(TextView name);
    void tellViewer(TextView name);

    ProjectService& m_projects;
    IEdModuleTarget* m_module = nullptr;
    ILangage* m_language = nullptr;
    CodeViewer* m_viewer = nullptr;
    EditorFactory m_editorFactory;
    // By folded name. Reading an entry may have its source write its code.
    mutable std::unordered_map<Text, Entry> m_entries;
};

}  // namespace host
