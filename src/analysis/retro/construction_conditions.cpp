#include "analysis/retro/construction.h"

#include "model/global_analyse.h"
#include "model/rubriques/rub_agregat.h"
#include "model/rubriques/types_rubrique.h"
#include "model/services.h"
#include "model/sql/litteraux.h"

#include <span>

namespace
{

bool bEstJointure(const stNoeudSQL& stFeuille)
{
    return bEstComparaison(stFeuille.eGenre) && stFeuille.tabOperandes[0].eGenre == eNoeudSQL::Colonne &&
           stFeuille.tabOperandes[1].eGenre == eNoeudSQL::Colonne;
}

bool bEstCondition(eNoeudSQL eGenre)
{
    return bEstComparaison(eGenre) || eGenre == eNoeudSQL::Dans || eGenre == eNoeudSQL::Entre ||
           eGenre == eNoeudSQL::Like || eGenre == eNoeudSQL::EstNul;
}

// The text 'sysdate' is a constant, and a column may have that name.
eFormeDate eGetFormeValeur(const stNoeudSQL& stValeur)
{
    const bool bExpression = stValeur.eGenre == eNoeudSQL::Fonction || stValeur.eGenre == eNoeudSQL::Autre;
    return bExpression ? nGetFormeSysdate(stValeur.sTexte) : eFormeDate::Aucune;
}

// LEFT(column, 4) is its year, LEFT(column, 6) its month.
eFormeDate eGetFormeOperande(const stNoeudSQL& stOperande)
{
    if (stOperande.eGenre != eNoeudSQL::Fonction || stOperande.sValeur != u"LEFT" ||
        stOperande.tabOperandes[0].eGenre != eNoeudSQL::Colonne ||
        stOperande.tabOperandes[1].eConstante != eConstanteSQL::Entier)
        return eFormeDate::Aucune;
    const CTString& sLongueur = stOperande.tabOperandes[1].sValeur;
    return sLongueur == u"4"   ? eFormeDate::AnneeEnCours
           : sLongueur == u"6" ? eFormeDate::MoisEnCours
                               : eFormeDate::Aucune;
}

bool bEstPartieDeDate(eFormeDate eForme)
{
    return eForme == eFormeDate::AnneeEnCours || eForme == eFormeDate::MoisEnCours;
}

// Letter for letter: CRubrique::bEgal takes 'a' for 'A'. Two calculations are the same when they have the same kind
// and this text.
CTString sCalcul(const CRubrique& clRubrique)
{
    CContexteGenerationSQL clContexte;
    return clRubrique.GetSQL(clContexte);
}

// A column writes its file's alias-or-name and its own name. The query holds one item for each of those pairs, and
// every column read here is that item (or is refused): two columns have the same text when they are the same item.
const CRubAnalyse* pclColonne(const CRubrique& clRubrique)
{
    return clRubrique.nGetType() == eGenreRubrique::Analyse ? static_cast<const CRubAnalyse*>(&clRubrique) : nullptr;
}

// sTexte is the calculation of clRubrique, when it is not a column.
std::size_t nEmpreinteCalcul(const CRubrique& clRubrique, TextView sTexte)
{
    if (const CRubAnalyse* pclLue = pclColonne(clRubrique))
        return std::hash<const CRubAnalyse*>()(pclLue);
    return std::hash<TextView>()(sTexte);
}

std::size_t nEmpreinteCalcul(const CRubrique& clRubrique)
{
    return pclColonne(clRubrique) ? nEmpreinteCalcul(clRubrique, {})
                                  : nEmpreinteCalcul(clRubrique, sCalcul(clRubrique));
}

// sTexteB is the calculation of clB, when it is not a column.
bool bMemeCalcul(const CRubrique& clA, const CRubrique& clB, TextView sTexteB)
{
    if (clA.nGetType() != clB.nGetType())
        return false;
    if (const CRubAnalyse* pclA = pclColonne(clA))
        return pclA == &clB;
    return sCalcul(clA) == sTexteB;
}

TRef<CCondSel> pclCreeConditionGroupe(CRubrique& clOperande, eOperateur eOp, CValSel* pclValeur, CValSel* pclValeur2)
{
    if (clOperande.nGetType() != eGenreRubrique::Agregat)
        return pclCreeCondSelGroupe(&clOperande, eOp, {}, pclValeur, pclValeur2);
    // The condition itself applies the function.
    const auto& clAgregat = static_cast<const CRubAgregat&>(clOperande);
    return pclCreeCondSelGroupe(clAgregat.pclGetRubrique(), eOp,
                                {clAgregat.eGetAgregat(), clAgregat.bEstDistinct(), clAgregat.bEstCountEtoile()},
                                pclValeur, pclValeur2);
}

}  // namespace

