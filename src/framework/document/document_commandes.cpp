// The menu and script commands of an element document.

#include "contract/hote/pilotage.h"
#include "contract/projet/gestion_sources.h"
#include "contract/projet/projet.h"
#include "framework/document/doc_tq_template.h"
#include "framework/document/fenetres/versions.h"
#include "lib/hote.h"
#include "lib/langues.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "textes/document.h"

#include <algorithm>

namespace
{

// The code of a language command on its way to every document.
constexpr int CODE_APPLIQUER_LANGUE = 2;

constexpr int NOMBRE_MAX_LANGUES = 100;
// Entries 1 to 32 fill the first column, and entries 33, 65 and 97 each start a new one.
constexpr int LANGUES_PAR_COLONNE = 32;

// The code travels with the command so that each document applies the language in its own handler.
// Without it, the handler would send the command round again, without end.
void DiffuseLangue(int nLangue)
{
    const docview::Application::DeletionGuard clGarde;
    for (docview::Document* pclDocument : docview::Application::instance().documents())
        pclDocument->OnCmdMsg({eCommandeDocument::PremiereLangue + nLangue, CODE_APPLIQUER_LANGUE});
}

// The first ten entries have a digit as their mnemonic.
Text sEntreeLangue(int nRang, int nLangue)
{
    // The tenth entry takes 0 as its mnemonic, marked inside the number: ranks 9, 10 and 11 begin
    // "&9", "1&0" and "11".
    if (nRang == 10)
        return os::format(u"1&0 - %s", sNomLangue(nLangue));
    return os::format(nRang < 10 ? u"&%d - %s" : u"%d - %s", nRang, sNomLangue(nLangue));
}

IServiceComparaison* piGetComparaison()
{
    return pclGetApplicationHote() ? pclGetApplicationHote()->serviceComparaison() : nullptr;
}

}  // namespace

CTablePilotage CDocumentObjetTQ::clGetTablePilotage(int nTable)
{
    // Table 0 is this class's own and the base class's tables follow, shifted by one: table 3 here
    // is table 2 there.
    return nTable == 0 ? clTablePilotage(this) : CDocUndoRedo::clGetTablePilotage(nTable - 1);
}

// The commands keep the bare document pointer, so the table may be used only while that document
// lives.
CTablePilotage CDocumentObjetTQ::clTablePilotage(CDocumentObjetTQ* pclDocument)
{
    // These succeed even when they have nothing to do; a failure shows its own error.
    const auto fnToujours = [pclDocument](void (CDocumentObjetTQ::*pfnCommande)())
    {
        // The method pointer is captured by value because the command runs long after fnToujours
        // has returned.
        return [pclDocument, pfnCommande](ICommandePilotage&)
        {
            (pclDocument->*pfnCommande)();
            return true;
        };
    };
    const auto fnModeOuverture = [pclDocument](ICommandePilotage& iCommande)
    {
        // Exactly one argument is accepted. Nonzero asks for reading and 0 for writing, and
        // whether the switch succeeded becomes the command's result.
        if (iCommande.nombreArguments() != 1)
        {
            iCommande.setErreur(sChargeChaine(eTexte::ModeOuvertureSansArgument));
            return false;
        }
        return iCommande.entier(0) != 0 ? pclDocument->PasseEnLecture() : pclDocument->PasseEnEcriture();
    };

    return {
        {u"EditeVersion", fnToujours(&CDocumentObjetTQ::EditeVersions)},
        {u"ModeOuverture", fnModeOuverture},
        {u"Extraire", fnToujours(&CDocumentObjetTQ::Extraire)},
        {u"Reintegrer", fnToujours(&CDocumentObjetTQ::Reintegrer)},
        {u"Reouvrir", fnToujours(&CDocumentObjetTQ::Reouvre)},
    };
}

