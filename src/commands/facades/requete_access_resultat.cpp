/*
 * Does the work shared by facades over a query with a result: filling rows, checking and making
 * names, changing sorts, and finding whether one query reads another. ChargeResultats clears the
 * rows and ChargeParametres adds to them, so they are called in that order. The name checks rest
 * on clGetNomsPris, which leaves parameters out; each method then decides whether a parameter's
 * name is a conflict. Sorts and parameter values are changed by commands on the current selection.
 */
#include "commands/facades/requete_access_resultat.h"

#include "commands/requete/parametres.h"
#include "commands/rubriques/tris.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/noms/identificateurs.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "textes/facades.h"

namespace
{

// Elements of different kinds never match, so a constant and a parameter with the same text may
// stand in one list. Parameters are compared as names, other values by their exact text.
bool bMemeElementDeListe(const CValSel& clA, const CValSel& clB)
{
    if (clA.nGetType() != clB.nGetType())
        return false;
    return clA.nGetType() == eGenreValeur::Parametre ? bMemeNom(clA.GetTexte(), clB.GetTexte())
                                                     : clA.GetTexte() == clB.GetTexte();
}

}  // namespace

void CRequeteAccessResultat::ChargeResultats()
{
    m_tabLignes.clear();
    for (CRubAlias* pclResultat : clGetRequete().tabGetRubriquesResultat())
        m_tabLignes.push_back({TRef(pclResultat)});
}

void CRequeteAccessResultat::ChargeParametres()
{
    // A parameter item that is listed already is not added a second time.
    for (CRubParametre* pclParametre : clGetRequete().tabGetRubParametres())
        m_tabLignes.bAjouteUnique({TRef(pclParametre)});
}

int CRequeteAccessResultat::nChercheRubriqueResultat(TextView sNom) const
{
    const CRubAlias* pclResultat = clGetRequete().pclChercheRubriqueResultat(sNom);
    return pclResultat ? nChercheIndice(pclResultat) : -1;
}

bool CRequeteAccessResultat::bEstRubriqueCalcul() const
{
    return stGetSelection().bCalculee && !stGetSelection().bAgregee();
}

CTString CRequeteAccessResultat::sGetNomListe(const stSelectionRequete& stSelection)
{
    // The test of bEstRubriqueCalcul, for a shown item and on the selection passed in. A formula
    // under an aggregate goes by sNomAffiche.
    const bool bSousSonNom = stSelection.bAffichee() && stSelection.bCalculee && !stSelection.bAgregee();
    return bSousSonNom ? stSelection.sNom : stSelection.sNomAffiche;
}

CHashNomRubrique CRequeteAccessResultat::clGetNomsPris() const
{
    CHashNomRubrique clNoms(clGetRequete());
    for (const CFicSrc* pclFichier : clGetRequete().tabGetFichiersSource())
    {
        clNoms.bAjoute(pclFichier->sGetNom());
        // For a file without an alias this offers its name again, which changes nothing.
        clNoms.bAjoute(pclFichier->sGetAliasOuNom());
    }
    return clNoms;
}

bool CRequeteAccessResultat::bNomLibre(TextView sNom) const
{
    // Parameters are not among the taken names, so they are asked for separately.
    return clGetNomsPris().bNomDisponible(sNom) && !clGetRequete().pclChercheParametre(sNom);
}

// The name is built from the expression under the selected item. Empty when the row has no item.
CTString CRequeteAccessResultat::GetNomUnique() const
{
    const TRef<CRubrique> pclRubrique = pclRubriqueDe(stGetSelection().stLigne);
    return pclRubrique ? sNomUniquePour(*pclGetExpression(pclRubrique)) : CTString();
}

CTString CRequeteAccessResultat::sNomUniquePour(const CRubrique& clRubrique) const
{
    CHashNomRubrique clNoms = clGetNomsPris();
    // The parameters' names join the taken ones here, so that the generated name avoids them too.
    // If none can be made, the result is empty.
    clNoms.Copie(CHashTableParam(clGetRequete()), true);
    return clNoms.GenereNomUnique(clRubrique, {}, pclGetAnalyse()).value_or(CTString());
}

CTStringArray CRequeteAccessResultat::tabGetNomsParametresLibres(int nNombre, TextView sBase) const
{
    return CHashTableParam(clGetRequete()).GenereNomsUniques(nNombre, sBase);
}

// Only the first problem is shown, in the order empty, invalid or taken, then used by another
// parameter.
bool CRequeteAccessResultat::bVerifieNomParametre(TextView sNom, bool bNouveau) const
{
    // With Param1 selected, keeping the name Param1 is accepted even with bNouveau.
    const bool bLeSien = stGetSelection().bParametre && bMemeNom(stGetSelection().sNom, sNom);
    if (sNom.empty())
        MessageBoxRes(eTexte::NomParametreVide);
    else if (!clGetNomsPris().bNomDisponible(sNom))
        MessageBoxRes(eTexte::NomParametreInvalide, sNom);
    else if (bNouveau && !bLeSien && clGetRequete().pclChercheParametre(sNom))
        MessageBoxRes(eTexte::NomParametrePris, sNom);
    else
        return true;
    return false;
}