// A value alone, written without its clause, would read as the operator that is refused.
CTString CConstructionRequete::sAvecSaClause(const stNoeudSQL& stFeuille) const
{
    const bool bSansOperateur = stFeuille.eGenre == eNoeudSQL::Colonne || stFeuille.eGenre == eNoeudSQL::Constante ||
                                stFeuille.eGenre == eNoeudSQL::Parametre;
    if (!bSansOperateur)
        return stFeuille.sTexte;
    return (m_eClause == eTypeCondition::Having ? u"HAVING " : u"WHERE ") + CTString(stFeuille.sTexte);
}

void CConstructionRequete::ConstruitClause(const std::optional<stNoeudSQL>& stRacine, eTypeCondition eClause)
{
    m_eClause = eClause;
    m_nFeuille = 0;
    const TRef<CNoeudCondition> pclRacine = stRacine ? pclConstruitNoeud(*stRacine, false) : nullptr;
    if (pclRacine && !pclRacine->bEstFeuille())
        static_cast<CNoeudConditionOp&>(*pclRacine).Aplatit();
    m_clRequete.pclGetConditionBase(eClause)->SetRacine(pclRacine);
}

// Null for a join, which goes to the join tree, and for what is refused.
TRef<CNoeudCondition> CConstructionRequete::pclConstruitNoeud(const stNoeudSQL& stNoeud, bool bSousUnOu)
{
    const bool bOu = stNoeud.eGenre == eNoeudSQL::Ou;
    if (!bOu && stNoeud.eGenre != eNoeudSQL::Et)
    {
        const TRef<CCondSel> pclFeuille = pclConstruitFeuille(stNoeud, bSousUnOu);
        if (pclFeuille)
            m_clRequete.AjouteFeuille(pclFeuille, m_eClause);
        ++m_nFeuille;
        return pclFeuille;
    }

    TListe<CNoeudCondition> tabFils;
    VerseFils(stNoeud, bSousUnOu || bOu, tabFils);
    if (tabFils.size() < 2)
        return TRef(tabFils.pclGet(0));
    return clCree<CNoeudConditionOp>(bOu ? eOperateurNoeud::Ou : eOperateurNoeud::Et, std::move(tabFils));
}

// A chain of one operator, as the text nests it, makes one node whose children are its operands in their order.
void CConstructionRequete::VerseFils(const stNoeudSQL& stNoeud, bool bSousUnOu, TListe<CNoeudCondition>& tabFils)
{
    for (const stNoeudSQL& stOperande : stNoeud.tabOperandes)
        if (stOperande.eGenre == stNoeud.eGenre)
            VerseFils(stOperande, bSousUnOu, tabFils);
        else if (const TRef<CNoeudCondition> pclFils = pclConstruitNoeud(stOperande, bSousUnOu))
            tabFils.push_back(pclFils);
}

TRef<CCondSel> CConstructionRequete::pclConstruitFeuille(const stNoeudSQL& stFeuille, bool bSousUnOu)
{
    if (stFeuille.eGenre == eNoeudSQL::Non)
        Signale(eActionRA::OperateurNot, stFeuille.sTexte);
    else if (!bEstCondition(stFeuille.eGenre))
        Signale(eActionRA::OperateurInvalide, sAvecSaClause(stFeuille));
    else if (bEstJointure(stFeuille))
        AjouteJointureWhere(stFeuille, bSousUnOu);
    else
        return pclConstruitCondition(stFeuille);
    return nullptr;
}

