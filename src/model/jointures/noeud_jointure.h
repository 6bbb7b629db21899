#pragma once

// model/jointures holds the FROM clause as a binary tree: source files at the leaves,
// and at each inner node a kind of join with its own ON conditions.

#include "model/conditions/condition_base.h"
#include "model/fichier_source.h"
#include "model/jointures/cond_jointure.h"

class CNoeudJointureOperation;

enum class eGenreNoeudJointure
{
    Operation = 0,
    Operande = 1,
};

class CNoeudJointureBase : public CNoeudIdentifie
{
public:
    bool operator==(const CNoeudJointureBase&) const = default;
    virtual eGenreNoeudJointure nGetType() const = 0;

    // This node as an inner node; null for a leaf.
    virtual CNoeudJointureOperation* pclGetOperation() { return nullptr; }

    // As it stands in FROM, with JOIN keywords.
    virtual CTString GetSQL(CContexteGenerationSQL& clContexte, int nNiveau = 0) const = 0;

    // Same shape over the same files; with bAvecType, same kinds of join too.
    virtual bool bEgal(const CNoeudJointureBase* pclAutre, bool bAvecType) const = 0;

    // As a leaf; or else, with bDansConditions, in an ON tree.
    virtual bool bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions = false) const = 0;

    // The rest looks at this node, then at its left side, then at its right side.
    CTTableauPtr<CNoeudJointureBase> tabNoeuds();
    CTTableauPtr<CNoeudJointureOperation> tabOperations();
    // Shows Trouve each inner node in the same order, with no array made, until it answers true; whether it did.
    template <class Predicat>
    bool bChercheOperation(Predicat Trouve);
    // Appends the files that the array lacks.
    void CollecteFichiers(CTTableauPtr<CFicSrc>& tabFichiers);
    CNoeudJointureBase* pclChercheId(std::uint32_t dwIdentifiant);
    CNoeudJointureBase* pclChercheEgal(const CNoeudJointureBase* pclModele, bool bAvecType);
    // Strictly below this node.
    bool bContientNoeud(const CNoeudJointureBase* pclNoeud);
    // The deepest inner node above both files, or null.
    CNoeudJointureOperation* pclNoeudCommun(const CFicSrc* pclFichier1, const CFicSrc* pclFichier2);
    // No outer join.
    bool bToutesInternes();
    bool bUtiliseRubriqueAnalyse(TextView sFichier, TextView sRubrique);

    // The outermost leaves below; a leaf is both.
    CFicSrc* pclGetFichierGauche();
    CFicSrc* pclGetFichierDroite();
};

class CNoeudJointureOperande : public CNoeudJointureBase
{
public:
    bool operator==(const CNoeudJointureOperande&) const = default;
    explicit CNoeudJointureOperande(CFicSrc* pclFichier) : m_pclFichier(pclFichier) {}

    CFicSrc* pclGetFichier() const { return m_pclFichier; }
    void SetFichier(TRef<CFicSrc> pclFichier) { m_pclFichier = std::move(pclFichier); }

    eGenreNoeudJointure nGetType() const override { return eGenreNoeudJointure::Operande; }
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nNiveau = 0) const override;
    bool bEgal(const CNoeudJointureBase* pclAutre, bool bAvecType) const override;
    bool bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions = false) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    TRef<CFicSrc> m_pclFichier;
};

// Where a join condition is: its node, null when there is none, and its index there.
struct stPlaceCondJointure
{
    CNoeudJointureOperation* pclNoeud = nullptr;
    int nIndice = -1;
};

class CNoeudJointureOperation : public CNoeudJointureBase, public IAccesConditionFeuille
{
public:
    bool operator==(const CNoeudJointureOperation&) const = default;
    // Neither operand is null.
    CNoeudJointureOperation(CNoeudJointureBase* pclGauche, CNoeudJointureBase* pclDroite, eTypeJointure eType);

    CNoeudJointureBase* pclGetGauche() const { return m_pclGauche; }
    CNoeudJointureBase* pclGetDroite() const { return m_pclDroite; }
    void SetGauche(TRef<CNoeudJointureBase> pclNoeud) { m_pclGauche = std::move(pclNoeud); }
    void SetDroite(TRef<CNoeudJointureBase> pclNoeud) { m_pclDroite = std::move(pclNoeud); }
    void RemplaceFils(const CNoeudJointureBase* pclAncien, CNoeudJointureBase* pclNouveau);
    // The inner node, from this one down, one of whose operands has the shape of pclNoeud; or null.
    CNoeudJointureOperation* pclParent(const CNoeudJointureBase* pclNoeud);

    eTypeJointure eGetTypeJointure() const { return m_eType; }
    void SetTypeJointure(eTypeJointure eType) { m_eType = eType; }

    // The ON tree. Adding or removing a leaf below does not touch it, unless said otherwise.
    CConditionBase& clGetConditions() { return m_clConditions; }
    const CConditionBase& clGetConditions() const { return m_clConditions; }