int CRequeteAccessResultat::nVerifieListeValeurs(const CListeValParamIN& clListe) const
{
    if (clListe.nGetNbValeurs() == 0)
    {
        // An empty list has no element to point at, but 0 means that all is well: it reports place
        // 1.
        MessageBoxRes(eTexte::ListeValeursVide);
        return 1;
    }

    for (int i = 0; i < clListe.nGetNbValeurs(); ++i)
    {
        const CValSel& clValeur = *clListe.pclGetValeur(i);
        for (int j = i + 1; j < clListe.nGetNbValeurs(); ++j)
        {
            // The later of two equal elements is the faulty one. In 3, 5, 3 the pair is found at i
            // = 0 and j = 2, and the result is 3.
            if (bMemeElementDeListe(clValeur, *clListe.pclGetValeur(j)))
            {
                MessageBoxRes(eTexte::ValeurListeEnDouble);
                return j + 1;
            }
        }
        // The name of an existing parameter is accepted, since a list may use it again.
        if (clValeur.nGetType() == eGenreValeur::Parametre && !bVerifieNomParametre(clValeur.GetTexte(), false))
            return i + 1;
    }
    return 0;
}

void CRequeteAccessResultat::OrdonneSelonTris()
{
    int nPlace = 0;
    for (const CRubTri* pclTri : clGetRequete().tabGetRubriquesTri())
    {
        // Rows before nPlace are settled already. With rows A, B, C, D and sorts on C then A, C
        // goes to 0 and A to 1, which gives C, A, B, D. An item without a row gives -1 and is
        // skipped.
        if (const int nLigne = nChercheIndice(pclTri->pclGetRubrique()); nLigne >= nPlace)
            m_tabLignes.Deplace(nLigne, nPlace++);
    }
}

bool CRequeteAccessResultat::bModifieTri(eSensTri eSens)
{
    const TRef<CRubTri> pclTri = stGetSelection().pclTri;
    // Past this line the sense asked for differs from the present one, so a removal is only tried
    // where there is a sort.
    if (eSens == stGetSelection().eGetSens())
        return true;
    if (eSens == eSensTri::Aucun)
        return bExecute<CFSupprimeRubriqueTri>(pclTri);
    // An item that is sorted already keeps its sort and changes its sense; otherwise a sort is
    // added.
    return pclTri ? bExecute<CFChangeTri>(pclTri, eSens) : bExecute<CFAjouteRubriqueTri>(pclGetElement(), eSens);
}

bool CRequeteAccessResultat::bChangeIndiceTri(int nIndice)
{
    return bExecute<CFChangeIndiceRubriqueTri>(stGetSelection().pclTri, nIndice);
}

bool CRequeteAccessResultat::bAjouteRubParametre(TextView sNom, TextView sCommentaire)
{
    const TRef<CRubParametre> pclRubrique = pclCreeRubParametre(sNom, sCommentaire);
    if (!bExecute<CFAjouteRubParametre>(pclRubrique))
        return false;

    // Reloads so that the new item has a row, and selects it.
    RechargeSur({pclRubrique});
    return true;
}

bool CRequeteAccessResultat::bModifieValParamRubParametre(CParam* pclParametre)
{
    // The selected element must itself be a parameter item; one that lies deeper is not looked
    // for.
    auto* pclRubrique = dynamic_cast<CRubParametre*>(pclGetElement());
    if (!pclRubrique || !pclParametre)
        return false;

    pclParametre->SetOption(CParam::dwOptionRubrique);
    return bExecute<CFModifieValParamRubParametre>(pclRubrique, pclParametre);
}

bool CRequeteAccessResultat::bUtiliseRequeteEditee(TextView sFichier) const
{
    CTStringArray tabVisitees;
    return bUtiliseRequeteEditee(sFichier, tabVisitees);
}

// A query that is met twice is only shared: the cycle is to come back to the edited one. That one is known by its name:
// a union that has not its parts yet is no data file.
bool CRequeteAccessResultat::bUtiliseRequeteEditee(TextView sFichier, CTStringArray& tabVisitees) const
{
    // Tested before the analysis is asked, so the edited query is recognised even when the
    // analysis does not know it.
    if (bMemeNom(sFichier, clGetRequete().GetNom()))
        return true;
    const TRef<IFichierGenerique> piFichier = pclGetAnalyse() ? pclGetAnalyse()->piGetFichierParNom(sFichier) : nullptr;
    // A data file reads no query, and one visited before has been dealt with. This also ends the
    // recursion when two other queries read each other.
    if (!piFichier || !piFichier->bEstRequete() || tabVisitees.nCherche(sFichier, false) >= 0)
        return false;

    // Noted before its sources are followed, or a loop among them would never end.
    tabVisitees.push_back(sFichier);
    // Only the names of its sources are wanted, so it is loaded without verification. One that
    // cannot be loaded counts as not reading the edited query.
    const TRef<CRequete> pclUtilisee =
        pclChargeRequete(piGetProjetRequete(&clGetRequete()), sFichier, {}, {.bSansVerification = true});
    if (!pclUtilisee)
        return false;

    CTStringArray tabSources = pclUtilisee->CollecteNomsSousRequetes();
    for (const CFicSrc* pclSource : pclUtilisee->tabGetFichiersSource())
        tabSources.push_back(pclSource->sGetNom());
    // Stops at the first source that leads back. If R3 reads R2 and R2 reads the edited R1, asking
    // about R3 goes through R2 to R1 and gives true.
    return std::ranges::any_of(tabSources,
                               [&](TextView sSource) { return bUtiliseRequeteEditee(sSource, tabVisitees); });
}
