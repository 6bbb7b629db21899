#pragma once

// model/conditions holds the WHERE, HAVING and ON trees: comparisons joined by AND and OR, and their values.
// The owner of a tree also lists its leaves; a leaf's number in "1 ET (2 OU 3)" is its place in that list.

#include "lib/chaine.h"
#include "model/codes.h"
#include "model/objet_modele.h"

class CCondSel;
class CContexteGenerationSQL;
class CFicSrc;
class CNoeudCondition;
class CRequete;

// The list of leaves behind a tree: the query has those of WHERE and HAVING, a join those of its ON.
class IAccesConditionFeuille
{
public:
    // It holds nothing: the objects that offer it compare by their own fields.
    bool operator==(const IAccesConditionFeuille&) const = default;

    // By identity; -1 when absent.
    virtual int nGetIndiceFeuille(const CNoeudCondition* pclFeuille, eTypeCondition eType) const = 0;
    // The first leaf that is the same condition as the model, or -1.
    virtual int nChercheFeuille(const CCondSel* pclModele, eTypeCondition eType) const = 0;
    virtual CCondSel* pclGetFeuille(int nIndice, eTypeCondition eType) const = 0;
    virtual int nGetNbFeuille(eTypeCondition eType) const = 0;

protected:
    ~IAccesConditionFeuille() = default;
};

struct stOptionsDescription
{
    bool bSansCommentaire = false;
    eTypeJointure eJointure = eTypeJointure::Interne;  // which sides are marked "(+)"
};

// Where CConditionBase::CalculeDisposition put a node, in grid cells counted from 1.
struct stCellule
{
    int nColonne = 1;  // of its centre
    int nLigne = 1;
    int nLargeur = 1;  // of its whole subtree
    int nHauteur = 1;

    bool operator==(const stCellule&) const = default;
};

class CNoeudCondition : public CNoeudIdentifie
{
public:
    bool operator==(const CNoeudCondition&) const = default;
    virtual eOperateurNoeud nGetOperateur() const = 0;
    bool bEstFeuille() const { return nGetOperateur() == eOperateurNoeud::Feuille; }

    // Empty for a leaf.
    const TListe<CNoeudCondition>& tabGetFils() const { return m_tabFils; }

    // These look at this node, then at those below it, in order.
    bool bEnglobe(const CNoeudCondition* pclNoeud) const;
    CNoeudCondition* pclCherche(std::uint32_t dwIdentifiant);
    virtual bool bUtiliseFichier(const CFicSrc* pclFichier) const;

    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0,
                    eTypeJointure eJointure = eTypeJointure::Interne) const;
    // The same, at the end of the text.
    virtual void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                           eTypeJointure eJointure) const = 0;
    // The comment lines that go before its SQL.
    virtual void AjouteCommentaireSQL(CTString& sSQL, const CContexteGenerationSQL& clContexte, int nTabulations) const;
    // "1 ET ( 2 OU 3 )", each number raised by nDecalage.
    virtual CTString GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage = 0) const = 0;
    // In French.
    virtual CTString GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions = {}) const = 0;

    const stCellule& stGetCellule() const { return m_stCellule; }
    int nGetColonne() const { return m_stCellule.nColonne; }
    int nGetLigne() const { return m_stCellule.nLigne; }

protected:
    TListe<CNoeudCondition> m_tabFils;

private:
    friend class CDispositionConditions;

    stCellule m_stCellule;
};

// AND or OR over any number of nodes.
class CNoeudConditionOp : public CNoeudCondition
{
public:
    bool operator==(const CNoeudConditionOp&) const = default;
    explicit CNoeudConditionOp(eOperateurNoeud eOp = eOperateurNoeud::Et, TListe<CNoeudCondition> tabFils = {});

    eOperateurNoeud nGetOperateur() const override { return m_eOperateur; }
    void SetOperateur(eOperateurNoeud eOp) { m_eOperateur = eOp; }

    int nGetNbFils() const { return std::ssize(m_tabFils); }
    CNoeudCondition* pclGetFils(int nIndice) const { return m_tabFils.pclGet(nIndice); }
    int nGetIndiceFils(const CNoeudCondition* pclFils) const { return m_tabFils.nGetIndice(pclFils); }
    void AjouteFils(TRef<CNoeudCondition> pclFils, int nIndice = nEnFin)
    {
        m_tabFils.nInsere(std::move(pclFils), nIndice);
    }
    void SupprimeFils(int nIndice) { m_tabFils.bSupprime(nIndice); }
    void RetireFils(const CNoeudCondition* pclFils) { SupprimeFils(nGetIndiceFils(pclFils)); }
    void LibereFils() { m_tabFils.clear(); }

    // This node or one below it; null when pclNoeud is not below this node.
    CNoeudConditionOp* pclChercheParent(const CNoeudCondition* pclNoeud);

    // Merges into their parent the nodes that have its operator, at every depth.
    void Aplatit();

    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                   eTypeJointure eJointure) const override;
    CTString GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage = 0) const override;
    CTString GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions = {}) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    void VerseFilsAplatis(eOperateurNoeud eOperateur, TListe<CNoeudCondition>& tabAplatis);

    eOperateurNoeud m_eOperateur;
};
