#include "dialogs/select/select_edit.h"

#include "commands/conditions/jointures.h"
#include "dialogs/base/sel_rub_tableau.h"
#include "dialogs/joins/choix_detection.h"
#include "dialogs/misc/alias_fichier.h"
#include "dialogs/misc/recherche_full_text.h"
#include "framework/dialog/questions.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/global_analyse.h"
#include "textes/description_requete.h"

namespace
{

constexpr int PLAN_ASSISTANT = 2;

// The buttons of two questions.
constexpr int SUPPRIMER_FICHIERS = 1;
constexpr int LAISSER_FICHIERS = 2;
constexpr int TOUS_LES_ELEMENTS = 1;
constexpr int UN_ELEMENT = 2;

}  // namespace

CTQReqSelectEdit::CTQReqSelectEdit(IDocumentRequete& iDocument, gui::WindowHandle hParent)
    : CTQDescriptionRequete(u"ReqSelectEdit", iDocument, hParent, sTABLE,
                            {{{eTexte::AideChoixRubriques, u"InterneAnalyse"},
                              {eTexte::AideChoixLigne, sTABLE},
                              {eTexte::AideChoixAction, u"BTN_CONDITIONSEL"}}}),
      m_clAcces(iDocument), m_clListe(*this, iDocument.piGetAnalyse())
{
    Associe(u"OnPrecedent", [this] { ValidePour(eSuiteDescription::Precedent); });
    Associe(u"OnMenuCtxRequete", &CTQReqSelectEdit::OnSelectionTableRequete);
    Associe(u"OnModifieOrdreAffichage", &CTQReqSelectEdit::Rafraichit);
    Associe(u"OnSelectionTableDetail", &CTQReqSelectEdit::OnSelectionTableDetail);
    Associe(u"OnMenuCtxDetail", &CTQReqSelectEdit::OnSelectionTableDetail);

    AssocieAction(u"OnAjoute", [this] { OnAjoute(); });
    AssocieAction(u"LAOnDblClic", [this] { OnAjoute(); });
    AssocieActionsRubriques();
    AssocieActionsCalculs();
    AssocieActionsConditions();
}

void CTQReqSelectEdit::vInit()
{
    if (m_bAssistant)
        SetPlanFenetre(PLAN_ASSISTANT);
    ActiveChamp(u"GRP_IDENTITE", !m_bAssistant && !clRequete().bEstIntegre());

    // Only French postal codes begin with a department.
    if (nGetSousLangueRessource() != 0)
    {
        MasqueChamp(u"MENUCTX_ANNEEDEP.DEPARTEMENT");
        EcritLibelle(u"BTN_ANNEE", sChargeChaine(eTexte::BoutonAnneeMois));
    }

    m_clAcces.bCharge();
    m_clAcces.bSelectionne(m_clAcces.nChercheRubriqueResultat(m_sRubriqueInitiale));
    CTQDescriptionRequete::vInit();

    m_clListe.SetRequeteExclue(clRequete().GetNom());
    m_clListe.bAffiche({.bIndexFullText = true});
    if (const CRubAnalyse* pclPremiere = clRequete().pclGetRubriqueAnalyse(0))
        m_clListe.bSelectionne(pclPremiere->pszGetNomFichier(true));
}

bool CTQReqSelectEdit::bVerifieRequete()
{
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
    const stListeFichiers stInutilises = clRequete().nListeFichiersInutilises();
    const stListeFichiers stNonRelies = clRequete().nListeFichiersNonRelies();
    stOptionsVerification stOptions = {.bGardeJointures = true};
    bool bDetecte = true;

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
        stOptions.bGardeJointures = nReponse != SUPPRIMER_FICHIERS;
        bDetecte = nReponse != LAISSER_FICHIERS;
    }

    if (bDetecte)
        m_clAcces.bExecute<CFDetectionJointure>(stOptions);
    return true;
}

