// The parameters of a query, their names and their items.

#include "lib/conversion.h"
#include "model/chargement.h"
#include "model/noms/identificateurs.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "model/rubriques/rub_agregat.h"

namespace
{
// The type that a condition gives to the values that it compares with.
eQBTYPES eTypeCompare(const CCondSel& clCondition, IGlobalAnalyse* piAnalyse, CRequete& clRequete)
{
    // The cast gives null for a condition without an aggregate; such a condition is typed with
    // eAgregat::Aucun.
    const auto* pclGroupe = dynamic_cast<const CCondSelGroupe*>(&clCondition);
    return nTypeResultatAgregat(clCondition.pclGetRubrique(), piAnalyse,
                                pclGroupe ? pclGroupe->eGetAgregat() : eAgregat::Aucun, &clRequete);
}

// Both halves are needed: a list operator whose value is of another kind, or that has no value
// yet, does not count as a comparison with a list.
bool bCompareAUneListe(const CCondSel& clCondition)
{
    const CValSel* pclValeur = clCondition.pclGetValeur();
    return bEstOperateurListe(clCondition.eGetComparaison()) && pclValeur &&
           (pclValeur->nGetType() == eGenreValeur::Parametre || pclValeur->nGetType() == eGenreValeur::Liste);
}

// Enters the parameter names of the queries that can be opened.
void AjouteParametresDe(const CTStringArray& tabRequetes, IProjet* piProjet, CHashNomLogique& clNoms)
{
    for (const CTString& sRequete : tabRequetes)
    {
        // A query that does not load is passed over, so its parameters are simply absent from
        // clNoms and the caller is not told.
        if (const TRef<CRequete> pclRequete = pclChargeRequete(piProjet, sRequete, {}, {.bSansVerification = true}))
            clNoms.Copie(CHashTableParam(*pclRequete), true);
    }
}
}  // namespace

CParam* CRequete::pclChercheParametre(TextView sNom) const
{
    // Normalised once here, before the search. A parameter is then accepted under the normalised
    // name or under the name exactly as given.
    const CTString sNormalise = sNormaliseNomParametre(sNom);
    return tabGetParametres().pclChercheSi(
        [&](const CParam* pclParametre)
        { return bMemeNom(pclParametre->sGetNom(), sNormalise) || bMemeNom(pclParametre->sGetNom(), sNom); });
}

void CRequete::DeplaceParametre(const CValSel* pclParametre, int nIndice)
{
    m_stModele.tabParametres.bDeplace(nGetIndiceParametre(pclParametre), nIndice);
}

// Gives back the parameter of that name if there is one, so a name met several times in a text
// yields a single parameter.
CParam* CRequete::pclDeclareParametre(TextView sNom)
{
    if (CParam* pclExistant = pclChercheParametre(sNom))
        return pclExistant;

    const TRef<CParam> pclParametre = clCree<CParam>(sNormaliseNomParametre(sNom));
    AjouteParametre(pclParametre);
    // The names are kept in a list of their own beside the parameters, so an addition to one has
    // to be carried over to the other.
    ReconstruitNomsParametres();
    return pclParametre;
}

void CRequete::AjouteNomParametre(TextView sNom, int nIndice)
{
    CTStringArray& tabNoms = m_stModele.tabNomsParametres;
    // An index that is not a valid position means the end. With three names, 1 inserts before the
    // second one, while 3 or 7 appends.
    tabNoms.Insere(sNom, tabNoms.bIndiceValide(nIndice) ? nIndice : std::ssize(tabNoms));
}

void CRequete::SupprimeNomParametre(int nIndice)
{
    if (tabGetNomsParametres().bIndiceValide(nIndice))
        m_stModele.tabNomsParametres.Supprime(nIndice);
}

// Changes the list of names and leaves the CParam itself as it is. An unknown old name changes
// nothing.
void CRequete::RenommeNomParametre(TextView sAncien, TextView sNouveau)
{
    if (const int nIndice = nChercheNomParametre(sAncien); nIndice >= 0)
        m_stModele.tabNomsParametres[nIndice] = sNouveau;
}