TRef<CCondSel> CConstructionRequete::pclConstruitCondition(const stNoeudSQL& stFeuille)
{
    const auto tabLues = std::span(stFeuille.tabOperandes).subspan(1);
    const bool bLike = stFeuille.eGenre == eNoeudSQL::Like;
    const bool bHaving = m_eClause == eTypeCondition::Having;
    const eFormeDate eForme = bEstComparaison(stFeuille.eGenre) ? eGetFormeValeur(tabLues.front()) : eFormeDate::Aucune;

    const int nConstatsAvant = m_clConstats.nGetNbAction();
    const TListe<CValSel> tabDroite = tabValeurs(stFeuille, eForme);
    const TRef<CRubrique> pclOperande = bHaving ? pclOperandeHaving(stFeuille) : pclOperandeWhere(stFeuille, eForme);

    const auto bFidele = [&](const stNoeudSQL& stValeur)
    { return bLike || bGardeSonSens(stValeur, stFeuille.tabOperandes.front(), *pclOperande); };
    if (!pclOperande || tabDroite.empty() || (bHaving && bEstPartieDeDate(eForme)) ||
        !std::all_of(tabLues.begin(), tabLues.end(), bFidele))
    {
        RefuseSaufMotifDonne(nConstatsAvant, eActionRA::ConditionMalFormee, stFeuille.sTexte);
        return nullptr;
    }

    const eOperateur eOp = bLike ? CWrapperSQLAnalyse::nGetOperateurLike(stFeuille)
                                 : CWrapperSQLAnalyse::nGetOperateurComparaison(stFeuille);
    if (bHaving)
        return pclCreeConditionGroupe(*pclOperande, eOp, tabDroite.pclGet(0), tabDroite.pclGet(1));
    return pclCreeCondSel(pclOperande, eOp, tabDroite.pclGet(0), tabDroite.pclGet(1));
}

// The one value of a condition, or the two of a BETWEEN. None when one of them cannot be built.
TListe<CValSel> CConstructionRequete::tabValeurs(const stNoeudSQL& stFeuille, eFormeDate eForme)
{
    const auto tabSeule = [](CValSel* pclSeule)
    {
        TListe<CValSel> tabUne;
        tabUne.push_back(TRef(pclSeule));
        return tabUne;
    };
    if (eForme != eFormeDate::Aucune)
        return tabSeule(pclCreeValeur(eForme));
    if (stFeuille.eGenre == eNoeudSQL::Like)
        return tabSeule(pclMotif(stFeuille));
    if (stFeuille.eGenre == eNoeudSQL::EstNul)
        return tabSeule(clCree<CValSelNULL>());

    TListe<CValSel> tabLues;
    for (const stNoeudSQL& stValeur : std::span(stFeuille.tabOperandes).subspan(1))
    {
        tabLues.push_back(pclValeur(stValeur));
        if (!tabLues.back())
            return {};
    }
    if (stFeuille.eGenre != eNoeudSQL::Dans || tabLues.empty())
        return tabLues;

    const TRef<CListeValParamIN> pclListe = clCree<CListeValParamIN>();
    for (const TRef<CValSel>& pclElement : tabLues)
        pclListe->pclSetValeur(pclElement);
    return tabSeule(pclListe);
}

// A parameter, a number or a text.
TRef<CValSel> CConstructionRequete::pclValeur(const stNoeudSQL& stValeur)
{
    if (stValeur.eGenre == eNoeudSQL::Parametre)
        return TRef(pclParametre(stValeur.sValeur));
    if (stValeur.eGenre != eNoeudSQL::Constante || stValeur.eConstante == eConstanteSQL::Nulle ||
        stValeur.eConstante == eConstanteSQL::Binaire)
        return nullptr;
    return clCree<CValeur>(stValeur.sValeur);
}

