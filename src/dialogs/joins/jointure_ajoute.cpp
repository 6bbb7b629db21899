/*
 * Lets the user pair two items as a join condition, or change the pair of an existing one. The
 * first list is filled with keys, then the second is worked out from the first one's selection and
 * entries, so the first must be ready before RemplitSecondeListe runs. Validation cuts both
 * entries back into file and item and passes them to bEcritCondition, the step that decides
 * between adding and modifying. An entry picked by hand goes through the same lists, so the rest
 * of the code handles it like a proposed one.
 */
#include "dialogs/joins/jointure_ajoute.h"

#include "dialogs/analysis/sel_rub.h"
#include "dialogs/misc/alias_fichier.h"
#include "dialogs/select/refus.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "textes/fenetres_jointures.h"

namespace
{

// Their entries are "Alias.Item", or "File.Item" for a file without an alias.
constexpr TextView sPREMIERE = u"COMBO_RUBRIQUE1";
constexpr TextView sSECONDE = u"COMBO_RUBRIQUE2";

// The cut is at the first point: "CLI.Nom" gives "CLI" and "Nom".
CRequeteAccessMultiJointure::stCote stDecoupe(TextView sEntree)
{
    const std::size_t nPoint = sEntree.find(u'.');
    // Without a point the whole entry is the file part. The test on npos matters: npos + 1 wraps
    // to 0, which would give the whole entry as the item too.
    return {sEntree.substr(0, nPoint), nPoint == TextView::npos ? TextView() : sEntree.substr(nPoint + 1)};
}

// Returns the position of the entry, counted from 1, whether it was there or has just been added.
int nAjouteSiAbsente(TextView sListe, TextView sEntree)
{
    const int nPresente = nChercheListe(sListe, sEntree);
    return nPresente > 0 ? nPresente : nAjouteListe(sListe, sEntree);
}

void Selectionne(TextView sListe, TextView sEntree)
{
    SelectionneListe(sListe, nAjouteSiAbsente(sListe, sEntree));
}

// A null item, or one that is not an analysis item, leaves the list's selection as it is.
void SelectionneRubrique(TextView sListe, const CRubrique* pclRubrique)
{
    if (const auto* pclAnalyse = dynamic_cast<const CRubAnalyse*>(pclRubrique))
        Selectionne(sListe, pclAnalyse->pszGetNomComplet());
}

}  // namespace

CTQJointureAjoute::CTQJointureAjoute(CRequeteAccessMultiJointure& clAcces, bool bModifiable, gui::WindowHandle hParent)
    : CTQDialogRequete(u"AjouteJointure", bModifiable, hParent), m_clAcces(clAcces)
{
    Associe(u"SR1", [this] { ChoisitRubrique(sPREMIERE); });
    Associe(u"SR2", [this] { ChoisitRubrique(sSECONDE); });
    Associe(u"MCR", [this] { RemplitSecondeListe(); });
}

void CTQJointureAjoute::vInit()
{
    for (const CFicSrc* pclFichier : m_clAcces.clGetRequete().tabGetFichiersSource())
    {
        // The test uses the alias, so a file read under two aliases gives its keys once for each
        // alias that the joins use.
        if (m_clAcces.bUtiliseFichier(pclFichier->sGetAliasOuNom()))
            AjouteCles(*pclFichier);
    }
    if (nGetNbElementsListe(sPREMIERE) > 0)
        SelectionneListe(sPREMIERE, 1);
    // Needs the selection made just above: the second list leaves out the first item's file.
    RemplitSecondeListe();
    CTQDialogRequete::vInit();
}

