/*
 * Edits the SELECT list of a query through commands that add, remove, rename, move or aggregate a
 * result item. A script fills a command's members through clLitArguments, while other callers use
 * the constructor; either way clApplique checks the members first, then changes the query.
 * Secondary changes run as nested commands through ExecuteEtape, so a removal also settles the
 * sorts, groups, conditions and columns tied to the item. Their order matters: references are
 * turned away from an item before its columns are tested for use. Several commands exist in two
 * variants, which differ in how much they clean up or in what they count as grouped.
 */
#include "commands/rubriques/resultats.h"

#include "commands/arguments_pilotage.h"
#include "commands/conditions/conditions.h"
#include "commands/references.h"
#include "commands/requete/fichiers.h"
#include "commands/rubriques/regroupements.h"
#include "commands/rubriques/rubriques_analyse.h"
#include "commands/rubriques/tris.h"
#include "model/noms/identificateurs.h"
#include "model/noms/tables_noms.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/rub_calcule.h"
#include "textes/etapes.h"
#include "textes/refus.h"

namespace
{

// Lets a refusal be worded when the command holds no item: a null reference gives an empty name.
CTString sNomDe(const CRubAlias* pclResultat)
{
    return pclResultat ? pclResultat->sGetNom() : CTString();
}

constexpr stFicheFonc F_AJOUTE = {u"FAjouteRubriqueResultat", eTexte::EtapeAjouteResultat, 40};
constexpr stFicheFonc AJOUTE = {u"AjouteRubriqueResultat", eTexte::EtapeAjouteResultat, 48};
constexpr stFicheFonc COLLE = {u"ColleRubriqueAnalyse", eTexte::EtapeColle, 80};
constexpr stFicheFonc F_SUPPRIME = {u"FSupprimeRubriqueResultat", eTexte::EtapeSupprimeResultat, 44};
constexpr stFicheFonc SUPPRIME = {u"SupprimeRubriqueResultat", eTexte::EtapeSupprimeResultat, 36};
constexpr stFicheFonc F_DETACHE = {u"FDisconnectRubriqueResultat", eTexte::EtapeDetacheResultat, 80};
constexpr stFicheFonc DETACHE = {u"DisconnectRubriqueResultat", eTexte::EtapeDetacheResultat, 80};
constexpr stFicheFonc RENOMME = {u"RenommeRubriqueResultat", eTexte::EtapeRenommage, 36};
constexpr stFicheFonc F_DEPLACE = {u"FChangeIndiceRubriqueResultat", eTexte::EtapePositionResultat, 28};
constexpr stFicheFonc DEPLACE = {u"ChangeIndiceRubriqueResultat", eTexte::EtapePositionResultat, 28};
constexpr stFicheFonc AGREGAT = {u"ModifieAgregatRubriqueResultat", eTexte::EtapeAgregat, 80};

// What a script asks a new result item to show.
enum class eSourcePilotee
{
    // These numbers are what a script passes as argument 0, so an existing one must keep its
    // value. The last one is also the bound given to eLitCode in
    // CFAjouteRubriqueResultat::clLitArguments, and has to follow if a source is appended.
    Colonne = 0,
    Calcul = 1,
    AgregatDeColonne = 2,
    AgregatDeCalcul = 3,
    NombreDeLignes = 4,
};

// The column or the expression is argument 2; the caption of the expression, or the aggregate, is argument 3.
TRef<CRubrique> pclLitSource(ICommandePilotage& clCommande, eSourcePilotee eSource, CRequete& clRequete,
                             IGlobalAnalyse* piAnalyse)
{
    // A count of rows rests on no column, so arguments 2 and 3 are not looked at.
    if (eSource == eSourcePilotee::NombreDeLignes)
        return pclCreeRubAgregatCount();

    // This decides what argument 3 means. For an aggregate it is the function code, which is why
    // the expression below then gets an empty caption instead of that text.
    const bool bAgregat = eSource == eSourcePilotee::AgregatDeColonne || eSource == eSourcePilotee::AgregatDeCalcul;
    TRef<CRubrique> pclRubrique;
    CTString sErreur;
    if (eSource == eSourcePilotee::Colonne || eSource == eSourcePilotee::AgregatDeColonne)
        pclRubrique = pclLitColonne(clCommande, 2, clRequete, piAnalyse);
    else
        pclRubrique =
            pclCreeRubCalculeEx(clRequete, clCommande.texte(2), bAgregat ? CTString() : clCommande.texte(3), &sErreur);

    // The message from the expression comes first because it is the more precise one. The general
    // refusal serves when nothing was reported, as with a column that was not found.
    if (!pclRubrique && !sErreur.empty())
        clCommande.setErreur(sErreur);
    else if (!pclRubrique)
        bRefusePilotage(clCommande, eTexte::RefusColonneInconnue, clCommande.texte(2));
    // A plain source is complete here: code 0 returns the column itself, while code 2 goes on to
    // wrap that column in a function.
    if (!pclRubrique || !bAgregat)
        return pclRubrique;

    // An unreadable function code drops the column already read and gives null, which the caller
    // turns into a refusal.
    const std::optional<eAgregat> eFonction = eLitCode(clCommande, 3, eAgregat::Nombre);
    return eFonction ? clCree<CRubAgregat>(pclRubrique, *eFonction) : nullptr;
}

}  // namespace

