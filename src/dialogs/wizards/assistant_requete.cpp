/*
 * Guides the creation of a query through pages: its kind and analysis, then, for a query that
 * inserts, updates or deletes, the file, its items and the name. SQL code goes straight to the
 * name, and the other kinds end on the first page. The choices gather in m_clModele and reach the
 * query only in vbTermine, whereas the analysis path is written as soon as it is known. Changing
 * the analysis or the kind empties the model, so that later pages never work on choices made for
 * another one.
 */
#include "dialogs/wizards/assistant_requete.h"

#include "contract/projet/projet.h"
#include "dialogs/base/nom_logique.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/global_analyse.h"
#include "model/requete.h"
#include "model/services.h"
#include "platform/gui/file_chooser.h"
#include "textes/assistants.h"
#include "textes/document_requete.h"

namespace
{

using eChoix = CTQAssistantRequete::eChoix;

enum ePage
{
    PageType = 2,
    PageEnchainement = 6,
    PageTypeRapports = 9,
    PageFichier = 10,
    PageRubriques = 11,
    PageNom = 20,
};

constexpr TextView sANALYSE = u"SAI_ANALYSE";
constexpr TextView sLIBELLE = u"SAI_LIBELLE";

// In the order of the options of each radio group.
constexpr eChoix tabCHOIX[] = {eChoix::Selection, eChoix::Insertion, eChoix::Modification,
                               eChoix::CodeSQL,   eChoix::Union,     eChoix::Suppression};
constexpr eChoix tabCHOIX_RAPPORTS[] = {eChoix::SelectionSimple, eChoix::Selection, eChoix::CodeSQL, eChoix::Union};

eChoix eLitOption(TextView sGroupe, std::span<const eChoix> tabChoix)
{
    const int nOption = nLitChampEntier(sGroupe);
    // Options count from 1: in tabCHOIX, 4 gives CodeSQL, while 0 or 7 falls back to the first
    // entry, Selection.
    return nOption >= 1 && nOption <= std::ssize(tabChoix) ? tabChoix[nOption - 1] : tabChoix.front();
}

eChoix eLitChoix()
{
    if (bEstProduitRapports())
        return eLitOption(u"SEL_TYPEREQ_TQRAPO", tabCHOIX_RAPPORTS);
    const eChoix eLu = eLitOption(u"SelTypeReq", tabCHOIX);
    // The simple selection has no option of its own in this group: it is Selection with the box
    // ticked, and the box is ignored for the other kinds.
    return eLu == eChoix::Selection && bLitChampCoche(u"INT_ASSISTANTSIMPLE") ? eChoix::SelectionSimple : eLu;
}

// The three kinds of modification query, and what their pages say.
struct stModification
{
    eChoix eOption;
    eTypeRequete eType;
    IdTexte eQuestionFichier;
    TextView sChampExplication;
};

constexpr stModification tabMODIFICATIONS[] = {
    {eChoix::Insertion, eTypeRequete::Insert, eTexte::ChoixFichierInsertion, u"LIB_MODIF_INSERT"},
    {eChoix::Modification, eTypeRequete::Update, eTexte::ChoixFichierModification, u"LIB_MODIF_UPDATE"},
    {eChoix::Suppression, eTypeRequete::Delete, eTexte::ChoixFichierSuppression, u"LIB_MODIF_DELETE"},
};

// Null for a kind that modifies nothing, which the callers use as a test. The file and items pages
// use the result unchecked, since only a modification leads to them.
const stModification* pstModification(eChoix eOption)
{
    const auto* pstTrouvee = std::ranges::find(tabMODIFICATIONS, eOption, &stModification::eOption);
    return pstTrouvee == std::end(tabMODIFICATIONS) ? nullptr : pstTrouvee;
}

// A query that has no analysis yet takes that of the current project.
bool bImposeAnalyse(CRequete& clRequete)
{
    IProjet* piProjet = piGetProjetCourant();
    // A path already in the query is kept. The result is true as soon as the query has a path, its
    // own or the project's, and false leaves the user to give one.
    if (clRequete.GetChemin().empty() && piProjet && !piProjet->cheminAnalyse().empty())
    {
        clRequete.SetProjet(piProjet);
        clRequete.stGetOptions().bUnicode = piProjet->estUnicode();
        clRequete.SetChemin(piProjet->cheminAnalyse());
    }
    return !clRequete.GetChemin().empty();
}

}  // namespace