// Without the "%" that its operator stands for.
TRef<CValSel> CConstructionRequete::pclMotif(const stNoeudSQL& stLike)
{
    if (stLike.tabOperandes[1].eGenre == eNoeudSQL::Parametre)
        return TRef(pclParametre(stLike.tabOperandes[1].sValeur));

    TextView sMotif = stLike.stMotif.sTexte;
    if (stLike.stMotif.bCommencePar || stLike.stMotif.bContient)
        sMotif.remove_suffix(1);
    if (stLike.stMotif.bFinitPar || stLike.stMotif.bContient)
        sMotif.remove_prefix(1);
    return clCree<CValeur>(sMotif);
}

TRef<CRubrique> CConstructionRequete::pclOperandeWhere(const stNoeudSQL& stFeuille, eFormeDate eForme)
{
    const stNoeudSQL* pstOperande = &stFeuille.tabOperandes.front();
    if (bEstPartieDeDate(eForme) && eGetFormeOperande(*pstOperande) == eForme)
        pstOperande = &pstOperande->tabOperandes.front();
    else if (eForme != eFormeDate::Aucune && (bEstPartieDeDate(eForme) || pstOperande->eGenre != eNoeudSQL::Colonne))
        return nullptr;

    if (pstOperande->stColonne.bExterne)
        return nullptr;
    if (!pstOperande->stColonne.sAlias.empty())
        return TRef(pclResultatNomme(pstOperande->stColonne.sAlias));
    return pclPrefereResultat(pclRubrique(*pstOperande), stFeuille);
}

TRef<CRubrique> CConstructionRequete::pclOperandeHaving(const stNoeudSQL& stFeuille)
{
    const stNoeudSQL& stOperande = stFeuille.tabOperandes.front();
    if (bEstAgregat(stOperande.eGenre))
    {
        const TRef<CRubrique> pclCalculee = pclAgregat(stOperande);
        if (!pclCalculee)
            Signale(eActionRA::AgregatIncorrect, stFeuille.sTexte);
        return pclPrefereResultat(pclCalculee, stFeuille);
    }
    if (stOperande.eGenre != eNoeudSQL::Colonne)
        return nullptr;

    const CTString& sAlias = stOperande.stColonne.sAlias;
    CRubAlias* pclResultat = sAlias.empty() ? nullptr : pclResultatNomme(sAlias);
    if (sAlias.empty() || (pclResultat && pclResultat->nGetNature() != eNatureRubrique::Agregat))
    {
        Signale(eActionRA::HavingSansAgregat, stFeuille.sTexte);
        return nullptr;
    }
    return TRef(pclResultat);
}

// Result items are only ever added: those added since the last call are indexed first. Equal hashes are told apart
// by bMemeCalcul.
std::span<const std::pair<std::size_t, std::size_t>> CConstructionRequete::tabResultatsDuCalcul(std::size_t nEmpreinte)
{
    if (m_nResultatsIndexes < m_tabResultats.size())
    {
        for (; m_nResultatsIndexes < m_tabResultats.size(); ++m_nResultatsIndexes)
            if (const CRubAlias* pclResultat = m_tabResultats[m_nResultatsIndexes])
                m_tabCalculsResultats.emplace_back(nEmpreinteCalcul(*pclResultat->pclGetRubrique()),
                                                   m_nResultatsIndexes);
        std::ranges::sort(m_tabCalculsResultats);
    }
    const auto itDebut = std::ranges::lower_bound(m_tabCalculsResultats, std::pair(nEmpreinte, std::size_t(0)));
    const auto itFin = std::find_if(itDebut, m_tabCalculsResultats.end(),
                                    [&](const auto& stPlace) { return stPlace.first != nEmpreinte; });
    return {itDebut, itFin};
}