void CDocumentObjetTQ::DeclareCommandesFichier()
{
    using namespace eCommandeDocument;
    // The element is tested first because the test of its file needs an object.
    const auto fnAUnFichier = [this] { return bElementExiste() && clObjet().bAFichierPropre(); };

    onCommand(GererVersions, std::bind_front(&CDocumentObjetTQ::EditeVersions, this), fnAUnFichier);
    // Offered in every mode but embedded, though a mode without saves has nothing to read again.
    onCommand(Reouvrir, std::bind_front(&CDocumentObjetTQ::Reouvre, this),
              [this] { return bElementExiste() && !clObjet().bEstIntegre(); });
    onCommand(RechargerSiModifie, [this] { RechargeSiModifie(); });
    onCommand(DroitsChanges, [this] { RechargeApresChangement(); });
    onCommand(Redeclarer, [this] { RedeclareElement(); });
    // Declared as a range of one id, whose handler answers a bool: the sender learns whether the
    // recovery save worked.
    onCommands(SauverRecuperation, SauverRecuperation,
               [this](const docview::Command&) { return bSauveRecuperation(); });

    // An element that can be extracted on demand is not read-only for this test, so its save stays
    // enabled. Without an object bEtatLectureSeule is true, and the mode is never asked for.
    onUpdate(docview::commands::FileSave, [this](docview::CommandState& stEtat)
             { stEtat.enabled = !bEtatLectureSeule() && clObjet().eGetMode() != eModeOuverture::SansSauvegarde; });
    // Save As ignores the read-only state: an element that cannot be written in place can still be
    // saved elsewhere.
    onUpdate(docview::commands::FileSaveAs, [this](docview::CommandState& stEtat)
             { stEtat.enabled = pclGetObjetTQ() && clObjet().bAFichierPropre(); });

    onCommand(LectureSeule, [this] { PasseEnLecture(); });
    onCommand(LectureEcriture, [this] { PasseEnEcriture(); });
    // The two entries form one radio group. The command is captured by value, so that each handler
    // keeps its own after the loop.
    for (const int nCommande : {LectureSeule, LectureEcriture})
    {
        onUpdate(nCommande,
                 [this, nCommande](docview::CommandState& stEtat)
                 {
                     stEtat.enabled = bElementExisteEnMode(eModeOuverture::Normal);
                     // When the document is read-only, LectureSeule compares true with true and is
                     // marked, while LectureEcriture compares true with false and is not.
                     stEtat.setRadio(bEtatLectureSeule() == (nCommande == LectureSeule));
                 });
    }
}

void CDocumentObjetTQ::DeclareCommandesEquipe()
{
    namespace eCommande = eCommandeDocument;
    // Binds a method to this document, so that one form serves for both the command and its
    // enabling test.
    const auto fnMethode = [this](auto pfnMethode) { return std::bind_front(pfnMethode, this); };

    onCommand(eCommande::Extraire, fnMethode(&CDocumentObjetTQ::Extraire), fnMethode(&CDocumentObjetTQ::bPeutExtraire));
    onCommand(eCommande::Reintegrer, fnMethode(&CDocumentObjetTQ::Reintegrer),
              fnMethode(&CDocumentObjetTQ::bPeutReintegrer));
    onCommand(eCommande::Partager, fnMethode(&CDocumentObjetTQ::Partage), fnMethode(&CDocumentObjetTQ::bPeutPartager));
    onCommand(eCommande::Comparer, fnMethode(&CDocumentObjetTQ::Compare), [] { return piGetComparaison() != nullptr; });

    // The export itself is the host's.
    onUpdate(eCommande::Exporter, [this](docview::CommandState& stEtat)
             { stEtat.enabled = bElementExiste() && bProjetOuvert() && bDansProjet(); });
}

void CDocumentObjetTQ::EditeVersions()
{
    // The test made for the menu is repeated because the EditeVersion script command comes here
    // directly.
    if (!bElementExiste() || !clObjet().bAFichierPropre())
        return;

    CFGestionversion clFenetre(*this, gui::mainWindow());
    clFenetre.nOuvre();
    // The version chosen is opened only once the window has closed, through the template, since an
    // older version gets a document of its own. No choice opens nothing.
    if (const std::optional<int> nVersion = clFenetre.nGetVersionAOuvrir(); nVersion && pclGetTemplate())
        pclGetTemplate()->pclOuvreFichierObjet(clObjet().pszGetNomPhysique(), *nVersion, true, true);
}

void CDocumentObjetTQ::Extraire()
{
    // Saves first only when the element is open for writing; in reading mode there is nothing this
    // document could save. Whether extraction is possible at all is left to bExtraitDocument.
    bExtraitDocument(pclGetObjetTQ() && clObjet().bEstEnEcriture());
}

void CDocumentObjetTQ::Reintegrer()
{
    bReintegreDocument();
}

void CDocumentObjetTQ::Compare() const
{
    // The menu entry depends on the service alone, so the object has to be tested here.
    if (IServiceComparaison* piComparaison = piGetComparaison(); piComparaison && pclGetObjetTQ())
        piComparaison->compare(clObjet().stGetIdentElement());
}

