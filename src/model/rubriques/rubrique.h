#pragma once

// model/rubriques holds the items: whatever a query selects, sorts, groups, compares or assigns.
// An item is a leaf (a column of the analysis, a parameter), a wrapper over one child (a result column, a sort,
// a group, an aggregate) or an expression over operands. One object may be used in several places at once.

#include "lib/chaine.h"
#include "model/codes.h"
#include "model/objet_modele.h"
#include "model/rubriques/types_rubrique.h"

class CContexteGenerationSQL;
class CFicSrc;
class CHashNomLogique;
class CParam;
class CRequete;
class CRubAnalyse;
class IGlobalAnalyse;

// The type of an item's values.
struct stInfoTypeRubrique
{
    int nTaille = 0;
    eQBTYPES eType{};
    int nTaille2 = 0;
    eTypeValeur eTypeLangage{};
};

class CRubrique : public CObjetModele
{
public:
    bool operator==(const CRubrique&) const = default;
    virtual eGenreRubrique nGetType() const = 0;

    // The child; null for the kinds that have none.
    virtual CRubrique* pclGetRubrique() const { return m_pclRubrique; }
    void SetRubrique(TRef<CRubrique> pclRubrique) { m_pclRubrique = std::move(pclRubrique); }

    // What an expression works on, or what a full-text search looks into.
    const TListe<CRubrique>& tabGetOperandes() const { return m_tabOperandes; }

    // Texts. With an analysis and a language other than 0, files and items go by their captions.
    virtual CTString GetSQL(CContexteGenerationSQL& clContexte) const = 0;
    // The same, at the end of the text.
    virtual void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte) const { sSQL += GetSQL(clContexte); }
    virtual CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const = 0;
    // In French. nProfondeur tells how many levels of result items go on to describe their child.
    virtual CTString GetDescription(IGlobalAnalyse* piAnalyse = nullptr, int nProfondeur = 0, int nLangue = 0) const;
    virtual CTString GetLibelle(IGlobalAnalyse* piAnalyse) const;

    // Nothing when the type cannot be known. Analyses the calculated items that still need it, in that query.
    virtual std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr);

    virtual TRef<CRubrique> pclDuplique() const = 0;
    virtual bool bEgal(const CRubrique* pclAutre) const;

    // This item and those below it, outermost first; an item used twice comes twice.
    void CollecteRubriquesType(CTTableauPtr<CRubrique>& tabRubriques, eGenreRubrique eGenre);
    CTTableauPtr<CRubAnalyse> tabRubriquesAnalyse();
    // The items, from this one down, that have pclRubrique as their child or among their operands.
    void CollecteParents(CTTableauPtr<CRubrique>& tabParents, const CRubrique* pclRubrique);
    bool bContientRubrique(const CRubrique* pclRubrique) const;
    // Among its own child and operands only. False when pclAncienne is none of them.
    bool bRemplaceRubrique(const CRubrique* pclAncienne, CRubrique* pclNouvelle);

    virtual void CollecteParametres(CTTableauPtr<CParam>& tabParametres) const;
    // Among its own parameters only. False when pclAncien is none of them.
    virtual bool bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau);
    // In this item and all those below it.
    void RemplaceParametrePartout(const CParam* pclAncien, CParam* pclNouveau);
    // Both leave out the parameter of a parameter item, which the query counts apart.
    bool bUtiliseParametre(const CParam* pclParametre) const;
    void AjouteNomsParametres(CHashNomLogique& clNoms) const;

    // COUNT(*) and an expression without operand depend on every file.
    bool bUtiliseFichier(const CFicSrc* pclFichier) const;
    bool bUtiliseFichierNom(TextView sAliasOuNom) const;

protected:
    CRubrique() = default;
    explicit CRubrique(CRubrique* pclRubrique) : m_pclRubrique(pclRubrique) {}

    // The parameters that the item itself uses, not those of the items below it.
    virtual CTTableauPtr<CParam> tabParametresPropres() const { return {}; }
    virtual bool bDependDeTousLesFichiers() const { return false; }

    TRef<CRubrique> pclDupliqueFils() const;
    TListe<CRubrique> tabDupliqueOperandes() const;
    bool bMemesOperandes(const CRubrique& clAutre) const;
    bool bMemeSQL(const CRubrique& clAutre) const;
    void MemoriseSousRubriques(CInstantane& clInstantane);

    TRef<CRubrique> m_pclRubrique;
    TListe<CRubrique> m_tabOperandes;

private:
    // Whether this item or one below it passes the test; stops at the first that does.
    template <class Predicat>
    bool bUneConvient(const Predicat& bConvient) const;
};

// True when both are null or both are equal.
bool bMemeRubrique(const CRubrique* pclA, const CRubrique* pclB);
