#include "analysis/retro/construction.h"

#include "model/rubriques/rub_parametre.h"

#include <functional>

CActionRAListe CConstructionRequete::clConstruit(const stInstructionSQL& stInstruction)
{
    m_pstInstruction = &stInstruction;
    for (const TextView sClause : stInstruction.tabHorsArbre)
        Signale(eActionRA::OperateurInvalide, sClause);

    if (bEstSelect())
        ConstruitSelect();
    else
        ConstruitModification();
    m_clRequete.VideFichiersAjoutesSupprimes();
    if (bEstSelect() && !m_clConstats.bContientActionBloquante())
        VerifieJointuresStables();
    return std::move(m_clConstats);
}

void CConstructionRequete::Signale(eActionRA eCode, TextView sTexte1, TextView sTexte2, int nCle)
{
    m_clConstats.AjouteAction(eCode, sTexte1, sTexte2, nCle);
}

void CConstructionRequete::RefuseSaufMotifDonne(int nConstatsAvant, eActionRA eCode, TextView sTexte)
{
    const auto& tabConstats = m_clConstats.tabGetActions();
    if (std::none_of(tabConstats.begin() + nConstatsAvant, tabConstats.end(), std::mem_fn(&CActionRA::bEstBloquante)))
        Signale(eCode, sTexte);
}

void CConstructionRequete::ConstruitSelect()
{
    m_clRequete.SetType(eTypeRequete::Select);
    ConstruitLimite();
    ConstruitFrom();
    ConstruitResultats();
    ConstruitClause(m_pstInstruction->stWhere, eTypeCondition::Where);
    AssembleJointures();
    ConstruitGroupes();
    ConstruitClause(m_pstInstruction->stHaving, eTypeCondition::Having);
    ConstruitTris();
}

void CConstructionRequete::ConstruitLimite()
{
    const stLimiteSQL& stLue = m_pstInstruction->stLimite;
    stOptionsRequete& stOptions = m_clRequete.stGetOptions();
    stOptions.bDistinct = m_pstInstruction->bDistinct;
    stOptions.stLignes.eMode = CWrapperSQLAnalyse::nGetTypeLimite(stLue.eGenre);
    if (stOptions.stLignes.eMode == eModeLimite::Tous)
        return;

    if (stLue.bPourcentage)
        Signale(eActionRA::LimitePourcentage, os::toText(stLue.nNombre));
    stOptions.stLignes.nDecalage = std::max(stLue.nDecalage, 0);
    stOptions.stLignes.nNombre = stLue.nNombre - stOptions.stLignes.nDecalage;
}

void CConstructionRequete::ConstruitResultats()
{
    const auto& tabLus = m_pstInstruction->tabResultats;
    m_tabResultats.reserve(tabLus.size());
    for (const stResultatSQL& stResultat : tabLus)
        AjouteResultat(stResultat);
    if (m_tabResultats.empty())
        Signale(eActionRA::AucunResultat);
}