void CDocumentObjetTQ::RedeclareElement()
{
    if (!pclGetObjetTQ())
        return;
    DeclareAuProjet(true);
    // The host is notified only if the element is in the project once the declaration is done.
    if (bDansProjet())
        clObjet().NotifieHote();
}

// Languages

void CDocumentObjetTQ::DeclareCommandesLangues()
{
    using namespace eCommandeDocument;
    // A choice from the menu comes without the code and is sent to every open document, this one
    // included, each of which comes back here with the code and applies it. DerniereLangue is the
    // exception: it is applied to this document alone.
    onCommands(PremiereLangue, DerniereLangue,
               [this](const docview::Command& stCommande)
               {
                   const int nLangue = stCommande.id - PremiereLangue;
                   if (stCommande.code == CODE_APPLIQUER_LANGUE || stCommande.id == DerniereLangue)
                       AppliqueLangue(nLangue);
                   else
                       DiffuseLangue(nLangue);
                   return true;
               });
    onUpdate(PremiereLangue, [this](docview::CommandState& stEtat) { RemplitMenuLangues(stEtat); });
    onCommand(LangueSuivante, [this] { ChangeDeLangue(1); });
    onCommand(LanguePrecedente, [this] { ChangeDeLangue(-1); });
}

void CDocumentObjetTQ::AppliqueLangue(int nLangue)
{
    const std::optional<std::vector<int>> tabLangues = tabGetListeLangues();
    // No list at all lets any language through, while a list, even an empty one, admits only what
    // it holds. Stopping at the current language also spares the host a needless change.
    if (nLangue == nGetLangueCourante() || (tabLangues && std::ranges::count(*tabLangues, nLangue) == 0))
        return;

    SetLangueCourante(nLangue);
    if (IApplicationHote* pclHote = pclGetApplicationHote())
        pclHote->setLangue(nLangue);
    // The command reaches every document, so only the active one shows the name; otherwise one
    // change would bring up a toast for each.
    if (const CTString sNom = sNomLangue(nLangue); bEstActif() && !sNom.empty() && gui::mainWindow())
        AfficheToast(sNom, gui::mainWindow());
}

void CDocumentObjetTQ::ChangeDeLangue(int nPas)
{
    // Without a list there is nothing to step through: the project's languages, which the menu
    // falls back on, are not used here.
    const std::vector<int> tabLangues = tabGetListeLangues().value_or(std::vector<int>());
    if (tabLangues.empty())
        return;

    // From a language that is not in the list, the next one is the first and the previous one the last.
    const auto nNombre = std::ssize(tabLangues);
    // A language that is not found gets the rank nNombre, one past the end, which already suits a
    // step back.
    auto nRang = std::ranges::find(tabLangues, nGetLangueCourante()) - tabLangues.begin();
    if (nRang == nNombre && nPas > 0)
        nRang = -1;
    // Adding nNombre keeps the remainder from going negative. With 3 languages, a step back from
    // rank 0 gives (0 - 1 + 3) % 3 = 2, the last. From outside the list, forward gives (-1 + 1 +
    // 3) % 3 = 0 and back gives (3 - 1 + 3) % 3 = 2.
    DiffuseLangue(tabLangues[(nRang + nPas + nNombre) % nNombre]);
}

void CDocumentObjetTQ::RemplitMenuLangues(docview::CommandState& stEtat) const
{
    std::optional<std::vector<int>> tabLangues = tabGetListeLangues();
    // Only a missing list falls back on the project's languages; an empty one leaves the menu
    // empty.
    if (!tabLangues)
        tabLangues = piGetProjetObjet() ? piGetProjetObjet()->langues() : std::vector<int>();

    auto& tabChoix = stEtat.choices.emplace();
    // Languages past the hundredth get no entry, though ChangeDeLangue still reaches them.
    for (int nIndice = 0; nIndice < std::min<int>(std::ssize(*tabLangues), NOMBRE_MAX_LANGUES); ++nIndice)
    {
        const int nLangue = (*tabLangues)[nIndice];
        // The id carries the language itself and not its place in the menu, so that the handler
        // recovers it by subtracting PremiereLangue; the text shows the place, counted from 1.
        tabChoix.push_back({.id = eCommandeDocument::PremiereLangue + nLangue,
                            .text = sEntreeLangue(nIndice + 1, nLangue),
                            .selected = nLangue == nGetLangueCourante(),
                            .startsColumn = nIndice > 0 && nIndice % LANGUES_PAR_COLONNE == 0});
    }
}
