#pragma once

#include "model/conditions/valeurs.h"
#include "model/rubriques/rubrique.h"

// What a calculated item computes. In the expression, "%1" stands for the first operand, "$1" for the first parameter.
struct stDefinitionCalcul
{
    eQBTYPES eType{};  // none until the expression has been analysed
    CTString sExpression;
    TListe<CRubrique> tabOperandes;
    TListe<CParam> tabParametres;
};

// What the analyser tells of the result besides its type.
struct stDetailResultat
{
    std::uint32_t dwAttribut = 0;  // not 0 when the type is only a guess
    int nChiffres = 0;
    int nDecimales = 0;

    bool operator==(const stDetailResultat&) const = default;
};

// A calculated item: an SQL expression as it was typed, tied to the items and parameters that it names.
class CRubCalculeEx : public CRubrique
{
public:
    bool operator==(const CRubCalculeEx&) const = default;
    // Not analysed yet.
    CRubCalculeEx(TextView sNom, TextView sExpression) : m_sNom(sNom), m_sExpression(sExpression) {}
    CRubCalculeEx(TextView sNom, const stDefinitionCalcul& stDefinition, const stDetailResultat& stDetail = {});

    const CTString& sGetNom() const { return m_sNom; }
    void SetNom(TextView sNom) { m_sNom = sNom; }

    // With its placeholders.
    const CTString& sGetExpression() const { return m_sExpression; }

    stDefinitionCalcul GetDefinition() const;
    // An empty expression leaves the current one.
    void Definit(const stDefinitionCalcul& stDefinition);

    CRubrique* pclGetOperande(int nIndice) const { return m_tabOperandes.pclGet(nIndice); }
    const TListe<CParam>& tabGetParametres() const { return m_tabParametres; }
    const stDetailResultat& stGetDetailResultat() const { return m_stDetail; }

    // Finds the type and binds the names; nothing once that is done. A file that the expression names and the query
    // lacks is added to the query. The parameters are new objects, which the caller attaches to the query.
    void Analyse(IGlobalAnalyse* piAnalyse, CRequete* pclRequete);
    bool bEstAnalysee() const { return m_eType != eQBTYPES{}; }
    const CTString& sGetErreur() const { return m_sErreur; }

    // These analyse first when needed.
    eQBTYPES nGetTypeResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete);
    int nChiffresResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete);
    int nDecimalesResultat(IGlobalAnalyse* piAnalyse, CRequete* pclRequete);

    eGenreRubrique nGetType() const override { return eGenreRubrique::Calcule; }
    CTString GetSQL(CContexteGenerationSQL& clContexte) const override;
    CTString GetNomAffiche(IGlobalAnalyse* piAnalyse = nullptr, int nLangue = 0) const override;
    CTString GetLibelle(IGlobalAnalyse* piAnalyse) const override;
    std::optional<stInfoTypeRubrique> bGetInfoType(IGlobalAnalyse* piAnalyse, CRequete* pclRequete = nullptr) override;
    TRef<CRubrique> pclDuplique() const override;
    bool bEgal(const CRubrique* pclAutre) const override;
    bool bRemplaceParametre(const CParam* pclAncien, CParam* pclNouveau) override;
    void Memorise(CInstantane& clInstantane) override;

private:
    CTTableauPtr<CParam> tabParametresPropres() const override;
    bool bDependDeTousLesFichiers() const override { return m_tabOperandes.empty(); }

    CTString m_sNom;
    CTString m_sExpression;
    eQBTYPES m_eType{};
    TListe<CParam> m_tabParametres;
    stDetailResultat m_stDetail;
    CTString m_sErreur;
};

// Analysed against the query's analysis. Null, with the reason in *psErreur, when the expression does not compile.
TRef<CRubCalculeEx> pclCreeRubCalculeEx(CRequete& clRequete, TextView sExpression, TextView sNom,
                                        CTString* psErreur = nullptr);
