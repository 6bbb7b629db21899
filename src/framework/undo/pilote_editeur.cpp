/*
 * Finds the code that serves a script command, runs it, and turns the outcome into a bool and
 * journal lines. A command from the registry goes through the document's clExecuteFonc, while a
 * table entry is a function called directly. The table searches answer with an optional: empty
 * means that the name was not found and the search may go on, a value means that an entry ran.
 * Their failures are logged by bEchec on the spot, so callers must not log them again.
 */
#include "framework/undo/pilote_editeur.h"

#include "framework/undo/doc_undo_redo.h"
#include "lib/hote.h"
#include "platform/docview/application.h"
#include "platform/docview/document_template.h"
#include "platform/docview/frame.h"
#include "platform/gui/application.h"

#include <fstream>

namespace
{

IJournalMessages& clJournal()
{
    return pclGetApplicationHote()->journalMessages();
}

// The reason follows the failure, if the command knows one.
bool bEchec(const ICommandePilotage& clCommande, TextView sConstat, TextView sRaison = {})
{
    // Gives one reason at most: the caller's text wins, and the command's own error is read only
    // without it. The constant false lets a caller log and return in one statement.
    clJournal().ecritEchec(sConstat);
    if (!sRaison.empty())
        clJournal().ecritErreur(sRaison);
    else if (clCommande.aErreur())
        clJournal().ecritErreur(clCommande.erreur());
    return false;
}

bool bExecuteMacro(PFoncUtil pclFonc, ICommandePilotage& clCommande, CDocUndoRedo* pclDocument)
{
    const Text sNom = clCommande.nom();
    if (!pclDocument)
        return bEchec(clCommande, os::format(u"Pas de document actif pour l'exécution de la macro '%s'", sNom));
    // A document that is only viewed is not changed, rather than changed and then refused at its save.
    if (const std::optional<CTString> sRefus = pclDocument->sRefusModification())
        return bEchec(clCommande, os::format(u"Pb lors de l'exécution de la macro '%s'", sNom), *sRefus);
    if (const CIssue clLecture = pclFonc->clInitDepuisPilotage(clCommande, *pclDocument); !clLecture.bReussie())
        return bEchec(clCommande, os::format(u"Pb lors de l'init de la macro '%s'", sNom), clLecture.sGetRaison());
    // A document that shows its query shows it as the command leaves it, as after the same change made by hand.
    const std::vector<Text> tabAvertissements = pclDocument->tabGetAvertissements();
    // The same address marks both ends of the update. FinMAJ comes before the result is examined,
    // so a refused command closes its update too.
    pclDocument->DebutMAJ(&clCommande);
    const CIssue clIssue = pclDocument->clExecuteFonc(std::move(pclFonc));
    pclDocument->FinMAJ(&clCommande);
    // A command that had nothing to do passes this test: bReussie() is false only for a refusal.
    if (!clIssue.bReussie())
        return bEchec(clCommande, os::format(u"Pb lors de l'exécution de la macro '%s'", sNom), clIssue.sGetRaison());

    // The window warns of what the change brings; the script is told the same in the answer.
    for (const Text& sAvertissement : pclDocument->tabGetAvertissements())
    {
        // Only texts absent before the command are reported: with A before and A, B after, B is
        // logged.
        if (std::ranges::find(tabAvertissements, sAvertissement) == tabAvertissements.end())
            clJournal().ecritInformation(sAvertissement);
    }
    return true;
}

// Nothing when the table does not have the command.
std::optional<bool> bExecuteTable(const CTablePilotage& clTable, ICommandePilotage& clCommande)
{
    const Text sNom = clCommande.nom();
    for (const stLignePilotage& stLigne : clTable)
    {
        if (!os::equal(stLigne.sNom, sNom, os::Ignore::Case))
            continue;
        // An entry can fail in two ways: by returning false, or by leaving an error on the
        // command. Either way the search ends, and a later entry of the same name is not tried.
        if (stLigne.fnExecute(clCommande) && !clCommande.aErreur())
            return true;
        return bEchec(clCommande, os::format(u"Pb execution commande '%s' (%s)", sNom, clCommande.description()));
    }
    return std::nullopt;
}

std::optional<bool> bExecuteTablesDocument(CDocUndoRedo& clDocument, ICommandePilotage& clCommande)
{
    // Tables are asked for by number until an empty one comes back. The document must therefore
    // return an empty table past its last one, and an empty one in between would hide those after
    // it.
    for (int nTable = 0;; ++nTable)
    {
        const CTablePilotage clTable = clDocument.clGetTablePilotage(nTable);
        if (clTable.empty())
            return std::nullopt;
        // Tests whether there is a value, not what it is: a failed command also ends the search.
        if (const std::optional<bool> bReussi = bExecuteTable(clTable, clCommande))
            return bReussi;
    }
}

// The commands that every pilot has are about allocation tracking, which this module is built without.

bool bRefuse(ICommandePilotage& clCommande, TextView sRaison)
{
    // The reason goes into the answer to the script, not the journal. The false returned makes
    // bExecuteTable log the failure.
    clCommande.setReponse(sRaison);
    return false;
}

bool bCommandeInactive(ICommandePilotage& clCommande)
{
    return bRefuse(clCommande, u"Commande inactive");
}

bool bAllocDump(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() != 1)
        return bRefuse(clCommande, u"1 paramètre : nom du dump à générer");
    if (!clCommande.estTexte(0))
        return bRefuse(clCommande, u"Param 1 : nom du dump");
    // The stream is a temporary, closed at once: only whether it opens counts. For the argument
    // dump the name tried is "dump - 0". Append mode creates a missing file and keeps the content
    // of an existing one.
    if (!std::ofstream(os::toUtf8(clCommande.texte(0)) + " - 0", std::ios::app))
        return bRefuse(clCommande, u"Param 1 : nom du fichier incorrect");
    return bCommandeInactive(clCommande);
}