// Building the window may already change the query, since bImposeAnalyse runs in the initialiser
// list.
CTQAssistantRequete::CTQAssistantRequete(CRequete& clRequete, gui::WindowHandle hParent, bool bIntegree)
    : CTQAssist(u"Assistant", hParent), m_clRequete(clRequete), m_bIntegree(bIntegree),
      m_bAnalyseImposee(bImposeAnalyse(clRequete))
{
    // The kind is asked on a different page depending on the product, so the page methods compare
    // with m_nPremierePage rather than with a constant.
    m_nPremierePage = bEstProduitRapports() ? PageTypeRapports : PageType;
    Associe(u"PAC", [this] { ParcourtAnalyses(); });
    Associe(u"OnModifieSelectionRequete", [this] { OnModifieSelectionRequete(); });
    Associe(u"OnModifieComboFichier", [this] { m_clFichiers.OnChangeFichier(); });
    Associe(u"SNL", &NettoieSaisieNomLogique);
}

CTQAssistantRequete::~CTQAssistantRequete() = default;

void CTQAssistantRequete::vInit()
{
    // An integrated query shows no page and closes at once. It is cancelled only when its imposed
    // analysis cannot be opened; with no imposed analysis it is accepted.
    if (m_bIntegree)
        return Termine(!m_bAnalyseImposee || bOuvreAnalyse() ? nVALIDE : nANNULE);

    EcritChampTexte(u"SAI_NOMLOGIQUE", m_clRequete.GetNom());
    EcritChampTexte(sLIBELLE, m_clRequete.GetLibelle());
    AfficheChamp(u"GRP_ANALYSE", !m_bAnalyseImposee);
    CTQAssist::vInit();
}

// The pages

void CTQAssistantRequete::vOnEntreePage(int nPage, bool /*bEnAvant*/)
{
    if (nPage == PageFichier)
        EntrePageFichier();
    else if (nPage == PageRubriques)
        EntrePageRubriques();
    else if (nPage == PageEnchainement)
        m_clEnchainement.Remplit();
    else if (nPage == PageNom)
        DonneFocus(sLIBELLE);
}

bool CTQAssistantRequete::vbVerifiePage(int nPage)
{
    if (nPage == m_nPremierePage)
        return m_bAnalyseImposee || bVerifieAnalyseSaisie();
    if (nPage == PageFichier)
        return bVerifieFichier();
    return nPage != PageRubriques || m_clTable.bVerifieAffectations();
}

bool CTQAssistantRequete::vbQuittePage(int nPage)
{
    if (nPage == m_nPremierePage)
        return bQuittePageType();
    if (nPage == PageFichier)
        return bChargeFichier();
    return nPage != PageEnchainement || m_clEnchainement.bQuitte();
}

int CTQAssistantRequete::vnGetPageSuivante(int nPage)
{
    // Page numbers do not follow the route: an update goes through 2, 10, 11, 6 if useful, then
    // 20. The choice read here is stored by bQuittePageType, so the first page must have been left
    // before its successor is asked for.
    if (nPage == m_nPremierePage && pstModification(m_eChoix))
        return PageFichier;
    if (nPage == m_nPremierePage)
        return m_eChoix == eChoix::CodeSQL ? PageNom : nPAGE_TERMINER;
    if (nPage == PageFichier)
        return PageRubriques;
    if (nPage == PageRubriques && m_clEnchainement.bEstUtile())
        return PageEnchainement;
    return nPage == PageNom ? nPAGE_TERMINER : PageNom;
}

// Only a script can ask to finish before the last page: the pages left keep their defaults, and are checked.
void CTQAssistantRequete::RET()
{
    // Stops when SUI leaves the page unchanged, which would otherwise repeat forever, or when the
    // end has been requested. Starting from 0 lets the first turn run.
    for (int nPage = 0; nPage != nGetPageCourante() && !bFinDemandee();)
    {
        nPage = nGetPageCourante();
        SUI();
    }
}

bool CTQAssistantRequete::vbTermine()
{
    const stModification* pstChoisie = pstModification(m_eChoix);
    // The other kinds have no name page and no model to apply, so the query is left as it is.
    if (!pstChoisie && m_eChoix != eChoix::CodeSQL)
        return true;

    const std::optional<CTString> sNom = sVerifieNomLogique(m_clRequete);
    // Without a valid name nothing has been written yet, and the wizard does not finish.
    if (!sNom)
        return false;
    if (*sNom != m_clRequete.GetNom())
        m_clRequete.SetNomLogique(*sNom);
    m_clRequete.SetLibelle(pszLitChampTexte(sLIBELLE));

    if (pstChoisie)
        m_clModele.Applique(m_clRequete, pstChoisie->eType);
    else
        m_clRequete.bSetCodeSQL({}, m_piAnalyse);
    // The analysis was opened on leaving the first page; the check comes once the query has its
    // new content.
    m_clRequete.VerifieAnalyse(m_piAnalyse);
    return true;
}

// The kind and the analysis

void CTQAssistantRequete::OnModifieSelectionRequete() const
{
    // Reads the radio group itself, because m_eChoix is updated only when the page is left.
    AfficheChamp(u"INT_ASSISTANTSIMPLE", eLitOption(u"SelTypeReq", tabCHOIX) == eChoix::Selection);
}