CFAjouteRubriqueResultat::CFAjouteRubriqueResultat(TextView sNom, CRubrique* pclSource)
    : CFAjouteRubriqueResultat(F_AJOUTE, sNom, pclSource)
{
}

// Derived commands pass their own record here and otherwise share the checks and the reading of
// arguments.
CFAjouteRubriqueResultat::CFAjouteRubriqueResultat(const stFicheFonc& stFiche, TextView sNom, CRubrique* pclSource)
    : CFoncUtilRequete(stFiche), m_sNom(sNom), m_pclSource(pclSource)
{
}

// Each refusal comes before the first change, so a refused addition leaves the list as it was.
CIssue CFAjouteRubriqueResultat::clApplique()
{
    // Its text would not show the item, nor would its rows.
    if (!clRequete().bEstGraphique())
        return CIssue::Refus(eTexte::RefusRequeteSQL);
    // Nor would those of a query that changes data, whose text only names the file, the values and the conditions.
    if (bEstModification(clRequete().eGetType()))
        return CIssue::Refus(eTexte::RefusRequeteModification);
    if (m_sNom.empty())
        return CIssue::Refus(eTexte::RefusNomVide);
    if (clRequete().pclChercheRubriqueResultat(m_sNom))
        return CIssue::Refus(eTexte::RefusNomPris, m_sNom);
    CompleteLibelle(m_sNom);

    // The source may be null, as for the items of a union; the item then has a name and shows
    // nothing.
    const TRef<CRubAlias> pclResultat = pclCreeRubAlias(pclAttacheRubrique(m_pclSource), m_sNom);
    clRequete().bAjouteRubriqueResultat(pclResultat);
    // The test runs on a list that already holds the new item. In SELECT a, SUM(b) GROUP BY a, a
    // new plain column c has to join the GROUP BY too, since SQL wants a plain item of a grouped
    // query there. The step is virtual because the variants disagree on when an item counts as
    // grouped.
    if (clRequete().bEstRequeteGroupee())
        Regroupe(pclResultat);
    return CIssue::Faite();
}

void CFAjouteRubriqueResultat::Regroupe(CRubAlias* pclResultat)
{
    ExecuteEtape(CFAjouteRubriqueGroupe(pclResultat));
}

CIssue CFAjouteRubriqueResultat::clLitArguments(ICommandePilotage& clCommande)
{
    // The arguments are the source code, the name, the column or expression, and then the caption
    // or function. For example 2, Total, Amount and a function code give an item Total that shows
    // this function over Amount.
    if (CIssue clNombre = clNombreArguments(clCommande, 3, 4); !clNombre.bReussie())
        return clNombre;

    const std::optional<eSourcePilotee> eSource = eLitCode(clCommande, 0, eSourcePilotee::NombreDeLignes);
    if (!eSource)
        return CIssue::Refus(eTexte::RefusTypeChampInconnu);
    m_sNom = clCommande.texte(1);
    m_pclSource = pclLitSource(clCommande, *eSource, clRequete(), piAnalyse());
    return m_pclSource ? CIssue::Faite()
                       : clRefusLecture(clCommande, eTexte::RefusArgumentIllisible, clCommande.nom(), 3);
}

CFoncAjouteRubriqueResultat::CFoncAjouteRubriqueResultat(TextView sNom, CRubrique* pclSource)
    : CFAjouteRubriqueResultat(AJOUTE, sNom, pclSource)
{
}