// Starts again from the parameters, in their order. A name that was entered by hand without a
// parameter is lost here.
void CRequete::ReconstruitNomsParametres()
{
    SupprimeTousNomsParametres();
    for (const CParam* pclParametre : tabGetParametres())
        AjouteNomParametre(pclParametre->sGetNom());
}

CRubParametre* CRequete::pclChercheRubParametre(TextView sNom) const
{
    // Here the normalised form alone is compared, whereas pclChercheParametre also tries the name
    // as given.
    const CTString sNormalise = sNormaliseNomParametre(sNom);
    return tabGetRubParametres().pclChercheSi(
        [&](const CRubParametre* pclRubrique)
        { return bMemeNom(pclRubrique->pclGetParametre()->sGetNom(), sNormalise); });
}

void CRequete::AjouteRubParametre(TRef<CRubParametre> pclRubrique, int nIndice)
{
    m_stModele.tabRubParametres.nInsere(pclRubrique, nIndice);
}

int CRequete::nCompteUtilisationsParametre(const CParam* pclParametre) const
{
    // A parameter that comes from a subquery starts at 1, so it counts as used even when this
    // query does not mention it. Used in two conditions as well, it gives 3.
    int nNombre = pclParametre->bDeSousRequete() ? 1 : 0;
    for (const CCondSel* pclFeuille : tabToutesFeuilles())
        nNombre += pclFeuille->bUtiliseValeur(pclParametre);
    for (const CInsertRubrique* pclAffectation : tabGetInsertRubriques())
        nNombre += pclAffectation->pclGetValeur() == pclParametre;
    for (const CRubAlias* pclResultat : tabGetRubriquesResultat())
        nNombre += pclResultat->bUtiliseParametre(pclParametre);
    for (const CRubParametre* pclRubrique : tabGetRubParametres())
        nNombre += pclRubrique->pclGetParametre() == pclParametre;
    return nNombre;
}

stTypeParametre CRequete::stDetermineTypeParametre(IGlobalAnalyse* piAnalyse, const CParam* pclParametre)
{
    stTypeParametre stType;
    bool bTypesDifferents = false;
    // A parameter that is also an item in its own right cannot be tied to one single item, so the
    // answer starts out false for it.
    bool bRubriqueUnique = !tabGetRubParametres().pclChercheSi(
        [&](const CRubParametre* pclRubrique) { return pclRubrique->pclGetParametre() == pclParametre; });

    for (const CCondSel* pclFeuille : tabToutesFeuilles())
    {
        if (!pclFeuille->bUtiliseValeur(pclParametre))
            continue;

        // One list comparison or one LIKE among the conditions is enough to set the flag for the
        // parameter.
        stType.bListe |= bCompareAUneListe(*pclFeuille);
        stType.bLike |= bEstOperateurLike(pclFeuille->eGetComparaison());
        // The first item met is the reference for the following conditions. It is set before the
        // test below, so that the first condition is compared with itself and not with null.
        if (!stType.pclRubrique)
            stType.pclRubrique = pclFeuille->pclGetRubrique();
        // A use outside WHERE, or against a different item, is enough to lose the single item.
        bRubriqueUnique &= pclFeuille->nGetTypeCondition() == eTypeCondition::Where &&
                           bMemeRubrique(stType.pclRubrique, pclFeuille->pclGetRubrique());

        if (const eQBTYPES eType = eTypeCompare(*pclFeuille, piAnalyse, *this); eType != eQBTYPES::Inconnu)
        {
            // An unknown type neither conflicts nor overwrites: integer, unknown, integer remains
            // integer. Integer then text raises the flag, which stays up whatever follows.
            bTypesDifferents |= stType.eType != eQBTYPES::Inconnu && stType.eType != eType;
            stType.eType = eType;
        }
    }

    // Done after the loop. Resetting the type inside it would let a third condition set a type
    // again and hide the conflict.
    if (bTypesDifferents)
        stType.eType = eQBTYPES::Inconnu;
    if (!bRubriqueUnique)
        stType.pclRubrique = nullptr;
    return stType;
}