void CTQReqSelectEdit::OnAjoute()
{
    IGlobalAnalyse* piAnalyse = m_clAcces.pclGetAnalyse();
    for (const CTQListeAnalyseEx::stElement& stChoisi : m_clListe.nGetSelections())
    {
        const TRef<IFichierGenerique> piFichier = piAnalyse ? piAnalyse->piGetFichierParNom(stChoisi.sFichier) : nullptr;
        if (!piFichier)
            continue;

        if (stChoisi.eType == CTQListeAnalyseEx::eTypeLigneSelectionne::IndexFullText)
            AjouteRechercheFullText(stChoisi.sFichier, stChoisi.sRubrique);
        else
            AjouteRubriques(*piFichier, stChoisi.sRubrique);
    }
}

// One item, or without a name all those of the file. What the query has already can come again under an alias.
void CTQReqSelectEdit::AjouteRubriques(IFichierGenerique& iFichier, TextView sRubrique)
{
    const CTString sFichier = iFichier.pszGetNom();
    if (!bVerifieNomFichierLibre(clRequete(), sFichier))
        return;

    CTString sAlias;
    const bool bDejaLa = sRubrique.empty() ? clRequete().bExisteFichierSource(sFichier)
                                           : m_clAcces.nChercheRubriqueAnalyse(sFichier, sRubrique) >= 0;
    if (bDejaLa || clRequete().bFichierAAlias(sFichier))
    {
        CTQSaisieAliasFichier clSaisie(m_clAcces, sFichier, {}, true, hGetHWnd(), true, true);
        if (!clSaisie.bOuvre())
            return;
        sAlias = clSaisie.sGetAlias();
    }

    for (int i = 0; i < iFichier.nGetNbRubrique(); ++i)
    {
        const TRef<IRubriqueGenerique> piRubrique = iFichier.piGetRubriqueIndice(i);
        const bool bVoulue = piRubrique && (sRubrique.empty() || bMemeNom(piRubrique->pszGetNom(), sRubrique));
        if (bVoulue && !bAjouteRubrique(sFichier, sAlias, *piRubrique))
            return;
    }
}

// False when the file is refused, and with it any other of its items.
bool CTQReqSelectEdit::bAjouteRubrique(TextView sFichier, TextView sAlias, const IRubriqueGenerique& iRubrique)
{
    const TextView sNom = iRubrique.pszGetNom();
    const int nDimension = iRubrique.nGetDimension();
    if (iRubrique.bEstMasquee() || (bEstProduitRapports() && !iRubrique.bEstVisibleRapo()))
        return true;
    if (nDimension <= 1)
        return m_clAcces.bAjouteRubriqueAnalyse(sFichier, sAlias, sNom);

    const int nReponse = nQuestionResSimple(3, eTexte::RubriqueTableauAAjouter, sNom, sFichier, nDimension);
    if (nReponse == UN_ELEMENT)
    {
        CTQSelRubTableau clChoix(sNom, nDimension, hGetHWnd());
        return !clChoix.bOuvre() || m_clAcces.bAjouteRubriqueAnalyse(sFichier, sAlias, sNom, clChoix.nGetIndice());
    }
    for (int nIndice = 1; nReponse == TOUS_LES_ELEMENTS && nIndice <= nDimension; ++nIndice)
    {
        if (!m_clAcces.bAjouteRubriqueAnalyse(sFichier, sAlias, sNom, nIndice))
            return false;
    }
    return true;
}

void CTQReqSelectEdit::AjouteRechercheFullText(TextView sFichier, TextView sIndex)
{
    if (const std::optional<CTString> sAlias = sChoisitAliasExistant(clRequete(), sFichier, hGetHWnd()))
    {
        m_clAcces.bSelectionneRubrique(pclCreeRubAnalyseNom(sFichier, *sAlias, sIndex));
        CTQReqSelectSetRechFullText(m_clAcces, CTQReqSelectSetRechFullText::nNOUVELLE, hGetHWnd()).nOuvre();
    }
}
