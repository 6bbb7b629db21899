/*
 * Writes queries as chapters of a document and hands the printer the jobs that do so. A job
 * carries functions rather than finished text, so the writing happens when the printer calls them.
 * The sections come from the tree the module registers; the code part comes from the code service.
 */
#include "host/project/documentation.h"

#include "host/project/code_service.h"
#include "host/project/project_service.h"
#include "platform/gui/message_box.h"

namespace host
{

void Documentation::writeQuery(TextView name, ISortieDossier& output)
{
    // Needs a current project and a registered root with at least one child; imprimeElement checks
    // the first two before it builds its job.
    IProjet& project = *m_projects.current();
    IDossierDesc& element = elementNode();
    output.debuteChapitre(name);
    // A query that cannot be prepared still gets its chapter, with this sentence as its only
    // content.
    if (!element.bPrepare(project, name))
        return output.ecritTexte(u"Cette requête n'a pas pu être ouverte.");

    element.Ecrit(output);
    for (IDossierDesc* section : element.tabGetFils())
    {
        // An unticked section is not even prepared, and one that fails to prepare leaves no title
        // behind.
        if (!section->bEstCoche() || !section->bPrepare(project, name))
            continue;
        output.ecritTitre(section->sGetTitre());
        section->Ecrit(output);
        section->Termine();
    }
    element.Termine();
}

void Documentation::writeProject(ISortieDossier& output)
{
    for (const Text& name : elementNode().tabListeElements(*m_projects.current()))
        writeQuery(name, output);
}

void Documentation::imprimeElement(TextView name)
{
    if (!m_root || !m_projects.current())
        return;
    // The first function holds name by reference, so the printer must call it before print
    // returns.
    print({.title = Text(name),
           .folder = m_projects.current()->repertoire(),
           .sections = elementNode().tabGetFils(),
           .write = [&](ISortieDossier& output) { writeQuery(name, output); },
           .wholeProjectTitle = m_projects.current()->nom(),
           .writeWholeProject = [this](ISortieDossier& output) { writeProject(output); }});
}

void Documentation::imprime(TextView title, const std::function<void(ISortieDossier&)>& write)
{
    print({.title = Text(title),
           .folder = m_projects.current() ? m_projects.current()->repertoire() : Text(),
           .write = write});
}

void Documentation::print(const Printer::Job& job)
{
    if (m_printer)
        m_printer->print(job);
    else
        gui::messageBox({.text = u"L'impression n'est possible que depuis la fenêtre du programme.",
                         .severity = gui::Severity::Error});
}

bool Documentation::aPartie(ePartieDossier part, TextView name) const
{
    return part == ePartieDossier::Code && !m_code.code(name).empty();
}

void Documentation::ecritPartie(ePartieDossier part, TextView name, bool /*details*/, ISortieDossier& output)
{
    if (aPartie(part, name))
        output.ecritCode(m_code.code(name));
}

}  // namespace host
