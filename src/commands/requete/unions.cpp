/*
 * Brings a union's result items in line with its first part, and a query's parameters in line with
 * those of the queries it uses. Each command opens those queries by name, gathers what they
 * declare, then changes its own query, mostly through nested steps. Result items depend on the
 * first part alone, so they are rebuilt only when another part comes first, while parameters
 * depend on the whole set of parts. Gathering has to be complete before AdopteParametres runs,
 * because that method detaches whatever the gathered set lacks.
 */
#include "commands/requete/unions.h"

#include "commands/requete/parametres.h"
#include "commands/rubriques/resultats.h"
#include "commands/rubriques/tris.h"
#include "model/chargement.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

constexpr stFicheFonc AJOUTE = {u"FAjouteRequeteUNION", eTexte::EtapeAjoutePartie, 36};
constexpr stFicheFonc SUPPRIME = {u"FSupprimeRequeteUNION", eTexte::EtapeSupprimePartie, 32};
constexpr stFicheFonc ORDRE = {u"FModifieOrdreRequeteUNION", eTexte::EtapeOrdreParties, 32};
constexpr stFicheFonc SYNCHRO_UNION = {u"FSynchroRequeteUNION", eTexte::SynchronisationUnion, 28};
constexpr stFicheFonc SYNCHRO_SELECT = {u"FSynchroRequeteSELECT", eTexte::SynchronisationSousRequetes, 28};

TRef<CRequete> pclOuvreUtilisee(const CRequete& clRequete, TextView sNom)
{
    // The name is looked up in the project of the query that uses it. The result can be empty, so
    // callers test it and pass over a query that did not open.
    return pclChargeRequete(piGetProjetRequete(&clRequete), sNom, {}, {.bSansVerification = true});
}

CTStringArray tabNomsParametres(const CRequete& clRequete)
{
    // Names rather than pointers, so that AdopteParametres can compare the list after parameters
    // have been renamed or detached.
    CTStringArray tabNoms;
    for (const CParam* pclParametre : clRequete.tabGetParametres())
        tabNoms.push_back(pclParametre->sGetNom());
    return tabNoms;
}

}  // namespace

void CFoncRequetesUtilisees::CollecteParametresDe(TextView sRequete, CHashNomLogique& clNoms) const
{
    if (const TRef<CRequete> pclUtilisee = pclOuvreUtilisee(clRequete(), sRequete))
    {
        for (const CTString& sNom : tabNomsParametres(*pclUtilisee))
            clNoms.bAjoute(sNom);
    }
}

void CFoncRequetesUtilisees::AdopteParametres(const CHashNomLogique& clNoms)
{
    // With parameters A and B and a gathered set of B and C, A is detached, B stays and C is
    // added.
    const CTStringArray tabAvant = tabNomsParametres(clRequete());
    // Walks a list of its own, since detaching may take a parameter out of the query's list.
    for (CParam* pclParametre : TListe<CParam>(clRequete().tabGetParametres()))
    {
        // The lookup gives back the set's spelling, which may differ from the parameter's own; the
        // rename carries it over.
        if (const CTString* psNom = clNoms.pCherche(pclParametre->sGetNom()))
            ExecuteEtape(CFModifieNomParametre(pclParametre, *psNom, OPTIONS_RENOMMAGE_EDITION));
        else
            DetacheValeur(pclParametre);
    }
    for (const CTString& sNom : clNoms.tabGetNoms())
        ExecuteEtape(CFAjouteParametreSiInexistant(clCree<CParam>(sNom)));

    // A synchronisation that leaves the same names in the same order notifies nothing.
    if (tabNomsParametres(clRequete()) != tabAvant)
        clDocument().NotifieModifResultat();
}

void CFoncRequetesUtilisees::SynchroniseParametresUnion()
{
    // One set serves all the parts, so a parameter that two parts share becomes a single one of
    // the union.
    CHashTableParam clNoms;
    for (const CFicSrc* pclPartie : clRequete().tabGetFichiersSource())
        CollecteParametresDe(pclPartie->sGetNom(), clNoms);
    AdopteParametres(clNoms);
}