// When a result item is that very item, the user chooses which of the two the condition bears on.
TRef<CRubrique> CConstructionRequete::pclPrefereResultat(CRubrique* pclOperande, const stNoeudSQL& stFeuille)
{
    CRubAlias* pclResultat = pclOperande ? pclResultatDuCalcul(*pclOperande) : nullptr;
    if (!pclResultat)
        return TRef(pclOperande);

    const eActionRA eCode =
        m_eClause == eTypeCondition::Having ? eActionRA::RubriqueOuAliasHaving : eActionRA::RubriqueOuAliasWhere;
    Signale(eCode, stFeuille.sTexte, pclResultat->sGetNom(), m_nFeuille);
    const CActionRA* pclChoix = m_clChoix.pclSelectionneCode(eCode, m_nFeuille);
    return TRef(pclChoix && pclChoix->eGetOption() == eOptionRA::UtiliserRubrique ? pclOperande : pclResultat);
}

// The first result item, by place, that shows that calculation.
CRubAlias* CConstructionRequete::pclResultatDuCalcul(CRubrique& clOperande)
{
    // A column is found as the very item: the few result items of most queries are read through for it.
    if (pclColonne(clOperande) && m_tabResultats.size() <= nResultatsSansIndex)
    {
        const auto bLeMontre = [&](const CRubAlias* pclResultat)
        { return pclResultat && pclResultat->pclGetRubrique() == &clOperande; };
        const int nPlace = m_tabResultats.nChercheSi(bLeMontre);
        return nPlace < 0 ? nullptr : m_tabResultats[nPlace];
    }

    const CTString sOperande = pclColonne(clOperande) ? CTString() : sCalcul(clOperande);
    for (const auto& [nHash, nPlace] : tabResultatsDuCalcul(nEmpreinteCalcul(clOperande, sOperande)))
    {
        CRubAlias* pclResultat = m_tabResultats[nPlace];
        if (!bMemeCalcul(*pclResultat->pclGetRubrique(), clOperande, sOperande))
            continue;
        // A condition writes a full-text result by its name, which a column of that name would take over.
        const auto bPorteCeNom = [&](const CFicSrc* pclFichier)
        { return piChercheRubrique(&m_iAnalyse, pclFichier->sGetNom(), pclResultat->sGetNom()) != nullptr; };
        if (clOperande.nGetType() == eGenreRubrique::FullText && m_tabFichiers.nChercheSi(bPorteCeNom) >= 0)
            continue;
        return pclResultat;
    }
    return nullptr;
}

// The model keeps a constant as a text, and quotes it or not by the type of its item. When that is not how it was
// typed, the meaning only stays if the database converts it back: a stored column does so to what it is compared with.
bool CConstructionRequete::bGardeSonSens(const stNoeudSQL& stConstante, const stNoeudSQL& stOperande,
                                         CRubrique& clOperande)
{
    if (stConstante.eGenre != eNoeudSQL::Constante || stConstante.eConstante == eConstanteSQL::Nulle)
        return true;

    // A plain constant is written bare when it could stand so and its item's rule does not quote it. The rule
    // follows the analysis that the SQL is written with: that of the query's project and path, which stay.
    if (!m_piAnalyseEcriture)
        m_piAnalyseEcriture = piGetAnalyseRequete(&m_clRequete);
    const bool bNue = CValeur::bTexteSelonRegleQuotes(stConstante.sValeur) &&
                      !stGetRegleQuotes(m_piAnalyseEcriture, &m_clRequete, &clOperande).bPour(stConstante.sValeur);
    if (bNue != (stConstante.eConstante == eConstanteSQL::Texte))
        return true;

    const TRef<IFichierGenerique> piFichier =
        m_iAnalyse.piGetAnalyse()->piGetFichierParNom(stOperande.stColonne.sFichier);
    const std::optional<CInfoType> stType = bGetInfoTypeRubrique(stOperande.eType);
    if (!piFichier || piFichier->nGetTypeFichier() != eGenreFichier::Normal || !stType ||
        bEstTypeTemporel(stType->eType))
        return false;
    return (stType->bEstNumerique() && os::parseDouble(stConstante.sValeur)) ||
           (stType->bA(CInfoType::dwTexte) && stConstante.eConstante == eConstanteSQL::Entier);
}
