/*
 * Declares a family of nodes for arithmetic, unary minus, constants and function calls.
 * CRubOperateur fixes how a node is written and copied; a concrete class supplies its text, type,
 * comparison and snapshot. A single child sits in m_pclRubrique and a list of operands in
 * m_tabOperandes, both inherited, so one copying routine serves all the classes. Operation and
 * function codes select rows in the tables of the implementation, hence their numbers must stay
 * stable.
 */
#pragma once

// The expression trees of older streams. Nothing builds new ones: a CRubCalculeEx has taken their place.

#include "model/rubriques/rubrique.h"

#include <functional>

// Writes the same text in SQL and for display, but for the way it names its operands.
class CRubOperateur : public CRubrique
{
public:
    bool operator==(const CRubOperateur&) const = default;
    // Final, like GetNomAffiche: a subclass shapes its text in sGetTexte alone, so the two outputs
    // cannot drift apart.
    CTString GetSQL(CContexteGenerationSQL& clContexte) const final;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const final;
    CTString GetLibelle(IGlobalAnalyse* /*piAnalyse*/) const final { return {}; }

protected:
    using CRubrique::CRubrique;
    using TexteOperande = std::function<CTString(const CRubrique&)>;

    // An implementation has to write its operands through sOperande; calling GetSQL or
    // GetNomAffiche on them directly would break one of the two outputs.
    virtual CTString sGetTexte(const TexteOperande& sOperande) const = 0;

    // A copy of clSource, which is this object, over copies of the items below it.
    template <class T>
    TRef<CRubrique> pclDupliqueArbre(const T& clSource) const
    {
        // The new node starts with references to the children of the original, so both child
        // fields are then replaced by copies. Without this a change in one tree would show in the
        // other. T must be the exact class, or the copy would be cut down to a base.
        const TRef<CRubOperateur> pclCopie = clCree<T>(clSource);
        pclCopie->m_pclRubrique = pclDupliqueFils();
        pclCopie->m_tabOperandes = tabDupliqueOperandes();
        return pclCopie;
    }
};

enum class eOperationBinaire
{
    // The values are row numbers in tabOperationsBinaires.
    Addition = 0,
    Soustraction = 1,
    Multiplication = 2,
    Division = 3,
};

class CRubOpBin : public CRubOperateur
{
public:
    bool operator==(const CRubOpBin&) const = default;
    // Neither operand is null.
    CRubOpBin(eOperationBinaire eOperation, CRubrique* pclGauche, CRubrique* pclDroite);

    eOperationBinaire eGetOperation() const { return m_eOperation; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::OpBin; }
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override { return pclDupliqueArbre(*this); }
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString sGetTexte(const TexteOperande& sOperande) const override;
    bool bEntreParentheses(const CRubrique& clOperande, eCote eCoteOperande) const;

    eOperationBinaire m_eOperation;
};

// Unary minus. Its code is only kept and compared.
class CRubOpUn : public CRubOperateur
{
public:
    bool operator==(const CRubOpUn&) const = default;
    // The operand goes to m_pclRubrique and may be null; the text is then empty.
    CRubOpUn(int nCode, CRubrique* pclOperande) : CRubOperateur(pclOperande), m_nCode(nCode) {}

    int nGetCode() const { return m_nCode; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::OpUn; }
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override { return pclDupliqueArbre(*this); }
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString sGetTexte(const TexteOperande& sOperande) const override;

    int m_nCode;
};

// A numeric leaf: it has no operands, and its text is chosen so that a finite value reads back
// exactly.
class CRubNConst : public CRubOperateur
{
public:
    bool operator==(const CRubNConst&) const = default;
    explicit CRubNConst(double dValeur) : m_dValeur(dValeur) {}

    double dGetValeur() const { return m_dValeur; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::NConst; }
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override { return pclDupliqueArbre(*this); }
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString sGetTexte(const TexteOperande& sOperande) const override;

    double m_dValeur;
};

class CRubStrConst : public CRubOperateur
{
public:
    bool operator==(const CRubStrConst&) const = default;
    explicit CRubStrConst(TextView sValeur) : m_sValeur(sValeur) {}

    const CTString& sGetValeur() const { return m_sValeur; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::StrConst; }
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override { return pclDupliqueArbre(*this); }
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString sGetTexte(const TexteOperande& sOperande) const override;

    // Kept as given; sLitteralSQL makes the literal when the text is written.
    CTString m_sValeur;
};

// Which string function, and its arguments besides the string itself.
struct stAppelChaine
{
    // Row in tabFonctionsChaine: 0 is LEFT, 12 is PATINDEX.
    int nFonction = 0;
    // Written by LTRIM, RTRIM, INSTR and PATINDEX; the other patterns have no place for it.
    CTString sCaracteres;
    // Fills %3 in a pattern, such as the length for LEFT or the start for MID; nSecond fills %4.
    int nPremier = -1;
    int nSecond = -1;

    // CRubOpStr::bEgal relies on this, so values that the pattern ignores count too: two UPPER
    // calls with different nPremier are unequal although their text is the same.
    bool operator==(const stAppelChaine&) const = default;
};

// LEFT, UPPER, INSTR and so on, applied to the child, which may be null.
class CRubOpStr : public CRubOperateur
{
public:
    bool operator==(const CRubOpStr&) const = default;
    CRubOpStr(stAppelChaine stAppel, CRubrique* pclOperande) : CRubOperateur(pclOperande), m_stAppel(std::move(stAppel))
    {
    }

    const stAppelChaine& stGetAppel() const { return m_stAppel; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::OpStr; }
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override { return pclDupliqueArbre(*this); }
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString sGetTexte(const TexteOperande& sOperande) const override;

    stAppelChaine m_stAppel;
};

// SIN, ROUND and so on. The arguments beyond those that the function takes are dropped.
class CRubOpNumerique : public CRubOperateur
{
public:
    bool operator==(const CRubOpNumerique&) const = default;
    // The list ends up in m_tabOperandes; no argument kept there may be null, as sGetTexte
    // dereferences each one.
    CRubOpNumerique(int nFonction, TListe<CRubrique> tabArguments);

    int nGetFonction() const { return m_nFonction; }

    eGenreRubrique nGetType() const override { return eGenreRubrique::OpNumerique; }
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override { return pclDupliqueArbre(*this); }
    bool bEgal(const CRubrique* pclAutre) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString sGetTexte(const TexteOperande& sOperande) const override;

    // Row in tabFonctionsNumeriques, from 0 for PI to 16 for SIGN.
    int m_nFonction;
};
