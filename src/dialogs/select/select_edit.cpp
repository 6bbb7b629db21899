/*
 * Opens the SELECT description window, links its events to the handlers, and does the last checks
 * when the query is validated. The selection lives in m_clAcces, which the handlers and the
 * windows they open share, while m_clListe shows the analysis from which items are added.
 * bVerifieRequete turns down a query that has no result item or takes nothing from the analysis;
 * bCompleteRequete settles the unused files and then detects the joins.
 */
#include "dialogs/select/select_edit.h"

#include "commands/conditions/jointures.h"
#include "dialogs/joins/choix_detection.h"
#include "dialogs/select/ajout_rubriques.h"
#include "framework/dialog/questions.h"
#include "lib/messages.h"
#include "textes/description_requete.h"

namespace
{

constexpr int PLAN_ASSISTANT = 2;

// The buttons of the question on unused files.
constexpr int SUPPRIMER_FICHIERS = 1;
constexpr int LAISSER_FICHIERS = 2;

}  // namespace

CTQReqSelectEdit::CTQReqSelectEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDescriptionRequete(u"ReqSelectEdit", iDocument, hParent, sTABLE,
                            {{{eTexte::AideChoixRubriques, u"InterneAnalyse"},
                              {eTexte::AideChoixLigne, sTABLE},
                              {eTexte::AideChoixAction, u"BTN_AFFICHER", u"BTN_ANNEE"}}}),
      m_clAcces(iDocument), m_clListe(*this, iDocument.piGetAnalyse())
{
    Associe(u"OnPrecedent", [this] { ValidePour(eSuiteDescription::Precedent); });
    Associe(u"OnMenuCtxRequete", &CTQReqSelectEdit::OnSelectionTableRequete);
    Associe(u"OnModifieOrdreAffichage", &CTQReqSelectEdit::RafraichitTableRequete);
    Associe(u"OnSelectionTableDetail", &CTQReqSelectEdit::OnSelectionTableDetail);
    Associe(u"OnMenuCtxDetail", &CTQReqSelectEdit::OnSelectionTableDetail);

    for (const TextView sEvenement : {u"OnAjoute", u"LAOnDblClic"})
        AssocieAction(sEvenement, [this] { AjouteSelectionAnalyse(m_clAcces, m_clListe, hGetHWnd()); });
    AssocieActionsRubriques();
    AssocieActionsCalculs();
    AssocieActionsConditions();
}

void CTQReqSelectEdit::vInit()
{
    if (m_bAssistant)
        SetPlanFenetre(PLAN_ASSISTANT);
    // The name can be typed here only outside the wizard, and only when bEstIntegre answers false.
    ActiveChamp(u"GRP_IDENTITE", !m_bAssistant && !clRequete().bEstIntegre());
    // Greyed, the name must still say where it is given.
    if (m_bAssistant && !clRequete().bEstIntegre())
    {
        EcritBulle(u"SAI_NOMLOGIQUE", sChargeChaine(eTexte::NomApresAssistant));
        EcritBulle(u"SAI_LIBELLE", sChargeChaine(eTexte::NomApresAssistant));
    }

    // Only French postal codes begin with a department.
    if (nGetSousLangueRessource() != 0)
    {
        MasqueChamp(u"MENUCTX_ANNEEDEP.DEPARTEMENT");
        EcritLibelle(u"BTN_ANNEE", sChargeChaine(eTexte::BoutonAnneeMois));
    }

    m_clAcces.Charge();
    // Searched after Charge, so that the index found belongs to the rows just loaded.
    m_clAcces.bSelectionne(m_clAcces.nChercheRubriqueResultat(m_sRubriqueInitiale));
    CTQDescriptionRequete::vInit();

    m_clListe.SetRequeteExclue(clRequete().GetNom());
    m_clListe.bAffiche({.bIndexFullText = true});
    // The list opens on the file of the query's first analysis item; a query that has none leaves
    // the list as it is.
    if (const CRubAnalyse* pclPremiere = clRequete().pclGetRubriqueAnalyse(0))
        m_clListe.Selectionne(pclPremiere->pszGetNomFichier(true));
}

bool CTQReqSelectEdit::bVerifieRequete()
{
    // The result is tested first, so an empty query gets one message, not two. A query made only
    // of constant formulas passes this test and stops at the next one.
    if (clRequete().nGetNbRubriquesResultat() == 0)
        MessageBoxRes(eTexte::AucuneRubriqueAffichee);
    else if (clRequete().nGetNbRubriquesAnalyse() == 0)
        MessageBoxRes(eTexte::AucuneRubriqueAnalyse);
    else
        return true;
    return false;
}

// The joins are found now, once the user has said what becomes of the files that the query takes nothing from.
bool CTQReqSelectEdit::bCompleteRequete()
{
    const stListeFichiers stInutilises = clRequete().stListeFichiersInutilises();
    const stListeFichiers stNonRelies = clRequete().stListeFichiersNonRelies();
    // These defaults stand when no file is unused: existing joins are kept and detection runs
    // without a question.
    stOptionsVerification stOptions = {.bGardeJointures = true};
    bool bDetecte = true;

    // Files both unused and unlinked need the fuller window; giving it up returns false, unlike
    // the plain question below.
    if (stInutilises.nNombre > 0 && stNonRelies.nNombre > 0)
    {
        CFenChoixDetectionJointure clChoix(hGetHWnd(), stInutilises, stNonRelies);
        if (!clChoix.bOuvre())
            return false;
        stOptions = clChoix.stGetOptions();
        bDetecte = clChoix.bDetecte();
    }
    else if (stInutilises.nNombre > 0)
    {
        const IdTexte eQuestion = stInutilises.nNombre == 1 ? eTexte::FichierInutilise : eTexte::FichiersInutilises;
        const int nReponse = nQuestionResSimple(2, eQuestion, stInutilises.sNoms);
        // Answer 1 drops the existing joins and detects again; answer 2 keeps them and skips
        // detection, leaving the query as it stands.
        stOptions.bGardeJointures = nReponse != SUPPRIMER_FICHIERS;
        bDetecte = nReponse != LAISSER_FICHIERS;
    }

    if (bDetecte)
        m_clAcces.bExecute<CFDetectionJointure>(stOptions);
    return true;
}