// The names that the text gives its columns are those that a program reads: each is kept as it is written, the model
// bracketing it where it must, or the rebuild is refused. Only an expression that the text leaves unnamed gets a name
// made.
void CConstructionRequete::AjouteResultat(const stResultatSQL& stResultat)
{
    const stNoeudSQL& stExpression = stResultat.stExpression;
    const auto sDesignation = [](const stNoeudSQL& stNoeud)
    { return stNoeud.eGenre == eNoeudSQL::Colonne ? TextView(stNoeud.stColonne.sRubrique) : stNoeud.sTexte; };
    // A column that the text leaves unnamed is called by its own name, as the database calls it, unless another
    // column has that name too: the database then names both alike, and a program that reads them by name finds
    // the first only. A bare name that the analysis does not hold is a column too, but the model has no item for it:
    // the query stays in SQL code.
    const bool bNomColonne = !stResultat.bAlias && stExpression.eGenre == eNoeudSQL::Colonne &&
                             !bNomDonne(stResultat.sNom) && !bAliasDonne(stResultat.sNom);
    const bool bHorsAnalyse = !stResultat.bAlias && stExpression.eGenre == eNoeudSQL::Autre &&
                              stExpression.tabOperandes.empty() && stResultat.sNom != stExpression.sTexte;
    const bool bNomTexte = stResultat.bAlias || bNomColonne;
    const TextView sNomTexte = stResultat.bAlias ? TextView(stResultat.sAlias) : TextView(stResultat.sNom);
    // A column's own name was just found free.
    const bool bNomPris = stResultat.bAlias && bNomDonne(sNomTexte);
    if (bHorsAnalyse)
        Signale(eActionRA::RubriqueHorsAnalyse, stResultat.sNom);
    else if (!bNomTexte)
        Signale(eActionRA::AucunNomLogique, stExpression.stColonne.sRubrique);
    else if (bNomPris)
        Signale(eActionRA::NomLogiqueIncorrect, sNomTexte, sDesignation(stExpression));

    if (stExpression.eGenre == eNoeudSQL::Compte && !stExpression.tabOperandes.empty())
        Signale(eActionRA::CountExpression, sDesignation(stExpression.tabOperandes.front()));

    const int nConstatsAvant = m_clConstats.nGetNbAction();
    const TRef<CRubrique> pclExpression = pclRubrique(stExpression);
    if (!pclExpression)
    {
        RefuseSaufMotifDonne(nConstatsAvant, eActionRA::OperateurInvalide, stExpression.sTexte);
        m_clNomsSansResultat.emplace(bNomColonne ? TextView(stResultat.sNom) : TextView(stResultat.sAlias));
        return m_tabResultats.push_back(nullptr);
    }

    // A name that an alias gives is among those taken from the start.
    const bool bNomFait = !bNomTexte || bNomPris;
    const CTString sNomFait = bNomFait ? clNomsPris().GenereNomOuFormule(*pclExpression) : CTString();
    if (bNomFait)
        clNomsPris().AjouteAbsent(sNomFait);
    const TRef<CRubAlias> pclResultat = pclCreeRubAlias(pclExpression, bNomFait ? TextView(sNomFait) : sNomTexte);
    m_clRequete.bAjouteRubriqueResultat(pclResultat);
    m_tabResultats.push_back(pclResultat);
}

bool CConstructionRequete::bAliasDonne(TextView sNom) const
{
    return std::any_of(m_pstInstruction->tabResultats.begin(), m_pstInstruction->tabResultats.end(),
                       [sNom](const stResultatSQL& stResultat)
                       { return stResultat.bAlias && bMemeNom(stResultat.sAlias, sNom); });
}

bool CConstructionRequete::bNomDonne(TextView sNom) const
{
    return m_clRequete.pclChercheRubriqueResultat(sNom) ||
           (!m_clNomsSansResultat.empty() && m_clNomsSansResultat.contains(sNom));
}

// A name made leaves those that the text gives to the others, or that their columns have, before or after it, whether
// they could be built or not.
CHashNomRubrique& CConstructionRequete::clNomsPris()
{
    if (!m_clNomsPris)
    {
        m_clNomsPris.emplace(m_clRequete);
        for (const stResultatSQL& stResultat : m_pstInstruction->tabResultats)
            if (stResultat.bAlias && !stResultat.sAlias.empty())
                m_clNomsPris->bAjoute(stResultat.sAlias);
            else if (!stResultat.bAlias && stResultat.stExpression.eGenre == eNoeudSQL::Colonne)
                m_clNomsPris->bAjoute(stResultat.sNom);
    }
    return *m_clNomsPris;
}

void CConstructionRequete::ConstruitGroupes()
{
    CTTableauPtr<CRubAlias> tabGroupes;
    for (const stGroupeSQL& stGroupe : m_pstInstruction->tabGroupes)
    {
        const stNoeudSQL& stCle = stGroupe.stExpression;
        const bool bColonne = stCle.eGenre == eNoeudSQL::Colonne;
        if (stGroupe.nPosition < 0)
            Signale(eActionRA::GroupeInconnu, bColonne ? TextView(stCle.stColonne.sRubrique) : stCle.sTexte,
                    stCle.stColonne.sFichier);
        // The model writes the expression itself there, and a number would then designate another column.
        else if (m_pstInstruction->tabResultats[stGroupe.nPosition].stExpression.eConstante == eConstanteSQL::Entier)
            Signale(eActionRA::OperateurInvalide, u"GROUP BY " + CTString(stCle.sTexte));
        else if (CRubAlias* pclResultat = m_tabResultats[stGroupe.nPosition];
                 pclResultat && tabGroupes.bAjouteUnique(pclResultat))
            m_clRequete.pclAjouteRubriqueGroupe(pclCreeRubGroupe(pclResultat));
    }

    const auto bEstAgregat = [](const CRubAlias* pclResultat)
    { return pclResultat && pclResultat->nGetNature() == eNatureRubrique::Agregat; };
    if (m_pstInstruction->tabGroupes.empty() && m_tabResultats.nChercheSi(bEstAgregat) < 0)
        return;
    for (CRubAlias* pclResultat : m_tabResultats)
        if (pclResultat && !bEstAgregat(pclResultat) && !tabGroupes.contains(pclResultat))
            Signale(eActionRA::GroupeManquant, pclResultat->sGetNom());
}