void CFoncRequetesUtilisees::ReconstruitUnion()
{
    struct stTri
    {
        int nRang;
        int nColonne;
        eSensTri eSens;
    };
    // The sorts are noted as numbers, because the items they refer to are about to be removed.
    std::vector<stTri> tabTris;
    for (const CRubTri* pclTri : clRequete().tabGetRubriquesTri())
    {
        tabTris.push_back({clRequete().nGetIndiceRubriqueTri(pclTri),
                           clRequete().nGetIndiceRubriqueResultat(pclTri->pclGetRubrique()), pclTri->eGetSens()});
    }

    // Index 0 is asked for each time, as the next item moves up after each removal. Emptying the
    // result first also keeps the new part's columns from being matched by name with items of the
    // former one.
    while (CRubAlias* pclResultat = clRequete().pclGetRubriqueResultat(0))
        ExecuteEtape(CFSupprimeRubriqueResultat(pclResultat, true));
    // When no part is left, this step refuses before it adds an item, and the loop below then
    // finds no column to sort on.
    ExecuteEtape(CFSynchroRequeteUNION());

    for (const auto& [nRang, nColonne, eSens] : tabTris)
    {
        // Sorts follow the position and not the name: a sort on column 1 goes to the second column
        // of the new first part. If that part has a single column, the sort is dropped.
        if (CRubAlias* pclResultat = clRequete().pclGetRubriqueResultat(nColonne))
            clRequete().AjouteRubriqueTri(pclCreeRubTri(pclResultat, eSens), nRang);
    }
}

CFAjouteRequeteUNION::CFAjouteRequeteUNION(TextView sRequete) : CFoncRequetesUtilisees(AJOUTE), m_sRequete(sRequete) {}

CIssue CFAjouteRequeteUNION::clApplique()
{
    // The refusals come before the first change, so a refused part leaves the query untouched.
    if (m_sRequete.empty())
        return CIssue::Refus(eTexte::RefusPartieSansNom);
    if (clRequete().bExisteFichierSource(m_sRequete))
        return CIssue::Refus(eTexte::RefusPartieExistante, m_sRequete);
    if (bMemeNom(m_sRequete, clRequete().GetNom()))
        return CIssue::Refus(eTexte::RefusUnionElleMeme, m_sRequete);

    clRequete().AjouteFichierSource(pclCreeFicSrc(m_sRequete));
    // A count of 1 means that the part just added is the first, so it supplies the result items;
    // that step also gathers the parameters. A later part can only bring parameters.
    if (clRequete().nGetNbFichiersSource() == 1)
        ExecuteEtape(CFSynchroRequeteUNION());
    else
        SynchroniseParametresUnion();
    return CIssue::Faite();
}

CFSupprimeRequeteUNION::CFSupprimeRequeteUNION(int nIndice) : CFoncRequetesUtilisees(SUPPRIME), m_nIndice(nIndice) {}

CIssue CFSupprimeRequeteUNION::clApplique()
{
    const TRef<CFicSrc> pclPartie = TRef(clRequete().pclGetFichierSource(m_nIndice));
    // The message counts parts from 1, the index from 0: index 2 is reported as part 3.
    if (!pclPartie)
        return CIssue::Refus(eTexte::RefusPartieAbsente, m_nIndice + 1);

    clRequete().SupprimeFichierSource(pclPartie);
    if (m_nIndice == 0)
        ReconstruitUnion();
    // Needed after a rebuild too: if the only part was removed, the step inside ReconstruitUnion
    // refused before it reached the parameters, and this call handles those that remain.
    SynchroniseParametresUnion();
    return CIssue::Faite();
}

CFModifieOrdreRequeteUNION::CFModifieOrdreRequeteUNION(int nAncien, int nNouveau)
    : CFoncRequetesUtilisees(ORDRE), m_nAncien(nAncien), m_nNouveau(nNouveau)
{
}

CIssue CFModifieOrdreRequeteUNION::clApplique()
{
    const TRef<CFicSrc> pclPartie = TRef(clRequete().pclGetFichierSource(m_nAncien));
    if (!pclPartie)
        return CIssue::Refus(eTexte::RefusPartieAbsente, m_nAncien + 1);

    // Kept only to be compared. With parts A, B, C, moving 2 to 1 gives A, C, B and needs no
    // rebuild; moving 0 to 2 gives B, C, A, and B now supplies the result items. The parameters
    // need no new gathering, as the set of parts is the same.
    const CFicSrc* pclPremiere = clRequete().pclGetFichierSource(0);
    clRequete().SupprimeFichierSource(pclPartie);
    clRequete().AjouteFichierSource(pclPartie, m_nNouveau);
    if (clRequete().pclGetFichierSource(0) != pclPremiere)
        ReconstruitUnion();
    return CIssue::Faite();
}

CFSynchroRequeteUNION::CFSynchroRequeteUNION() : CFoncRequetesUtilisees(SYNCHRO_UNION) {}

