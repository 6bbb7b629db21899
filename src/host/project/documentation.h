#pragma once

#include "contract/hote/documentation.h"

namespace host
{

class CodeService;
class ProjectService;

// Asks the user where a document goes, and puts it there.
class Printer
{
public:
    virtual ~Printer() = default;

    struct Job
    {
        Text title;
        Text folder = {};                          // where a file goes, unless the user says otherwise
        std::vector<IDossierDesc*> sections = {};  // for the user to tick
        std::function<void(ISortieDossier&)> write = {};
        // What the user may choose instead; no function when there is no such choice.
        Text wholeProjectTitle = {};
        std::function<void(ISortieDossier&)> writeWholeProject = {};
    };
    virtual void print(const Job& job) = 0;
};

// Walks the module's tree of sections. Of an element, the host itself knows only the code.
class Documentation final : public IServiceDocumentation
{
public:
    Documentation(ProjectService& projects, const CodeService& code) : m_projects(projects), m_code(code) {}

    // Borrowed; null for none.
    void setPrinter(Printer* printer) { m_printer = printer; }

    // A chapter for the query, or for each query of the project, with the sections that are ticked.
    void writeQuery(TextView name, ISortieDossier& output);
    void writeProject(ISortieDossier& output);

    void enregistreRacine(IDossierDesc* root) override { m_root = root; }
    void imprimeElement(TextView name) override;
    void imprime(TextView title, const std::function<void(ISortieDossier&)>& write) override;
    bool aPartie(ePartieDossier part, TextView name) const override;
    void ecritPartie(ePartieDossier part, TextView name, bool details, ISortieDossier& output) override;

private:
    IDossierDesc& elementNode() const { return *m_root->tabGetFils().front(); }
    void print(const Printer::Job& job);

    ProjectService& m_projects;
    const CodeService& m_code;
    Printer* m_printer = nullptr;
    IDossierDesc* m_root = nullptr;
};

}  // namespace host
