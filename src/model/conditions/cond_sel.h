#pragma once

// The leaves of the WHERE and HAVING trees.

#include "model/conditions/noeud_condition.h"
#include "model/conditions/valeurs.h"
#include "model/rubriques/rubrique.h"

// A row condition: an item compared with one or two values, or with another item.
class CCondSel : public CNoeudCondition
{
public:
    bool operator==(const CCondSel&) const = default;
    CCondSel() = default;
    CCondSel(CRubrique* pclRubrique, eOperateur eOp, CValSel* pclValeur, CValSel* pclValeur2,
             CRubrique* pclDroite = nullptr);
    CCondSel(CRubrique* pclGauche, eOperateur eOp, CRubrique* pclDroite);

    virtual eTypeCondition nGetTypeCondition() const { return eTypeCondition::Where; }

    // Any of the four may be null.
    CRubrique* pclGetRubrique() const { return m_pclRubrique; }
    CRubrique* pclGetRubriqueDroite() const { return m_pclRubriqueDroite; }
    CValSel* pclGetValeur() const { return m_pclValeur; }
    CValSel* pclGetValeur2() const { return m_pclValeur2; }
    void SetRubrique(TRef<CRubrique> pclRubrique) { m_pclRubrique = std::move(pclRubrique); }
    void SetRubriqueDroite(TRef<CRubrique> pclRubrique) { m_pclRubriqueDroite = std::move(pclRubrique); }
    void SetValeur(TRef<CValSel> pclValeur) { m_pclValeur = std::move(pclValeur); }
    void SetValeur2(TRef<CValSel> pclValeur) { m_pclValeur2 = std::move(pclValeur); }

    eOperateur eGetComparaison() const { return m_eComparaison; }
    void SetComparaison(eOperateur eOp) { m_eComparaison = eOp; }

    // The number by which a piloting script names the condition.
    int nGetNumero() const { return m_nNumero; }
    void SetNumero(int nNumero) { m_nNumero = nNumero; }

    const CTString& GetCommentaire() const { return m_sCommentaire; }
    void SetCommentaire(TextView sCommentaire) { m_sCommentaire = sCommentaire; }

    // The left item's, then the right one's.
    void CollecteRubriquesType(CTTableauPtr<CRubrique>& tabRubriques, eGenreRubrique eGenre) const;
    CTTableauPtr<CRubAnalyse> tabRubriquesAnalyse() const;
    void AjouteNomsParametres(CHashNomLogique& clNoms) const;

    bool bUtiliseRubrique(const CRubrique* pclRubrique) const;
    bool bUtiliseFichier(const CFicSrc* pclFichier) const override;
    bool bUtiliseFichierNom(TextView sAliasOuNom) const;
    // As a value, in a list or, for a parameter, in an item.
    bool bUtiliseValeur(const CValSel* pclValeur) const;
    // On either side, and among the child and operands of either side.
    void RemplaceRubrique(const CRubrique* pclAncienne, CRubrique* pclNouvelle);

    // "A > B" is the same condition as "B < A". With bAvecValeur, parameters must have the same test value.
    virtual bool bMemeCondition(const CCondSel* pclAutre, bool bAvecValeur = true) const;

    // Takes every field of the other condition, sharing its items and values.
    virtual void Copie(const CCondSel& clAutre);
    // Of the same class, on the same items, without the comment.
    TRef<CCondSel> pclDuplique(bool bDupliqueValeurs) const;
    // With copies of the items and of the values, and the comment.
    TRef<CCondSel> pclDupliqueComplet() const;

    TextView GetSQLOperateur() const;
    // One value as this condition's operator wants it, quoted, between "%", in parentheses, at the end of the text.
    void AjouteSQLValeurLike(CTString& sSQL, const CValSel* pclValeur, CContexteGenerationSQL& clContexte,
                             int nTabulations) const;

    eOperateurNoeud nGetOperateur() const override { return eOperateurNoeud::Feuille; }
    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                   eTypeJointure eJointure) const override;
    void AjouteCommentaireSQL(CTString& sSQL, const CContexteGenerationSQL& clContexte,
                              int nTabulations) const override;
    CTString GetTexteEtOu(const IAccesConditionFeuille& clFeuilles, int nDecalage = 0) const override;
    CTString GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions = {}) const override;
    void Memorise(CInstantane& clInstantane) override;