bool bSansArgument(ICommandePilotage& clCommande)
{
    return clCommande.nombreArguments() == 0 || bRefuse(clCommande, u"Pas de paramètre");
}

bool bAllocCompteur(ICommandePilotage& clCommande)
{
    return bSansArgument(clCommande) && bCommandeInactive(clCommande);
}

CTablePilotage clGetTableCommune()
{
    // Commun_AllocTotalTous stops at the argument check, so it succeeds when given none. The other
    // entries end in a refusal whatever their arguments.
    return {
        {u"Commun_DumpNombreInstance", bCommandeInactive},
        {u"Commun_AllocDump", bAllocDump},
        {u"Commun_AllocDumpSansMarque", bAllocDump},
        {u"Commun_AllocMarque", bAllocCompteur},
        {u"Commun_AllocTotal", bAllocCompteur},
        {u"Commun_AllocTotalTous", bSansArgument},
    };
}

std::vector<TextView> tabNomsDe(const CTablePilotage& clTable)
{
    // Holds views, not copies: the characters must outlive the table, which may be a temporary.
    std::vector<TextView> tabNoms;
    for (const stLignePilotage& stLigne : clTable)
        tabNoms.push_back(stLigne.sNom);
    return tabNoms;
}

void ListeNoms(TextView sTitre, const std::vector<TextView>& tabNoms)
{
    clJournal().ecritInformation(os::format(u"%s : %d", sTitre, static_cast<int>(tabNoms.size())));
    for (const TextView sNom : tabNoms)
        clJournal().ecritInformation(os::format(u"%s()", sNom));
    if (!tabNoms.empty())
        clJournal().ecritInformation(u"----");
}

}  // namespace

CPiloteEditeur::CPiloteEditeur(const IRegistreFonc& clRegistre, docview::DocumentTemplate& clModele,
                               TextView sNomModule)
    : m_clRegistre(clRegistre), m_clModele(clModele), m_sNomModule(sNomModule)
{
}

