#pragma once

// The values that a condition compares with, an assignment writes, or a full-text item looks for.

#include "contract/type_rubrique.h"
#include "lib/chaine.h"
#include "model/codes.h"
#include "model/objet_modele.h"

class CRequete;

class CContexteGenerationSQL;
class CHashNomLogique;
struct stRegleQuotes;

class CValSel : public CObjetModele
{
public:
    bool operator==(const CValSel&) const = default;
    virtual eGenreValeur nGetType() const = 0;

    const CTString& GetCommentaire() const { return m_sCommentaire; }
    void SetCommentaire(TextView sCommentaire) { m_sCommentaire = sCommentaire; }

    // As the user sees it.
    virtual CTString GetTexte() const = 0;

    // Without the quotes around constants, which depend on the item: see GetSQLOperande.
    virtual CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const = 0;
    // As it stands in a statement.
    virtual CTString GetSQLOperande(CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                                    int nTabulations = 0) const;
    // The same, at the end of the text.
    virtual void AjouteSQLOperande(CTString& sSQL, CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                                   int nTabulations = 0) const;
    // Whether GetSQLOperande looks at the rule, which costs a search of the item's type.
    virtual bool bSelonRegleQuotes() const { return false; }
    virtual void EcritCommentaireSQL(CTString& sSQL, const CContexteGenerationSQL& clContexte, int nTabulations) const;
    // The part of the item that the value is to be compared with: its year for the current year.
    virtual CTString AppliqueFormeDate(CTString sRubrique) const { return sRubrique; }
    // Whether AppliqueFormeDate changes the item's text.
    virtual bool bAppliqueFormeDate() const { return false; }

    // With bAvecValeur, parameters must also have the same test value.
    virtual bool bEgal(const CValSel* pclAutre, bool bAvecValeur) const;
    // By identity: this value or, for a list, one of its elements.
    virtual bool bContientValeur(const CValSel* pclValeur) const { return pclValeur == this; }
    virtual void AjouteNomsParametres(CHashNomLogique& clNoms) const;

    virtual TRef<CValSel> pclDuplique() const = 0;
    TRef<CValSel> pclDupliqueAvecCommentaire() const;

private:
    CTString m_sCommentaire;
};

// A constant, or a part of the current date.
class CValeur : public CValSel
{
public:
    bool operator==(const CValeur&) const = default;
    explicit CValeur(TextView sTexte, eFormeDate eForme = eFormeDate::Aucune) : m_sTexte(sTexte), m_eForme(eForme) {}
    explicit CValeur(eFormeDate eForme);

    // As typed, whereas GetTexte words the date forms.
    const CTString& sGetValeur() const { return m_sTexte; }
    eFormeDate eGetForme() const { return m_eForme; }

    eGenreValeur nGetType() const override { return eGenreValeur::Constante; }
    CTString GetTexte() const override;
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const override;
    CTString GetSQLOperande(CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                            int nTabulations = 0) const override;
    void AjouteSQLOperande(CTString& sSQL, CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                           int nTabulations = 0) const override;
    bool bSelonRegleQuotes() const override;
    // The same for a constant of that text, without a date form.
    static bool bTexteSelonRegleQuotes(TextView sTexte);
    CTString AppliqueFormeDate(CTString sRubrique) const override;
    bool bAppliqueFormeDate() const override;
    bool bEgal(const CValSel* pclAutre, bool bAvecValeur) const override;
    TRef<CValSel> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    void AjouteSQL(CTString& sSQL) const;

    CTString m_sTexte;
    eFormeDate m_eForme;
};

// A parameter. The query's list and everything that uses the parameter hold the same object.
class CParam : public CValSel
{
public:
    bool operator==(const CParam&) const = default;
    static constexpr std::uint32_t dwOptionRubrique = 1;  // made by a parameter item

    explicit CParam(TextView sNom, TextView sValeur = {}, std::uint32_t dwOption = 0)
        : m_sNom(sNom), m_sValeur(sValeur), m_dwOption(dwOption)
    {
    }

    const CTString& sGetNom() const { return m_sNom; }
    void SetNom(TextView sNom) { m_sNom = sNom; }

    // The value given to it in tests, and whether it is given at all.
    const CTString& sGetValeur() const { return m_sValeur; }
    void SetValeur(TextView sValeur) { m_sValeur = sValeur; }
    bool bEstActif() const { return m_bActif; }
    void SetActif(bool bActif) { m_bActif = bActif; }

    std::uint32_t dwGetOption() const { return m_dwOption; }
    void SetOption(std::uint32_t dwOption) { m_dwOption = dwOption; }

    // Set while a sub-query needs the parameter. Neither stored, duplicated nor compared.
    bool bDeSousRequete() const { return m_bDeSousRequete; }
    void SetDeSousRequete(bool bUtilise) { m_bDeSousRequete = bUtilise; }