// Adds nothing when there is no analysis or when it does not know the file. The report product
// also leaves out files and items that it cannot use or show.
void CTQJointureAjoute::AjouteCles(const CFicSrc& clFichier) const
{
    IGlobalAnalyse* piAnalyse = m_clAcces.pclGetAnalyse();
    const TRef<IFichierGenerique> piFichier = piAnalyse ? piAnalyse->piGetFichierParNom(clFichier.sGetNom()) : nullptr;
    if (!piFichier || (bEstProduitRapports() && !piFichier->bEstUtilisableRapo()))
        return;
    for (int nRubrique = 0; nRubrique < piFichier->nGetNbRubrique(); ++nRubrique)
    {
        const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubriqueIndice(nRubrique);
        if (piRubrique->eGetGenreCle() != eGenreCle::Aucune &&
            (!bEstProduitRapports() || piRubrique->bEstVisibleRapo()))
            nAjouteListe(sPREMIERE, sConcatenePoint(clFichier.sGetAliasOuNom(), piRubrique->pszGetNom()));
    }
}

void CTQJointureAjoute::RemplitSecondeListe() const
{
    // Both selections are copied before the second list is emptied, since its own selection goes
    // with its content.
    const CTString sPremiere = pszLitSelectionListe(sPREMIERE);
    const CTString sAncienne = pszLitSelectionListe(sSECONDE);
    const stCote stPremiere = stDecoupe(sPremiere);
    // Compares aliases, not files, so a file can still be joined to itself: for "A1.Num", the
    // entry "A2.Num" stays even if both aliases read the same file.
    const auto AjouteSiAutreFichier = [&stPremiere](TextView sEntree)
    {
        if (!sEntree.empty() && stDecoupe(sEntree).sAliasOuFichier != stPremiere.sAliasOuFichier)
            nAjouteSiAbsente(sSECONDE, sEntree);
    };

    ViderListe(sSECONDE);
    AjouteRubriquesLiees(stPremiere);
    // Puts back a choice that came from the picker and may be neither a key nor a linked item;
    // without this, the rebuild would drop it.
    AjouteSiAutreFichier(sAncienne);
    for (int nEntree = 1; nEntree <= nGetNbElementsListe(sPREMIERE); ++nEntree)
        AjouteSiAutreFichier(pszLitChampTexteInd(sPREMIERE, nEntree));

    // AjouteRubriquesLiees does not compare aliases, so a link between an item and itself can
    // bring in the first entry, which must not be joined to itself.
    if (const int nElleMeme = nChercheListe(sSECONDE, sPremiere); nElleMeme > 0)
        SupprimeElementListe(sSECONDE, nElleMeme);
    if (const int nAncienne = nChercheListe(sSECONDE, sAncienne); nAncienne > 0)
        SelectionneListe(sSECONDE, nAncienne);
}

void CTQJointureAjoute::AjouteRubriquesLiees(const stCote& stPremiere) const
{
    const CRequete& clRequete = m_clAcces.clGetRequete();
    // The entry may carry an alias, while the analysis describes its links with file names.
    const CTString sFichier = clRequete.pszGetNomFichierSource(stPremiere.sAliasOuFichier);
    if (sFichier.empty() || !m_clAcces.pclGetAnalyse())
        return;

    const auto bEstPremiere = [&](const stExtremiteLiaison& stBout)
    { return bMemeNom(stBout.sFichier, sFichier) && bMemeNom(stBout.sRubrique, stPremiere.sRubrique); };
    for (const stLiaison* pstLiaison : m_clAcces.pclGetAnalyse()->tabLiaisonsDuFichier(sFichier))
    {
        if (!bEstPremiere(pstLiaison->stPremiere) && !bEstPremiere(pstLiaison->stSeconde))
            continue;
        const stExtremiteLiaison& stAutre =
            bEstPremiere(pstLiaison->stPremiere) ? pstLiaison->stSeconde : pstLiaison->stPremiere;
        // One linked item gives an entry for each reading of its file. If CLIENT.Id is linked to
        // COMMANDE.IdClient and the query reads COMMANDE as C1 and C2, both "C1.IdClient" and
        // "C2.IdClient" are added.
        for (const CFicSrc* pclFichier : clRequete.tabGetFichiersSource())
        {
            if (bMemeNom(pclFichier->sGetNom(), stAutre.sFichier) &&
                m_clAcces.bUtiliseFichier(pclFichier->sGetAliasOuNom()))
                nAjouteSiAbsente(sSECONDE, sConcatenePoint(pclFichier->sGetAliasOuNom(), stAutre.sRubrique));
        }
    }
}