protected:
    virtual TRef<CCondSel> pclCreeVide() const { return clCree<CCondSel>(); }
    stRegleQuotes stGetRegle(CRequete* pclRequete) const;
    // Whether the item's type decides how the constants are written.
    virtual bool bRegleDeLaRubrique() const { return true; }

    // The left side in its date form, then the operator and the values.
    void AjouteSQLComparaison(CTString& sSQL, CTString sGauche, bool bMarque, CContexteGenerationSQL& clContexte,
                              int nTabulations) const;
    // What follows the left side, already written.
    void AjouteSQLOperateurEtValeurs(CTString& sSQL, bool bMarque, CContexteGenerationSQL& clContexte,
                                     int nTabulations) const;
    CTString sDecritBornes(bool bEntreQuotes) const;
    CTString sAvecCommentaire(CTString sDescription, const stOptionsDescription& stOptions) const;
    static CTString GetSQLCote(CRubrique* pclRubrique, CContexteGenerationSQL& clContexte);
    // The same, added to the text.
    static void AjouteSQLCote(CTString& sSQL, CRubrique* pclRubrique, CContexteGenerationSQL& clContexte);
    void MemoriseOperandes(CInstantane& clInstantane);

private:
    bool bMemesCotes(const CCondSel& clAutre) const;
    CTString sDecritValeurs(CRequete* pclRequete) const;

    TRef<CRubrique> m_pclRubrique;
    eOperateur m_eComparaison = eOperateur::Egal;
    TRef<CValSel> m_pclValeur;
    TRef<CValSel> m_pclValeur2;
    TRef<CRubrique> m_pclRubriqueDroite;
    int m_nNumero = 0;
    CTString m_sCommentaire;
};

// The function that a group condition applies to its item.
struct stAgregatCondition
{
    eAgregat eFonction = eAgregat::Aucun;
    bool bDistinct = false;
    bool bCountEtoile = false;

    bool operator==(const stAgregatCondition&) const = default;
};

// A group condition. A COUNT(*) may have no item.
class CCondSelGroupe : public CCondSel
{
public:
    bool operator==(const CCondSelGroupe&) const = default;
    CCondSelGroupe() = default;
    CCondSelGroupe(CRubrique* pclRubrique, eOperateur eOp, const stAgregatCondition& stAgregat, CValSel* pclValeur,
                   CValSel* pclValeur2);

    const stAgregatCondition& stGetAgregat() const { return m_stAgregat; }
    void SetAgregat(const stAgregatCondition& stAgregat) { m_stAgregat = stAgregat; }
    eAgregat eGetAgregat() const { return m_stAgregat.eFonction; }

    eTypeCondition nGetTypeCondition() const override { return eTypeCondition::Having; }
    bool bMemeCondition(const CCondSel* pclAutre, bool bAvecValeur = true) const override;
    void Copie(const CCondSel& clAutre) override;
    void AjouteSQL(CTString& sSQL, CContexteGenerationSQL& clContexte, int nTabulations,
                   eTypeJointure eJointure) const override;
    CTString GetDescription(CRequete* pclRequete, const stOptionsDescription& stOptions = {}) const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    TRef<CCondSel> pclCreeVide() const override { return clCree<CCondSelGroupe>(); }
    bool bRegleDeLaRubrique() const override;
    CTString GetSQLAgregat(CContexteGenerationSQL& clContexte) const;
    CTString sDecritRubrique(CRequete* pclRequete) const;

    stAgregatCondition m_stAgregat;
};

// A value yet to be made: see pclCreeValSel.
struct stTexteValeur
{
    CTString sTexte;
    eGenreValeur eGenre = eGenreValeur::Constante;
};

TRef<CCondSel> pclCreeCondSel(CRubrique* pclRubrique, eOperateur eOp, CValSel* pclValeur,
                              CValSel* pclValeur2 = nullptr);
TRef<CCondSelGroupe> pclCreeCondSelGroupe(CRubrique* pclRubrique, eOperateur eOp, const stAgregatCondition& stAgregat,
                                          CValSel* pclValeur, CValSel* pclValeur2 = nullptr);

// With new values. IS NULL and IS NOT NULL get the NULL value whatever the text.
TRef<CCondSel> pclCreeCondSelValeurs(CRubrique* pclRubrique, eOperateur eOp, const stTexteValeur& stValeur,
                                     const std::optional<stTexteValeur>& stValeur2 = {});

// The first of the list that is the same condition as the model, or -1.
template <class Condition>
int nChercheMemeCondition(const TListe<Condition>& tabConditions, const CCondSel* pclModele)
{
    return tabConditions.nChercheSi([&](const Condition* pclCondition)
                                    { return pclCondition->bMemeCondition(pclModele); });
}