// Uses the wider test: if another result item that shows the same column is grouped already, no
// second group is added.
void CFoncAjouteRubriqueResultat::Regroupe(CRubAlias* pclResultat)
{
    ExecuteEtape(CFoncAjouteRubriqueGroupe(pclResultat));
}

CFoncColleRubriqueAnalyse::CFoncColleRubriqueAnalyse(TListe<CRubAnalyse> tabRubriques)
    : CFoncUtilRequete(COLLE), m_tabRubriques(std::move(tabRubriques))
{
}

CIssue CFoncColleRubriqueAnalyse::clApplique()
{
    // The table of names is built anew on each turn, from a list that holds the items just added.
    // Two columns called Name from different files therefore cannot end up with the same item
    // name. A column for which no name can be generated is skipped.
    for (CRubAnalyse* pclRubrique : m_tabRubriques)
    {
        if (const auto sNom = CHashNomRubrique(clRequete()).GenereNomUnique(*pclRubrique, {}, piAnalyse()))
            ExecuteEtape(CFoncAjouteRubriqueResultat(*sNom, pclRubrique));
    }
    // One refresh serves the whole paste, and an empty paste causes none.
    if (!m_tabRubriques.empty())
        clDocument().NettoieEtRafraichit();
    return CIssue::Faite();
}

CFSupprimeRubriqueResultat::CFSupprimeRubriqueResultat(CRubAlias* pclResultat, bool bSupprimeGroupe)
    : CFoncUtilRequete(F_SUPPRIME), m_pclResultat(pclResultat), m_bSupprimeGroupe(bSupprimeGroupe)
{
}

CIssue CFSupprimeRubriqueResultat::clApplique()
{
    if (!m_pclResultat)
        return CIssue::Refus(eTexte::RefusResultatAbsent, CTString());
    CompleteLibelle(m_pclResultat->sGetNom());
    // An item that has left the list already is still a step: the undo that follows undoes this one, not the step
    // before.
    if (clRequete().nGetIndiceRubriqueResultat(m_pclResultat) < 0)
        return CIssue::Faite();

    // The item leaves the list first, because the test for unused columns scans the result items
    // and would still find its columns shown. The steps below go on working with it through
    // m_pclResultat.
    clRequete().SupprimeRubriqueResultat(m_pclResultat);
    ExecuteEtape(CFDisconnectRubriqueResultat(m_pclResultat, m_bSupprimeGroupe));
    DetacheParametres(m_pclResultat);
    // This must follow the disconnection: a condition that was on the item now rests on its
    // column, and so keeps that column in the query. The files come last, since a file may only
    // lose its last column here.
    ExecuteEtape(CFSupprimeRubriqueAnalyseSiInutile(m_pclResultat));
    ExecuteEtape(CFSupprimeFichierSourceSiInutile());
    return CIssue::Faite();
}

CFoncSupprimeRubriqueResultat::CFoncSupprimeRubriqueResultat(CRubAlias* pclResultat)
    : CFoncUtilRequete(SUPPRIME), m_pclResultat(pclResultat)
{
}

// Unlike CFSupprimeRubriqueResultat, this refuses an item that is not in the list, keeps its group
// and does not clean up the source files.
CIssue CFoncSupprimeRubriqueResultat::clApplique()
{
    if (clRequete().nGetIndiceRubriqueResultat(m_pclResultat) < 0)
        return CIssue::Refus(eTexte::RefusResultatAbsent, sNomDe(m_pclResultat));
    CompleteLibelle(m_pclResultat->sGetNom());

    clRequete().SupprimeRubriqueResultat(m_pclResultat);
    ExecuteEtape(CFoncDisconnectRubriqueResultat(m_pclResultat));
    DetacheParametres(m_pclResultat);
    ExecuteEtape(CFoncSupprimeRubriqueAnalyseSiInutile(m_pclResultat));
    return CIssue::Faite();
}

CIssue CFoncSupprimeRubriqueResultat::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 1, 1); !clNombre.bReussie())
        return clNombre;
    m_pclResultat = TRef(clRequete().pclChercheRubriqueResultat(clCommande.texte(0)));
    if (!m_pclResultat)
        return CIssue::Refus(eTexte::RefusResultatAbsent, clCommande.texte(0));
    return CIssue::Faite();
}

// The item must not be null, since its name is read at once for the label.
CFoncDisconnectRubriqueResultat::CFoncDisconnectRubriqueResultat(CRubAlias* pclResultat)
    : CFoncUtilRequete(DETACHE), m_pclResultat(pclResultat)
{
    CompleteLibelle(pclResultat->sGetNom());
}