// Walks the same four places as nCompteUtilisationsParametre: conditions, assignments, results and
// parameter items. A new place for parameters has to be added to both, or a parameter in use would
// be dropped by SynchroniseParametres.
void CRequete::CollecteNomsParametres(CHashNomLogique& clNoms) const
{
    for (const CCondSel* pclFeuille : tabToutesFeuilles())
        pclFeuille->AjouteNomsParametres(clNoms);
    for (const CInsertRubrique* pclAffectation : tabGetInsertRubriques())
    {
        // An assignment may be without a value.
        if (const CValSel* pclValeur = pclAffectation->pclGetValeur())
            pclValeur->AjouteNomsParametres(clNoms);
    }
    for (const CRubAlias* pclResultat : tabGetRubriquesResultat())
        pclResultat->AjouteNomsParametres(clNoms);
    for (const CRubParametre* pclRubrique : tabGetRubParametres())
        clNoms.bAjoute(pclRubrique->pclGetParametre()->sGetNom());
}

// A subquery used by two conditions appears twice in the result.
CTStringArray CRequete::CollecteNomsSousRequetes() const
{
    CTStringArray tabNoms;
    for (const CCondSel* pclFeuille : tabToutesFeuilles())
    {
        if (const auto* pclSousRequete = pclConvertit<const CSousRequete>(pclFeuille->pclGetValeur()))
            tabNoms.push_back(pclSousRequete->sGetNomRequete());
    }
    return tabNoms;
}

// The parameters become those named, spelt as they are there. One that stays keeps its place and its test value.
void CRequete::AdopteParametres(const CHashNomLogique& clNoms)
{
    // A working copy from which the names already served are struck off. What is left at the end
    // are the names that need a new parameter.
    CHashNomLogique clNouveaux = clNoms;
    // Goes backwards because a removal shifts the indices after it. With parameters a, b and names
    // b, c: b stays, a is removed, c is appended, which gives b, c.
    for (int nIndice = nGetNbParametres() - 1; nIndice >= 0; --nIndice)
    {
        CParam& clParametre = *pclGetParametre(nIndice);
        // Of two parameters with the same name, the later one strikes the name off and stays; the
        // earlier one no longer finds it and is removed.
        if (clNouveaux.bSupprime(clParametre.sGetNom()))
            clParametre.SetNom(*clNoms.pCherche(clParametre.sGetNom()));
        else
            SupprimeParametreIndice(nIndice);
    }
    for (const CTString& sNom : clNouveaux.tabGetNoms())
        AjouteParametre(clCree<CParam>(sNom));
    ReconstruitNomsParametres();
}

void CRequete::SynchroniseParametres()
{
    // Kept apart from the query's own names, because the flag set at the end depends on where a
    // name comes from.
    CHashNomLogique clDesSousRequetes;
    AjouteParametresDe(CollecteNomsSousRequetes(), piGetProjet(), clDesSousRequetes);

    CHashNomLogique clUtilises;
    CollecteNomsParametres(clUtilises);
    // Has to come before the adoption, which removes the parameters that are not in the table.
    clUtilises.Copie(clDesSousRequetes, true);

    AdopteParametres(clUtilises);
    // Written for every parameter, kept or new, so one that no subquery uses any more loses the
    // flag. A name used both here and in a subquery has it.
    for (CParam* pclParametre : tabGetParametres())
        pclParametre->SetDeSousRequete(clDesSousRequetes.contains(pclParametre->sGetNom()));
}

// The source files of a union are its parts, which are queries. The parameters become those of the
// parts alone; the conditions and results of the union itself are not searched.
void CRequete::SynchroniseParametresUnion()
{
    CTStringArray tabParties;
    for (const CFicSrc* pclPartie : tabGetFichiersSource())
        tabParties.push_back(pclPartie->sGetNom());

    CHashNomLogique clNoms;
    AjouteParametresDe(tabParties, piGetProjet(), clNoms);
    AdopteParametres(clNoms);
}