    eGenreValeur nGetType() const override { return eGenreValeur::Parametre; }
    CTString GetTexte() const override { return m_sNom; }
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const override;
    void EcritCommentaireSQL(CTString& sSQL, const CContexteGenerationSQL& clContexte, int nTabulations) const override;
    bool bEgal(const CValSel* pclAutre, bool bAvecValeur) const override;
    void AjouteNomsParametres(CHashNomLogique& clNoms) const override;
    TRef<CValSel> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTString m_sNom;
    CTString m_sValeur;
    std::uint32_t m_dwOption;
    bool m_bActif = true;
    bool m_bDeSousRequete = false;
};

// The rows of another query of the project, compared through ALL, ANY or IN.
class CSousRequete : public CValSel
{
public:
    bool operator==(const CSousRequete&) const = default;
    CSousRequete(eGenreValeur eGenre, TextView sNomRequete) : m_eGenre(eGenre), m_sNomRequete(sNomRequete) {}

    const CTString& sGetNomRequete() const { return m_sNomRequete; }
    void SetNomRequete(TextView sNom) { m_sNomRequete = sNom; }

    eGenreValeur nGetType() const override { return m_eGenre; }
    CTString GetTexte() const override;
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const override;
    bool bEgal(const CValSel* pclAutre, bool bAvecValeur) const override;
    TRef<CValSel> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    eGenreValeur m_eGenre;
    CTString m_sNomRequete;
};

// The list of constants of older streams. It has no text: a condition turns it into a CListeValParamIN.
class CListeIN : public CValSel
{
public:
    bool operator==(const CListeIN&) const = default;
    explicit CListeIN(CTStringArray tabTextes) : m_tabTextes(std::move(tabTextes)) {}

    const CTStringArray& tabGetTextes() const { return m_tabTextes; }

    eGenreValeur nGetType() const override { return eGenreValeur::ListeConstantes; }
    CTString GetTexte() const override { return {}; }
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const override;
    TRef<CValSel> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTStringArray m_tabTextes;
};

// The constants and parameters of an IN list.
class CListeValParamIN : public CValSel
{
public:
    bool operator==(const CListeValParamIN&) const = default;
    CListeValParamIN() = default;
    explicit CListeValParamIN(const CListeIN& clConstantes);

    const TListe<CValSel>& tabGetValeurs() const { return m_tabValeurs; }
    int nGetNbValeurs() const { return std::ssize(m_tabValeurs); }
    CValSel* pclGetValeur(int nIndice) const { return m_tabValeurs.pclGet(nIndice); }
    // Replaces an existing element; any other index appends. Answers the value.
    CValSel* pclSetValeur(CValSel* pclValeur, int nIndice = nEnFin);

    CTString GetTexteListe(bool bEntreQuotes) const;

    eGenreValeur nGetType() const override { return eGenreValeur::Liste; }
    CTString GetTexte() const override { return GetTexteListe(false); }
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const override;
    CTString GetSQLOperande(CContexteGenerationSQL& clContexte, const stRegleQuotes& stRegle,
                            int nTabulations = 0) const override;
    bool bSelonRegleQuotes() const override;
    bool bEgal(const CValSel* pclAutre, bool bAvecValeur) const override;
    bool bContientValeur(const CValSel* pclValeur) const override;
    void AjouteNomsParametres(CHashNomLogique& clNoms) const override;
    // The copy shares the parameters.
    TRef<CValSel> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;

private:
    TListe<CValSel> m_tabValeurs;
};

class CValSelNULL : public CValSel
{
public:
    bool operator==(const CValSelNULL&) const = default;
    eGenreValeur nGetType() const override { return eGenreValeur::Null; }
    CTString GetTexte() const override;
    CTString GetSQL(CContexteGenerationSQL& clContexte, int nTabulations = 0) const override;
    TRef<CValSel> pclDuplique() const override;
    void Memorise(CInstantane& clInstantane) override;
};

// sTexte is the constant, or the name of the parameter or of the sub-query.
// Null for a list, except for a list of constants whose texts are given.
TRef<CValSel> pclCreeValSel(TextView sTexte, eGenreValeur eGenre, const CTStringArray* ptabTextes = nullptr);

// The type of what an item of that type is compared with by that operator: a pattern is a text, whatever the item.
eQBTYPES eTypeValeurComparee(eOperateur eOp, eQBTYPES eTypeRubrique);
// A constant typed for a value of that type, as the database must be given it: "12,5" is a number to whoever types it,
// but a text to the database, which no number would ever equal. Any other text stays as it is typed.
CTString sConstanteSaisie(TextView sSaisie, eQBTYPES eType);

// Why a query cannot give the values that a comparison reads, or empty when it can: it must return rows of one
// column. A query typed as SQL code alone is taken at its word, its columns not being known.
CTString sRefusSousRequete(const CRequete& clSousRequete);

TRef<CValeur> pclCreeValeur(eFormeDate eForme);
// A constant with the date form that its text stands for, if any.
TRef<CValeur> pclCreeValeur(TextView sTexte);
eFormeDate nGetFormeSysdate(TextView sTexte);