CIssue CFoncDisconnectRubriqueResultat::clApplique()
{
    // The sorts go before the replacement. Afterwards they would no longer contain the item, and
    // would stay in the query as sorts on the column it showed.
    for (CRubTri* pclTri : tabContenant(clRequete().tabGetRubriquesTri(), m_pclResultat))
        ExecuteEtape(CFSupprimeRubriqueTri(pclTri));
    // An item that shows nothing offers no replacement, so what refers to it is left alone.
    if (CRubrique* pclMontree = m_pclResultat->pclGetRubrique())
        RemplacePartout(clRequete(), m_pclResultat, pclMontree);
    return CIssue::Faite();
}

CFDisconnectRubriqueResultat::CFDisconnectRubriqueResultat(CRubAlias* pclResultat, bool bSupprimeGroupe)
    : CFoncUtilRequete(F_DETACHE), m_pclResultat(pclResultat), m_bSupprimeGroupe(bSupprimeGroupe)
{
    CompleteLibelle(pclResultat->sGetNom());
}

CIssue CFDisconnectRubriqueResultat::clApplique()
{
    // The groups are noted now because the disconnection below makes them refer to the shown item,
    // after which a search for the result item would miss them.
    const TListe<CRubGroupe> tabGroupes = tabContenant(clRequete().tabGetRubriquesGroupe(), m_pclResultat);
    const auto* pclAgregat = dynamic_cast<const CRubAgregat*>(m_pclResultat->pclGetRubrique());
    for (CCondSel* pclCondition : tabPortantSur(tabFeuillesEtReserves(clRequete()), m_pclResultat))
    {
        // Conditions on rows, and those on an item without an aggregate, are left to the general
        // replacement further down.
        auto* pclDeGroupe = dynamic_cast<CCondSelGroupe*>(pclCondition);
        if (!pclDeGroupe || !pclAgregat)
            continue;
        // The condition receives the bare item and the function apart. If Total shows SUM(Amount),
        // HAVING Total > 100 becomes a condition on Amount with SUM as its own aggregate. Done
        // after the general replacement, this would find no condition on the item any more. For
        // COUNT(*) the bare item is null and the count is carried by the flag alone.
        pclDeGroupe->SetRubrique(TRef(pclAgregat->pclGetRubrique()));
        pclDeGroupe->SetAgregat({pclAgregat->eGetAgregat(), pclAgregat->bEstDistinct(), pclAgregat->bEstCountEtoile()});
    }
    ExecuteEtape(CFoncDisconnectRubriqueResultat(m_pclResultat));

    // Last, so that what the conditions now use is not taken for unused.
    if (m_bSupprimeGroupe)
    {
        for (CRubGroupe* pclGroupe : tabGroupes)
            ExecuteEtape(CFSupprimeRubriqueGroupe(pclGroupe));
    }
    return CIssue::Faite();
}

CFRenommeRubriqueResultat::CFRenommeRubriqueResultat(TextView sAncienNom, TextView sNouveauNom, std::uint32_t nOptions)
    : CFoncUtilRequete(RENOMME), m_sAncienNom(sAncienNom), m_sNouveauNom(sNouveauNom)
{
    stGetRenommages().nOptions = nOptions;
}

CIssue CFRenommeRubriqueResultat::clApplique()
{
    CRubAlias* pclResultat = clRequete().pclChercheRubriqueResultat(m_sAncienNom);
    if (!pclResultat)
        return CIssue::Refus(eTexte::RefusResultatAbsent, m_sAncienNom);
    // The label is filled in before the rename, while the item still has its old name.
    CompleteLibelle(pclResultat->sGetNom(), m_sNouveauNom);
    // A name that the language holds for the same is still a step: the undo that follows undoes this one, not the step
    // before.
    if (nCompareChaine(pclResultat->sGetNom(), m_sNouveauNom) == 0)
        return CIssue::Faite();

    const CRubAlias* pclHomonyme = clRequete().pclChercheRubriqueResultat(m_sNouveauNom);
    // An empty name is tested before the validity of the name, so that it gets its own message.
    if (m_sNouveauNom.empty())
        return CIssue::Refus(eTexte::RefusNomVide);
    if (!bNomIdentificateurValide(m_sNouveauNom))
        return CIssue::Refus(eTexte::RefusNomInvalide, m_sNouveauNom);
    // The search may answer the item being renamed, which is no clash; only a different item
    // blocks the name.
    if (pclHomonyme && pclHomonyme != pclResultat)
        return CIssue::Refus(eTexte::RefusNomPris, m_sNouveauNom);

    clRequete().RenommeRubriqueResultat(pclResultat, m_sNouveauNom);
    return CIssue::Faite();
}

