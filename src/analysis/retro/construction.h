#pragma once

#include "analysis/retro/actions.h"
#include "analysis/retro/wrapper_sql_analyse.h"
#include "model/global_analyse.h"
#include "model/noms/tables_noms.h"
#include "model/requete.h"

#include <optional>
#include <span>
#include <utility>
#include <vector>

// An equality between two files, from ON or from WHERE.
struct stEgalite
{
    TRef<CRubAnalyse> pclGauche;
    TRef<CRubAnalyse> pclDroite;
    eTypeJointure eType = eTypeJointure::Interne;
    TextView sTexte;
};

// Fills an empty query from a statement, and notes a finding for all that it changes or cannot carry over.
// It goes on after a blocking one, to report the others; the query is then of no use.
// What cannot be built is answered as null, and the caller that knows the clause notes the finding.
class CConstructionRequete
{
public:
    // clChoix holds the user's options, from an earlier run on the same statement.
    CConstructionRequete(CRequete& clRequete, IGlobalAnalyse& iAnalyse, const CActionRAListe& clChoix)
        : m_clRequete(clRequete), m_iAnalyse(iAnalyse), m_clChoix(clChoix)
    {
    }

    // Once only.
    CActionRAListe clConstruit(const stInstructionSQL& stInstruction);

private:
    enum class eRoleParametre
    {
        Condition,
        Tri,
    };

    void Signale(eActionRA eCode, TextView sTexte1 = {}, TextView sTexte2 = {}, int nCle = 0);
    // Unless one of the findings noted after the first nConstatsAvant is already the reason for the refusal.
    void RefuseSaufMotifDonne(int nConstatsAvant, eActionRA eCode, TextView sTexte);
    bool bEstSelect() const { return m_pstInstruction->eGenre == eInstructionSQL::Select; }

    // construction_requete.cpp: the clauses
    void ConstruitSelect();
    void ConstruitLimite();
    void ConstruitResultats();
    void AjouteResultat(const stResultatSQL& stResultat);
    // Given to a column before, whether it could be built or not.
    bool bAliasDonne(TextView sNom) const;  // by an alias of the text
    bool bNomDonne(TextView sNom) const;
    CHashNomRubrique& clNomsPris();
    void ConstruitGroupes();
    void ConstruitTris();
    void AjouteTriParametre(const stNoeudSQL& stParametre, eSensTri eSens);
    void ConstruitModification();
    void AjouteAffectation(const stNoeudSQL& stColonne, const stNoeudSQL& stValeur);

    // construction_jointures.cpp: FROM, and the joins wherever they are written
    void ConstruitFrom();
    void ConstruitJointuresFrom();
    TRef<CNoeudJointureBase> pclConstruitCote(const stCoteJointureSQL& stCote);
    TRef<CNoeudJointureBase> pclConstruitJointure(const stJointureSQL& stJointure);
    std::optional<stEgalite> stLitEgalite(const stNoeudSQL& stCondition);
    void AjouteJointureWhere(const stNoeudSQL& stCondition, bool bSousUnOu);
    void AssembleJointures();
    void VerifieJointuresStables();

    // construction_conditions.cpp: WHERE and HAVING
    void ConstruitClause(const std::optional<stNoeudSQL>& stRacine, eTypeCondition eClause);
    TRef<CNoeudCondition> pclConstruitNoeud(const stNoeudSQL& stNoeud, bool bSousUnOu);
    void VerseFils(const stNoeudSQL& stNoeud, bool bSousUnOu, TListe<CNoeudCondition>& tabFils);
    TRef<CCondSel> pclConstruitFeuille(const stNoeudSQL& stFeuille, bool bSousUnOu);
    TRef<CCondSel> pclConstruitCondition(const stNoeudSQL& stFeuille);
    CTString sAvecSaClause(const stNoeudSQL& stFeuille) const;
    TListe<CValSel> tabValeurs(const stNoeudSQL& stFeuille, eFormeDate eForme);
    TRef<CValSel> pclValeur(const stNoeudSQL& stValeur);
    TRef<CValSel> pclMotif(const stNoeudSQL& stLike);
    TRef<CRubrique> pclOperandeWhere(const stNoeudSQL& stFeuille, eFormeDate eForme);
    TRef<CRubrique> pclOperandeHaving(const stNoeudSQL& stFeuille);
    TRef<CRubrique> pclPrefereResultat(CRubrique* pclRubrique, const stNoeudSQL& stFeuille);
    CRubAlias* pclResultatDuCalcul(CRubrique& clOperande);
    std::span<const std::pair<std::size_t, std::size_t>> tabResultatsDuCalcul(std::size_t nEmpreinte);
    bool bGardeSonSens(const stNoeudSQL& stConstante, const stNoeudSQL& stOperande, CRubrique& clOperande);

    // construction_rubriques.cpp: items and parameters
    TRef<CRubrique> pclRubrique(const stNoeudSQL& stNoeud);
    TRef<CRubAnalyse> pclRubriqueAnalyse(const stNoeudSQL& stColonne);
    TRef<CRubrique> pclAgregat(const stNoeudSQL& stAgregat);
    TRef<CRubrique> pclCalcul(const stNoeudSQL& stNoeud);
    TRef<CRubrique> pclFullText(const stNoeudSQL& stRecherche);
    CRubAlias* pclResultatNomme(TextView sAlias) const;
    CParam* pclParametre(TextView sNom, eRoleParametre eRole = eRoleParametre::Condition);

    CRequete& m_clRequete;
    IGlobalAnalyse& m_iAnalyse;
    const CActionRAListe& m_clChoix;
    const stInstructionSQL* m_pstInstruction = nullptr;
    CActionRAListe m_clConstats;

    CTTableauPtr<CFicSrc> m_tabFichiers;     // by place in the statement's FROM
    CTTableauPtr<CRubAlias> m_tabResultats;  // by place in its SELECT; null where none could be built
    CEnsembleNoms m_clNomsSansResultat;      // those of the columns that could not be built
    // The names that the text gives its columns and the names of the result items, from the first item that needs a
    // name made, and kept in step after.
    std::optional<CHashNomRubrique> m_clNomsPris;
    // The hash of the calculation that each result item shows, with its place, in that order; of the first
    // m_nResultatsIndexes of them.
    std::vector<std::pair<std::size_t, std::size_t>> m_tabCalculsResultats;
    std::size_t m_nResultatsIndexes = 0;
    static constexpr std::size_t nResultatsSansIndex = 8;
    CEnsembleNoms m_clParametresConditions;
    CEnsembleNoms m_clParametresTris;
    CTString m_sFichierReference;              // the one file of a modification
    TRef<IGlobalAnalyse> m_piAnalyseEcriture;  // the one that the SQL of the query is written with, once asked

    bool m_bJointureExterneDansFrom = false;  // the tree then keeps the shape that FROM gives it
    CTTableau<stEgalite> m_tabEgalites;       // else it is made from these

    eTypeCondition m_eClause = eTypeCondition::Where;
    int m_nFeuille = 0;  // the rank of the condition being read, in its clause
};