void CTQAssistantRequete::ParcourtAnalyses() const
{
    // The text alternates the name of each filter and its pattern, which the name already holds.
    const CTStringArray tabFiltre = tabDecoupe(sChargeChaine(eTexte::FiltreAnalyses), u"|");
    gui::FileRequest stDemande;
    // Pieces 0 and 2 are read without a test, so the resource text must hold at least three.
    stDemande.filter = tabFiltre[0] + u";;" + tabFiltre[2];
    stDemande.defaultExtension = sChargeChaine(eTexte::ExtensionAnalyse).Depuis(1);
    stDemande.parent = hGetHWnd();
    if (const IProjet* piProjet = piGetProjetCourant())
        stDemande.initialPath = piProjet->repertoire();
    if (const std::optional<Text> sChemin = gui::chooseFile(stDemande))
        EcritChampTexte(sANALYSE, *sChemin);
}

bool CTQAssistantRequete::bVerifieAnalyseSaisie() const
{
    const CTString sChemin = pszLitChampTexte(sANALYSE);
    if (bFichierExiste(sChemin))
        return true;
    MessageBoxRes(sChemin.empty() ? eTexte::AnalyseNonSpecifiee : eTexte::FichierAnalyseInexistant, sChemin);
    return false;
}

bool CTQAssistantRequete::bQuittePageType()
{
    // Coming back with the same path keeps all that was entered. Another path empties the query's
    // model too, and clears m_piAnalyse, without which bOuvreAnalyse would go on using the former
    // analysis.
    if (!m_bAnalyseImposee && !bMemeChemin(pszLitChampTexte(sANALYSE), m_clRequete.GetChemin()))
    {
        m_clRequete.SetChemin(pszLitChampTexte(sANALYSE));
        m_clRequete.VideModele();
        m_piAnalyse = nullptr;
        Reinitialise();
    }
    if (!bOuvreAnalyse())
        return false;
    // Stores the new kind and compares it with the old one. Going from Insertion to Modification
    // drops the file and its items.
    const eChoix ePrecedent = std::exchange(m_eChoix, eLitChoix());
    if (m_eChoix != ePrecedent)
        Reinitialise();
    return true;
}

bool CTQAssistantRequete::bOuvreAnalyse()
{
    // Opened once and then kept. A failure leaves it null, so the next attempt tries again.
    if (!m_piAnalyse)
        m_piAnalyse = piGetAnalyseRequete(&m_clRequete);
    if (!m_piAnalyse)
        MessageBoxRes(eTexte::AnalyseIntrouvable, m_clRequete.GetChemin(), u"");
    return m_piAnalyse != nullptr;
}

void CTQAssistantRequete::Reinitialise()
{
    m_clModele = {};
    // The list of files depends on the analysis and the kind, so it has to be filled again at the
    // next entry.
    m_bFichiersRemplis = false;
}

// The file and its items

void CTQAssistantRequete::EntrePageFichier()
{
    EcritChampTexte(u"LIB_MODTITRECHOIXFICHIER", sChargeChaine(pstModification(m_eChoix)->eQuestionFichier));
    // Filled at the first entry only, so going back to this page does not rebuild the list.
    if (!std::exchange(m_bFichiersRemplis, true))
        m_clFichiers.RemplitFichiers(*m_piAnalyse, pstModification(m_eChoix)->eType);
}

bool CTQAssistantRequete::bVerifieFichier() const
{
    const std::optional<CTString> sChoisi = m_clFichiers.bGetFichierSelection();
    const CTString sPrecedent = m_clModele.sGetNomFichier();
    if (!sChoisi)
    {
        MessageBoxRes(eTexte::AucunFichierAChoisir);
        return false;
    }
    // Confirmation is asked only when a file is already loaded and another is chosen, since its
    // items would be replaced.
    return sPrecedent.empty() || bMemeNom(*sChoisi, sPrecedent) ||
           nMessageBoxRes(gui::Buttons::YesNo, eTexte::ConfirmeAutreFichier) == gui::Answer::Yes;
}

bool CTQAssistantRequete::bChargeFichier()
{
    // Relies on bVerifieFichier having found a selection: the optional is read without a test.
    const CTString sChoisi = *m_clFichiers.bGetFichierSelection();
    // The same file is not loaded again, which leaves the items in the model as they are.
    return bMemeNom(sChoisi, m_clModele.sGetNomFichier()) ||
           m_clModele.bChargeRubriquesFichier(*pclCreeFicSrc(sChoisi), *m_piAnalyse);
}

void CTQAssistantRequete::EntrePageRubriques()
{
    const stModification& stChoisie = *pstModification(m_eChoix);
    // The explanation is copied from a field of the window that holds the text for this kind.
    EcritChampTexte(u"LIB_MODIFICATION_DESC", pszLitChampTexte(stChoisie.sChampExplication));
    m_clTable.Remplit(stChoisie.eType);
}