CIssue CFRenommeRubriqueResultat::clLitArguments(ICommandePilotage& clCommande)
{
    m_sAncienNom = clCommande.texte(0);
    m_sNouveauNom = clCommande.texte(1);
    // A script has no argument for the options, so its renames carry this fixed set.
    stGetRenommages().nOptions = OPTIONS_RENOMMAGE_EDITION;
    return clNombreArguments(clCommande, 2, 2);
}

CFChangeIndiceRubriqueResultat::CFChangeIndiceRubriqueResultat(CRubAlias* pclResultat, int nIndice)
    : CFoncUtilRequete(F_DEPLACE), m_pclResultat(pclResultat), m_nIndice(nIndice)
{
}

CIssue CFChangeIndiceRubriqueResultat::clApplique()
{
    if (clRequete().nGetIndiceRubriqueResultat(m_pclResultat) < 0)
        return CIssue::Refus(eTexte::RefusResultatAbsent, sNomDe(m_pclResultat));

    CompleteLibelle(m_pclResultat->sGetNom());
    // Out of the list, or where it is already: nothing moves, and the step undoes nothing.
    if (!clRequete().tabGetRubriquesResultat().bIndiceValide(m_nIndice) ||
        clRequete().nGetIndiceRubriqueResultat(m_pclResultat) == m_nIndice)
        return CIssue::Faite();
    // Only an index within the list arrives here. With three items that means 0 to 2; a 3 or a -1
    // has already ended as a success without a move.
    clRequete().bDeplaceRubriqueResultat(m_pclResultat->sGetNom(), m_nIndice);
    return CIssue::Faite();
}

CIssue CFChangeIndiceRubriqueResultat::clLitArguments(ICommandePilotage& clCommande)
{
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;
    m_pclResultat = TRef(clRequete().pclChercheRubriqueResultat(clCommande.texte(0)));
    // The index is taken as it comes. Its range is judged in clApplique, so a script that passes
    // one too large gets no refusal.
    m_nIndice = clCommande.entier(1);
    if (!m_pclResultat)
        return CIssue::Refus(eTexte::RefusResultatAbsent, clCommande.texte(0));
    return CIssue::Faite();
}

CFoncChangeIndiceRubriqueResultat::CFoncChangeIndiceRubriqueResultat() : CFChangeIndiceRubriqueResultat(DEPLACE) {}

CFModifieAgregatRubriqueResultat::CFModifieAgregatRubriqueResultat(CRubAlias* pclResultat, eAgregat eFonction,
                                                                   bool bDistinct)
    : CFoncUtilRequete(AGREGAT), m_pclResultat(pclResultat), m_eFonction(eFonction), m_bDistinct(bDistinct)
{
}

CIssue CFModifieAgregatRubriqueResultat::clApplique()
{
    if (clRequete().nGetIndiceRubriqueResultat(m_pclResultat) < 0)
        return CIssue::Refus(eTexte::RefusResultatAbsent, sNomDe(m_pclResultat));
    CompleteLibelle(m_pclResultat->sGetNom());

    // The cast gives null for a plain item and also for an item that shows nothing;
    // clAjouteAgregat tells the two apart.
    auto* pclAgregat = dynamic_cast<CRubAgregat*>(m_pclResultat->pclGetRubrique());
    // DISTINCT is part of the comparison, so going from COUNT(x) to COUNT(DISTINCT x) is a change.
    // A plain item that is asked for eAgregat::Aucun is left as it is.
    const bool bTelQuel = pclAgregat
                              ? pclAgregat->eGetAgregat() == m_eFonction && pclAgregat->bEstDistinct() == m_bDistinct
                              : m_eFonction == eAgregat::Aucun;
    if (bTelQuel)
        return CIssue::Faite();
    if (!pclAgregat)
        return clAjouteAgregat();

    // COUNT(*) has no item to show, or to apply another function to.
    if (!pclAgregat->pclGetRubrique())
        return CIssue::Refus(eTexte::RefusAgregatNombreLignes, m_pclResultat->sGetNom());
    if (m_eFonction == eAgregat::Aucun)
        return clRetireAgregat(pclAgregat->pclGetRubrique());

    // The aggregate is changed in place, so conditions and sorts that refer to the result item
    // follow without being rewritten.
    pclAgregat->SetAgregat(m_eFonction, m_bDistinct);
    return CIssue::Faite();
}

