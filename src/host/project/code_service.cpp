/*
 * Keeps one entry per query name, with its text, its compile messages and whether the user has
 * typed since the module last took the text in. Text comes from the user through type, or from the
 * module through setCode or setSource; compile hands it to the language and stores the messages
 * that come back. A source may owe its text until someone looks the entry up, so reads go through
 * find, which collects it first. The service also feeds the project's index of references when
 * queries are opened or saved.
 */
#include "host/project/code_service.h"

#include "contract/module.h"
#include "host/project/project_service.h"
#include "platform/docview/application.h"

#include <utility>

namespace host
{

namespace
{

struct ReferenceList final : IPuitsReferences
{
    void declareReference(TextView name) override { names.emplace_back(name); }

    std::vector<Text> names;
};

}  // namespace

CodeService::CodeService(ProjectService& projects) : m_projects(projects) {}

const CodeService::Entry* CodeService::find(TextView name) const
{
    const auto found = m_entries.find(nameKey(name));
    if (found == m_entries.end())
        return nullptr;
    settle(found->second);
    return &found->second;
}

CodeService::Entry* CodeService::find(TextView name)
{
    return const_cast<Entry*>(std::as_const(*this).find(name));
}

// As setCode would have: the messages of another text go with it.
void CodeService::settle(Entry& entry)
{
    // The pointer is cleared before the source is called, so a lookup made during that call does
    // not ask the source again.
    ISourceCode* source = std::exchange(entry.source, nullptr);
    if (!source)
        return;
    if (Text code = source->codeSource(); code != entry.code)
    {
        entry.code = std::move(code);
        entry.messages.clear();
    }
}

Text CodeService::code(TextView name) const
{
    const Entry* entry = find(name);
    return entry ? entry->code : Text();
}

bool CodeService::estModifie(TextView name) const
{
    const Entry* entry = find(name);
    return entry && entry->typed;
}

std::vector<stMessageCompilation> CodeService::messages(TextView name) const
{
    const Entry* entry = find(name);
    return entry ? entry->messages : std::vector<stMessageCompilation>();
}

void CodeService::setCode(TextView name, TextView sql)
{
    // The same text keeps its messages and does not disturb the viewer; only the typed mark goes.
    // Other text replaces the whole entry, messages and owed source included.
    if (Entry* entry = find(name); entry && entry->code == sql)
    {
        entry->typed = false;
        return;
    }
    m_entries[nameKey(name)] = {Text(name), Text(sql)};
    tellViewer(name);
}

// A viewer may be showing that text: it is told of it, written.
void CodeService::setSource(TextView name, ISourceCode& source)
{
    if (m_viewer)
        return setCode(name, source.codeSource());
    // An entry already there keeps its old code and messages, which settle later compares with
    // what the source writes.
    auto [found, added] = m_entries.try_emplace(nameKey(name), Entry{Text(name), Text()});
    found->second.typed = false;
    found->second.source = &source;
}

void CodeService::retireSource(ISourceCode& source)
{
    for (auto& [key, entry] : m_entries)
    {
        // Collects the code while the source can still write it. Afterwards no entry points to it.
        if (entry.source == &source)
            settle(entry);
    }
}

void CodeService::type(TextView name, TextView text)
{
    // Typing the text already held does not mark the query as modified.
    if (!connait(name) || code(name) != text)
        m_entries[nameKey(name)] = {Text(name), Text(text), true};
}

void CodeService::compile(TextView name)
{
    const Entry* before = find(name);
    if (!m_language || !before)
        return;

    // Copies: the module calls back, and may even close the query.
    const Text element = before->name;
    const Text source = before->code;
    ReferenceList notSavedYet;
    auto found = m_language->tabCompile(element, source, notSavedYet);
    // Looked up again, as the entry found before the call may be gone; the messages are then
    // dropped.
    if (Entry* after = find(element))
    {
        after->typed = false;
        after->messages = std::move(found);
        tellViewer(element);
    }
}

void CodeService::compileAllTyped()
{
    // Names are gathered first because compile calls the module, which may add or remove entries
    // and so upset a loop over the map.
    std::vector<Text> names;
    for (const auto& [key, entry] : m_entries)
    {
        if (entry.typed)
            names.push_back(entry.name);
    }
    for (const Text& name : names)
        compile(name);
}

void CodeService::ouvreCode(TextView name)
{
    const Project* project = m_projects.current();
    // Only a query whose text is not held yet is opened from its file; the viewer is asked to show
    // the name in either case.
    if (!connait(name) && project && project->contient(name))
        docview::Application::instance().openDocumentFile(project->cheminDe(name));
    if (m_viewer)
        m_viewer->showCode(name);
}

std::unique_ptr<IEditeurCode> CodeService::creeEditeur(gui::WindowHandle support, TextView name)
{
    return m_editorFactory ? m_editorFactory(support, name) : nullptr;
}

std::vector<Text> CodeService::usesOf(TextView name)
{
    ReferenceList uses;
    if (m_module)
        m_module->DeclareReferences(name, uses);
    return uses.names;
}

// An opening only ever adds to the index: what is opened may be an older version, which the module does not report.
void CodeService::elementOuvert(TextView name, bool /*hasViews*/)
{
    const std::vector<Text> uses = usesOf(name);
    if (Project* project = m_projects.current(); project && project->contient(name) && !uses.empty())
        project->references().setUses(name, uses);
}

void CodeService::elementEnregistre(TextView name)
{
    // Unlike an opening, a save also records an empty list, which clears the uses the query no
    // longer has.
    if (Project* project = m_projects.current(); project && project->contient(name))
        project->references().setUses(name, usesOf(name));
}

void CodeService::elementRenomme(TextView name, TextView newName)
{
    // Taken out before it is put back, so a change of case alone, whose key stays the same, works
    // too. Typed text, messages and an owed source move along.
    auto node = m_entries.extract(nameKey(name));
    if (!node)
        return;
    node.mapped().name = newName;
    m_entries[nameKey(newName)] = std::move(node.mapped());
    tellViewer(newName);
}

void CodeService::libere(TextView name)
{
    m_entries.erase(nameKey(name));
}

void CodeService::tellViewer(TextView name)
{
    if (m_viewer)
        m_viewer->codeChanged(name);
}

}  // namespace host