    // This node's ON leaves. Searches compare with bMemeCondition and answer -1 when they find nothing.
    const TListe<CCondJointure>& tabGetCondJointures() const { return m_tabFeuilles; }
    int nGetNbCondJointures() const { return std::ssize(m_tabFeuilles); }
    CCondJointure* pclGetCondJointure(int nIndice) const { return m_tabFeuilles.pclGet(nIndice); }
    int nChercheCondJointure(const CCondSel* pclModele) const;
    int nAjouteCondJointure(TRef<CCondJointure> pclCondition, int nIndice = nEnFin)
    {
        return m_tabFeuilles.nInsere(pclCondition, nIndice);
    }
    bool bSupprimeCondJointure(int nIndice) { return m_tabFeuilles.bSupprime(nIndice); }
    // Out of the ON tree too.
    void RetireCondJointure(int nIndice);

    // The ON leaves of this node and of those below it.
    void CollecteCondJointures(CTTableauPtr<CCondJointure>& tabConditions);
    int nCompteCondJointures();
    stPlaceCondJointure stChercheNoeudCondJointure(const CCondSel* pclModele);
    bool bUtiliseRubriqueAnalyseCond(const CRubrique* pclRubrique);
    // Out of the ON trees too. False when no condition used the file.
    bool bSupprimeCondJointuresFichier(const CFicSrc* pclFichier);

    // The AND/OR expression of the ON tree as it was typed. It is not stored in the stream.
    const CTString& sGetExpressionEtOu() const { return m_sExpressionEtOu; }
    void SetExpressionEtOu(TextView sExpression, bool bNettoie = false);
    // Brings it in line with the tree, and answers it with each number raised by nDecalage.
    CTString NettoieEtOu(int nDecalage = 0);

    // A node can turn with an inner operand when its conditions leave one side of that operand alone.
    // The grandchild is the other side, which takes the operand's place; null when the node cannot turn.
    bool bPeutTournerGauche() const { return pclPetitFilsGauche() != nullptr; }
    bool bPeutTournerDroite() const { return pclPetitFilsDroit() != nullptr; }
    CNoeudJointureBase* pclPetitFilsGauche() const;
    CNoeudJointureBase* pclPetitFilsDroit() const;

    // The condition is written the other way round: its left item comes from the right operand.
    bool bEstInversee(const CCondSel& clCondition) const;

    // In French; with bAvecType, outer sides are marked "(+)".
    CTString GetDescriptionConditions(CRequete* pclRequete, bool bAvecType) const;
    // The conditions of this node and of those below it, as they stand in WHERE when FROM only lists the files, at the
    // end of the text.
    void AjouteConditionsWhere(CTString& sSQL, bool bAvecType, CContexteGenerationSQL& clContexte, int nNiveau);

    eGenreNoeudJointure nGetType() const override { return eGenreNoeudJointure::Operation; }
    CNoeudJointureOperation* pclGetOperation() override { return this; }
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nNiveau = 0) const override;
    bool bEgal(const CNoeudJointureBase* pclAutre, bool bAvecType) const override;
    bool bUtiliseFichier(const CFicSrc* pclFichier, bool bDansConditions = false) const override;
    void Memorise(CInstantane& clInstantane) override;

    int nGetIndiceFeuille(const CNoeudCondition* pclFeuille, eTypeCondition eType) const override;
    int nChercheFeuille(const CCondSel* pclModele, eTypeCondition eType) const override;
    CCondSel* pclGetFeuille(int nIndice, eTypeCondition eType) const override;
    int nGetNbFeuille(eTypeCondition eType) const override;

private:
    bool bCoteNonReference(const CNoeudJointureBase& clCote) const;
    CConditionBase clConditionsOrientees(eTypeJointure eMarques) const;
    TRef<CNoeudCondition> pclOriente(CNoeudCondition& clNoeud) const;
    void AjouteSQLConditionsPropres(CTString& sSQL, bool bAvecType, CContexteGenerationSQL& clContexte,
                                    int nNiveau) const;
    CNoeudJointureOperation* pclPivot(CNoeudJointureBase& clOperande) const;

    TRef<CNoeudJointureBase> m_pclGauche;
    TRef<CNoeudJointureBase> m_pclDroite;
    eTypeJointure m_eType;
    CConditionBase m_clConditions{eTypeCondition::Jointure};
    TListe<CCondJointure> m_tabFeuilles;
    CTString m_sExpressionEtOu;
};

template <class Predicat>
bool CNoeudJointureBase::bChercheOperation(Predicat Trouve)
{
    CNoeudJointureOperation* pclOperation = pclGetOperation();
    return pclOperation && (Trouve(*pclOperation) || pclOperation->pclGetGauche()->bChercheOperation(Trouve) ||
                            pclOperation->pclGetDroite()->bChercheOperation(Trouve));
}

// A join of two files on one condition, ready for CListeJointure::ConstruitArbre.
TRef<CNoeudJointureOperation> pclCreeJointure(CFicSrc* pclGauche, CFicSrc* pclDroite, eTypeJointure eType,
                                              CCondJointure* pclCondition);
