#pragma once

// analysis/langage is the SQL language of the host's code editor: colours, completion and the check of a query.

#include "analysis/langage/noms_sql.h"
#include "contract/langage.h"

class IDocumentRequete;

// What the language needs to know of the queries that are open.
class IRequetesOuvertes
{
public:
    // Null when the query has no open document.
    virtual IDocumentRequete* piChercheDocument(TextView sNom) = 0;
    virtual void DeclareReferences(TextView sNom, IPuitsReferences& puits) = 0;

protected:
    ~IRequetesOuvertes() = default;
};

// The module has one at a time, which the editor makes once it has the host's SQL analyser.
class CReqLangageSQLEx : public ILangage
{
public:
    CReqLangageSQLEx(std::span<const stMotSQL> tabMots, IRequetesOuvertes& iRequetes);
    CReqLangageSQLEx(const CReqLangageSQLEx&) = delete;
    CReqLangageSQLEx& operator=(const CReqLangageSQLEx&) = delete;
    ~CReqLangageSQLEx() override;

    // Null when there is none.
    static CReqLangageSQLEx* pclGetInstance() { return s_pclInstance; }

    stLigneColoriee stColorieLigne(TextView sElement, TextView sLigne) override;
    stCompletion stComplete(TextView sElement, std::span<const Text> tabLignes, stPositionCode stCurseur) override;
    std::vector<stMessageCompilation> tabCompile(TextView sElement, TextView sSource, IPuitsReferences& puits) override;

    // The analysis of a text that has no document; null when the analysis has changed or gone.
    void SetAnalyse(IGlobalAnalyse* piAnalyse) { m_clNoms.SetAnalyse(piAnalyse); }
    void SetModeExpression(bool bExpression) { m_clNoms.SetModeExpression(bExpression); }

    // The families of names that the expression editor offers to insert.
    enum class eFamilleNoms
    {
        Langage = 3,  // the host language's functions that SQL may call: this host has none
        MotsSQL = 4,  // the analyser's functions and keywords
        Rubriques = 6
    };
    // Whether the analysis holds a file with at least one item.
    bool bANoms() const;
    // Adds a row {shown, inserted} to the table for each name of the family.
    void RemplitTable(eFamilleNoms eFamille, TextView sTable) const;

private:
    void SuitDocument(TextView sElement);

    static inline CReqLangageSQLEx* s_pclInstance = nullptr;

    CNomsSQL m_clNoms;
    IRequetesOuvertes& m_iRequetes;
};