void CTQJointureAjoute::ChoisitRubrique(TextView sListe)
{
    // This object is also the picker's filter: it accepts the files that the joins use, and all
    // their items.
    CTQSelRub clChoix(m_clAcces.pclGetAnalyse(), {.bRubriquesMasquees = true}, hGetHWnd(), this);
    if (!clChoix.bOuvre())
        return;
    // A file that the query reads under an alias may be read more than once: the user says which reading is meant.
    const std::optional<CTString> sAlias =
        sChoisitAliasExistant(m_clAcces.clGetRequete(), clChoix.sGetFichier(), hGetHWnd());
    if (!sAlias)
        return;
    Selectionne(sListe, sGetNomDansRequete(clChoix.sGetFichier(), *sAlias, clChoix.sGetRubrique()));
    // Needed for both lists: a new first item changes the proposals, and a new second item must be
    // checked against the first one's file.
    RemplitSecondeListe();
}

// The picker knows files by their own names; the query may have this one only under an alias.
CTString CTQJointureAjoute::sGetNomDansRequete(TextView sFichier, TextView sAlias, TextView sRubrique) const
{
    const CRequete& clRequete = m_clAcces.clGetRequete();
    if (!sAlias.empty())
        return sConcatenePoint(sAlias, sRubrique);
    // An empty alias is right as it stands only if the query reads the file under its own name.
    if (clRequete.pclChercheFichierSourceNomEtAlias(sFichier, TextView()))
        return sConcatenePoint(sFichier, sRubrique);
    // Next comes the full name of the same item where the query already has it, and only then any
    // reading of the file. A file that the query does not read keeps its own name.
    for (const CRubAnalyse* pclRubrique : clRequete.tabGetRubriquesAnalyse())
    {
        if (bMemeNom(pclRubrique->pszGetNomFichier(true), sFichier) && bMemeNom(pclRubrique->sGetNom(), sRubrique))
            return pclRubrique->pszGetNomComplet();
    }
    const CFicSrc* pclFichier = clRequete.pclChercheFichierSource(sFichier);
    if (!pclFichier)
        pclFichier = clRequete.pclChercheFichierSourceNomEtAlias(sFichier, std::nullopt);
    return sConcatenePoint(pclFichier ? TextView(pclFichier->sGetAliasOuNom()) : sFichier, sRubrique);
}

// With a side missing there is no condition to write, so the window closes as if cancelled. When
// bAccepte returns false, it stays open with both choices.
void CTQJointureAjoute::RET()
{
    const CTString sPremiere = pszLitSelectionListe(sPREMIERE);
    const CTString sSeconde = pszLitSelectionListe(sSECONDE);
    if (sPremiere.empty() || sSeconde.empty())
        ESC();
    else if (bAccepte(m_clAcces, [&] { return bEcritCondition(stDecoupe(sPremiere), stDecoupe(sSeconde)); }))
        CTQDialogRequete::RET();
}

bool CTQJointureAjoute::bEcritCondition(const stCote& stGauche, const stCote& stDroite)
{
    return m_clAcces.bAjouteConditionJointure(stGauche, stDroite);
}

void CTQJointureModifie::vInit()
{
    EcritChampTexte(u"RADTITRE", sChargeChaine(eTexte::TitreModificationJointure));
    CTQJointureAjoute::vInit();
    // The facade must have a selected condition here; CFenListeJointureEx::ModifieJointure checks
    // this before it opens the window.
    const CCondJointure& clCondition = *m_clAcces.stGetSelection().pclCondition;
    SelectionneRubrique(sPREMIERE, clCondition.pclGetRubrique());
    // The base class built the second list for the first key. It is built again for the
    // condition's own left item before the right one is selected, and added if missing.
    RemplitSecondeListe();
    SelectionneRubrique(sSECONDE, clCondition.pclGetRubriqueDroite());
}

bool CTQJointureModifie::bEcritCondition(const stCote& stGauche, const stCote& stDroite)
{
    return m_clAcces.bModifieConditionJointure(stGauche, stDroite);
}