CDocUndoRedo* CPiloteEditeur::pclGetDocumentActif() const
{
    // An activation that the previous line asked for may still be on its way.
    gui::processEvents();

    docview::Document* pclDocument = docview::Application::instance().activeDocument();
    // Compared by address: a document of another template does not belong to this pilot.
    if (!pclDocument || pclDocument->documentTemplate() != &m_clModele)
        return nullptr;
    return dynamic_cast<CDocUndoRedo*>(pclDocument);
}

bool CPiloteEditeur::bExecuteCommande(ICommandePilotage& clCommande)
{
    if (const std::optional<Text> sRefus = sRefusArgumentNul(clCommande))
    {
        clCommande.setErreur(*sRefus);
        return false;
    }

    // Taken before the document is looked up and held until return, so it spans the whole use of
    // that pointer.
    const docview::Application::DeletionGuard clGarde;
    CDocUndoRedo* pclDocument = pclGetDocumentActif();
    // A name found in the registry is settled here: even if it fails, the tables are not tried.
    if (PFoncUtil pclFonc = m_clRegistre.pclCreeFonctionnalite(clCommande.nom()))
        return bExecuteMacro(std::move(pclFonc), clCommande, pclDocument);

    // A document and the pilot may serve the same name with different arguments: the pilot gets a second chance.
    const std::optional<bool> bDocument = pclDocument ? bExecuteTablesDocument(*pclDocument, clCommande) : std::nullopt;
    if (bDocument.value_or(false))
        return true;

    // The derived table comes first, so it can take over a common name. Both tables are built
    // before the first is searched.
    for (const CTablePilotage& clTable : {clGetTableDerivee(), clGetTableCommune()})
    {
        if (const std::optional<bool> bReussi = bExecuteTable(clTable, clCommande))
            return *bReussi;
    }
    // When the document knew the name, its failure has already been logged, so nothing is added.
    if (!bDocument)
    {
        // A name that only lacks its document is no unknown command.
        const std::optional<Text> sRefus = pclDocument ? std::nullopt : sRefusSansDocument(clCommande.nom());
        clJournal().ecritEchec(sRefus.value_or(os::format(u"Commande inconnue '%s'", clCommande.nom())));
    }
    return false;
}

bool CPiloteEditeur::bActiveDocument(ICommandePilotage& clCommande)
{
    if (clCommande.nombreArguments() != 1)
        return false;

    const Text sTitre = clCommande.texte(0);
    for (docview::Document* pclDocument : m_clModele.documents())
    {
        if (!os::equal(pclDocument->title(), sTitre, os::Ignore::Case))
            continue;
        // Checked before frames().front(), which needs at least one frame.
        if (!pclDocument->hasViews())
        {
            clCommande.setErreur(os::format(u"Pas de vue pour le document '%s'", sTitre));
            return false;
        }
        pclDocument->frames().front()->ActivateFrame();
        return true;
    }
    clCommande.setErreur(os::format(u"Pas de document '%s'", sTitre));
    return false;
}

void CPiloteEditeur::ListeCommandes()
{
    clJournal().ecritInformation(os::format(u"Liste des commandes du module %s (%s)", m_sNomModule, versionModule()));
    ListeNoms(u"Commandes Fonctionnalités", m_clRegistre.tabGetNoms());

    // Only table 0 is listed, while execution searches the following ones too. Without a document
    // an empty table takes its place, so the heading still appears, with a count of 0.
    CDocUndoRedo* pclDocument = pclGetDocumentActif();
    ListeNoms(u"Commandes Document Actif",
              tabNomsDe(pclDocument ? pclDocument->clGetTablePilotage(0) : CTablePilotage()));
    if (!pclDocument)
        clJournal().ecritInformation(u" Aucun document Actif");

    for (const CTablePilotage& clTable : {clGetTableDerivee(), clGetTableCommune()})
        ListeNoms(u"Commandes Pilotage derivé", tabNomsDe(clTable));
}