CIssue CFSynchroRequeteUNION::clApplique()
{
    const CTString sPremiere = clRequete().pszGetNomFicSrc(0, false);
    if (sPremiere.empty())
        return CIssue::Refus(eTexte::RefusUnionSansPartie);

    // If the first part cannot be opened, the result items stay as they are and only the
    // parameters are synchronised.
    if (const TRef<CRequete> pclPartie = pclOuvreUtilisee(clRequete(), sPremiere))
        SynchroniseResultats(*pclPartie);
    SynchroniseParametresUnion();
    return CIssue::Faite();
}

void CFSynchroRequeteUNION::SynchroniseResultats(CRequete& clPartie)
{
    const int nNbResultats = clPartie.nGetNbRubriquesResultat();
    for (int i = 0; i < nNbResultats; ++i)
    {
        CRubAlias& clModele = *clPartie.pclGetRubriqueResultat(i);
        CRubAlias& clResultat = clPlaceResultat(clModele.sGetNom(), i, clPartie);
        // An item whose type cannot be determined keeps the type it had.
        if (const std::optional<stInfoTypeRubrique> stType = clModele.bGetInfoType(piAnalyse(), &clPartie))
            clResultat.SetTypeRubrique(stType->eType);
    }
    // Places 0 to nNbResultats - 1 now match the part, so whatever stands from there on is
    // surplus. For a part of 2 columns, index 2 is removed until nothing is there.
    while (CRubAlias* pclEnTrop = clRequete().pclGetRubriqueResultat(nNbResultats))
        ExecuteEtape(CFSupprimeRubriqueResultat(pclEnTrop, true));
}

// The item that stands at that place is taken for renamed when the part has no column of its name.
CRubAlias& CFSynchroRequeteUNION::clPlaceResultat(TextView sNom, int nIndice, const CRequete& clPartie)
{
    CRubAlias* pclResultat = clRequete().pclChercheRubriqueResultat(sNom);
    CRubAlias* pclOccupant = clRequete().pclGetRubriqueResultat(nIndice);
    // For a part with Name, Town and a union with Name, City, place 1 finds no Town, and City is
    // not in the part: City is renamed and stays the same object. Were City elsewhere in the part,
    // a new item would be made instead.
    if (!pclResultat && pclOccupant && !clPartie.pclChercheRubriqueResultat(pclOccupant->sGetNom()))
    {
        ExecuteEtape(CFRenommeRubriqueResultat(pclOccupant->sGetNom(), sNom, OPTIONS_RENOMMAGE_EDITION));
        return *pclOccupant;
    }

    if (!pclResultat)
    {
        const TRef<CRubAlias> pclNouveau = pclCreeRubAlias(nullptr, sNom);
        clRequete().bAjouteRubriqueResultat(pclNouveau);
        pclResultat = pclNouveau;
    }
    ExecuteEtape(CFChangeIndiceRubriqueResultat(pclResultat, nIndice));
    return *pclResultat;
}

CFSynchroRequeteSELECT::CFSynchroRequeteSELECT(const CValSel* pclValeur) : CFoncRequetesUtilisees(SYNCHRO_SELECT)
{
    // A null value, or one that is no sub-query, fails the cast and leaves the name empty, which
    // clApplique skips.
    if (const auto* pclSousRequete = dynamic_cast<const CSousRequete*>(pclValeur))
        m_sSousRequete = pclSousRequete->sGetNomRequete();
}

CIssue CFSynchroRequeteSELECT::clApplique()
{
    CHashTableParam clDesSousRequetes;
    for (const CTString& sSousRequete : clRequete().CollecteNomsSousRequetes())
        CollecteParametresDe(sSousRequete, clDesSousRequetes);
    if (!m_sSousRequete.empty())
        CollecteParametresDe(m_sSousRequete, clDesSousRequetes);

    // The query's own names join the set so that AdopteParametres does not detach them. The
    // sub-queries' names also stay in a set apart, which decides the marks at the end.
    CHashTableParam clNoms;
    clRequete().CollecteNomsParametres(clNoms);
    clNoms.Copie(clDesSousRequetes, true);

    // The mark counts as a use: left in place, it would keep a parameter that no sub-query needs any more.
    for (CParam* pclParametre : clRequete().tabGetParametres())
        pclParametre->SetDeSousRequete(false);
    AdopteParametres(clNoms);
    // Set after the adoption, so that parameters it has just added are marked as well.
    for (CParam* pclParametre : clRequete().tabGetParametres())
        pclParametre->SetDeSousRequete(clDesSousRequetes.contains(pclParametre->sGetNom()));
    return CIssue::Faite();
}