CIssue CFModifieAgregatRubriqueResultat::clAjouteAgregat()
{
    // This reference is taken before the item is given its aggregate, because the conditions on
    // rows below still need the plain item.
    const TRef<CRubrique> pclSimple = TRef(m_pclResultat->pclGetRubrique());
    if (!pclSimple)
        return CIssue::Refus(eTexte::RefusAgregatNombreLignes, m_pclResultat->sGetNom());
    m_pclResultat->SetRubrique(clCree<CRubAgregat>(pclSimple, m_eFonction, m_bDistinct));

    // Rows are still chosen on the plain item; groups are chosen on the aggregate, which must not nest in theirs.
    for (CCondSel* pclCondition : tabPortantSur(tabFeuillesEtReserves(clRequete()), m_pclResultat))
    {
        // Say T shows x and becomes SUM(x). WHERE T > 5 turns into a condition on x, since SQL
        // allows no aggregate in WHERE, while HAVING SUM(T) > 100 drops its own SUM and tests T,
        // which would otherwise read SUM(SUM(x)).
        if (auto* pclDeGroupe = dynamic_cast<CCondSelGroupe*>(pclCondition))
            pclDeGroupe->SetAgregat({});
        else
            pclCondition->SetRubrique(pclSimple);
    }
    // An aggregate cannot stand in GROUP BY, so the groups on the item go.
    for (CRubGroupe* pclGroupe : tabPortantSur(clRequete().tabGetRubriquesGroupe(), m_pclResultat))
        ExecuteEtape(CFSupprimeRubriqueGroupe(pclGroupe));
    return CIssue::Faite();
}

// The conditions on the aggregate become conditions on the rows.
CIssue CFModifieAgregatRubriqueResultat::clRetireAgregat(CRubrique* pclAgregee)
{
    // The argument comes from the aggregate that is replaced here, so it is wrapped in a reference
    // of its own before the call.
    m_pclResultat->SetRubrique(TRef(pclAgregee));
    for (CCondSel* pclDeGroupe : tabPortantSur(clRequete().tabGetFeuilles(eTypeCondition::Having), m_pclResultat))
    {
        // The comparison and both values are kept, but the meaning shifts: HAVING Total > 100
        // tested each sum, and the new condition tests the value of each row.
        const TRef<CCondSel> pclDeLigne = pclCreeCondSel(m_pclResultat, pclDeGroupe->eGetComparaison(),
                                                         pclDeGroupe->pclGetValeur(), pclDeGroupe->pclGetValeur2());
        pclDeLigne->SetNumero(pclDeGroupe->nGetNumero());
        pclDeLigne->SetCommentaire(pclDeGroupe->GetCommentaire());

        // In this order the parameters that both use never leave the query, and keep their numbers.
        ExecuteEtape(CFAjouteCondition(pclDeLigne));
        ExecuteEtape(CFSupprimeCondition(pclDeGroupe));
    }
    // The item is plain again, so it needs a group beside any aggregate that remains. No test for
    // a grouped query is made here, unlike when an item is added.
    ExecuteEtape(CFAjouteRubriqueGroupe(m_pclResultat));
    return CIssue::Faite();
}

CIssue CFModifieAgregatRubriqueResultat::clLitArguments(ICommandePilotage& clCommande)
{
    // The code is read early but judged last, so a wrong number of arguments or an unknown item is
    // reported first. DISTINCT is not among the arguments and keeps the value given at
    // construction.
    const std::optional<eAgregat> eFonction = eLitCode(clCommande, 1, eAgregat::Nombre);
    m_pclResultat = TRef(clRequete().pclChercheRubriqueResultat(clCommande.texte(0)));
    m_eFonction = eFonction.value_or(eAgregat::Aucun);
    if (CIssue clNombre = clNombreArguments(clCommande, 2, 2); !clNombre.bReussie())
        return clNombre;
    if (!m_pclResultat)
        return CIssue::Refus(eTexte::RefusResultatAbsent, clCommande.texte(0));
    return eFonction ? CIssue::Faite() : CIssue::Refus(eTexte::RefusCodeAgregat, clCommande.entier(1));
}