void CConstructionRequete::ConstruitTris()
{
    for (const stTriSQL& stTri : m_pstInstruction->tabTris)
    {
        const eSensTri eSens = stTri.bDecroissant ? eSensTri::Decroissant : eSensTri::Croissant;
        if (stTri.stExpression.eGenre == eNoeudSQL::Parametre)
            AjouteTriParametre(stTri.stExpression, eSens);
        // Named with its clause: alone, a column would read as the operator that is refused.
        else if (stTri.nPosition < 0)
            Signale(eActionRA::OperateurInvalide,
                    u"ORDER BY " + CTString(stTri.stExpression.sTexte) + (stTri.bDecroissant ? u" DESC" : u""));
        // A second sort on the same column has no effect.
        else if (CRubAlias* pclResultat = m_tabResultats[stTri.nPosition];
                 pclResultat && !m_clRequete.pclChercheRubriqueTri(pclResultat->sGetNom()))
            m_clRequete.AjouteRubriqueTri(pclCreeRubTri(pclResultat, eSens));
    }
}

void CConstructionRequete::AjouteTriParametre(const stNoeudSQL& stParametre, eSensTri eSens)
{
    if (m_clParametresTris.contains(stParametre.sValeur))
        return Signale(eActionRA::TriDejaDefini, stParametre.sTexte);

    CParam* pclValeurTri = pclParametre(stParametre.sValeur, eRoleParametre::Tri);
    pclValeurTri->SetOption(CParam::dwOptionRubrique);
    const TRef<CRubParametre> pclTriee = clCree<CRubParametre>(pclValeurTri);
    m_clRequete.AjouteRubParametre(pclTriee);
    m_clRequete.AjouteRubriqueTri(pclCreeRubTri(pclTriee, eSens));
}

void CConstructionRequete::ConstruitModification()
{
    const eInstructionSQL eGenre = m_pstInstruction->eGenre;
    m_clRequete.SetType(eGenre == eInstructionSQL::Insert   ? eTypeRequete::Insert
                        : eGenre == eInstructionSQL::Update ? eTypeRequete::Update
                                                            : eTypeRequete::Delete);

    const CTString sCible = m_pstInstruction->tabFrom.front().sNom;
    m_sFichierReference = sCible;
    for (const IInfoFrom& stEntree : m_pstInstruction->tabFrom)
    {
        if (stEntree.pclSousRequete)
            Signale(eActionRA::SousRequeteFrom);
        if (&stEntree != &m_pstInstruction->tabFrom.front())
        {
            Signale(eActionRA::PlusieursFichiers, sCible, stEntree.sNom);
            m_sFichierReference.clear();
        }
    }
    // Without its alias: the model writes none for a modification.
    m_clRequete.pclAjouteFichierSource(sCible);

    for (const auto& [stColonne, stValeur] : m_pstInstruction->tabAffectations)
    {
        if (!stColonne || !stValeur)
        {
            Signale(eActionRA::AffectationInvalide, {}, stValeur ? stValeur->sTexte : stColonne->stColonne.sRubrique);
            break;
        }
        AjouteAffectation(*stColonne, *stValeur);
    }
    if (eGenre != eInstructionSQL::Delete && m_pstInstruction->tabAffectations.empty())
        Signale(eActionRA::RienAModifier);
    ConstruitClause(m_pstInstruction->stWhere, eTypeCondition::Where);
}

void CConstructionRequete::AjouteAffectation(const stNoeudSQL& stColonne, const stNoeudSQL& stValeur)
{
    const TRef<CRubAnalyse> pclCible = stColonne.eGenre == eNoeudSQL::Colonne ? pclRubriqueAnalyse(stColonne) : nullptr;

    TRef<CValSel> pclAffectee;
    if (stValeur.eGenre == eNoeudSQL::Constante && stValeur.eConstante == eConstanteSQL::Nulle)
        pclAffectee = clCree<CValSelNULL>();
    else if (stValeur.eGenre == eNoeudSQL::Constante || stValeur.eGenre == eNoeudSQL::Parametre)
        pclAffectee = pclValeur(stValeur);

    if (pclCible && pclAffectee && bGardeSonSens(stValeur, stColonne, *pclCible))
        m_clRequete.AjouteInsertRubrique(clCree<CInsertRubrique>(pclCible, pclAffectee));
    else
        Signale(eActionRA::AffectationInvalide, {}, stValeur.sTexte);
}
