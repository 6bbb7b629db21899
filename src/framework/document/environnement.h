#pragma once

#include "lib/chaine.h"

namespace docview
{
class View;
}

class CDocTQTemplate;
class CDocumentObjetTQ;
class IProjet;

// "Name.env" in a project's folder: how each user left the project. INI text in UTF-16.
// Sections and keys ignore case. Changes are written together, when the object goes.
class CFileEnv
{
public:
    // Every section gets "_" and the suffix, which keeps users apart.
    CFileEnv(TextView sNom, TextView sDossier, TextView sSuffixe);
    CFileEnv(const CFileEnv&) = delete;
    CFileEnv& operator=(const CFileEnv&) = delete;
    ~CFileEnv();

    int LitEntier(TextView sSection, TextView sCle, int nDefaut) const;
    CTString LitChaine(TextView sSection, TextView sCle, TextView sDefaut = {}) const;

    void EcritEntier(TextView sSection, TextView sCle, int nValeur);
    void EcritChaine(TextView sSection, TextView sCle, TextView sValeur);
    void SupprimeSection(TextView sSection);

private:
    CTString GetSection(TextView sSection) const;
    bool bCharge();

    std::optional<CTString> sLitValeur(TextView sSection, TextView sCle) const;
    void EcritValeur(TextView sSection, TextView sCle, TextView sValeur);

    CTString m_sChemin;
    CTString m_sSuffixe;
    std::vector<CTString> m_tabLignes;
    bool m_bModifie = false;
    bool m_bIllisible = false;  // a file that could not be read is not written over
};

// Remembers which documents of one template were open in a project, and opens them again.
class CEnvDoc
{
public:
    CEnvDoc(IProjet& iProjet, CDocTQTemplate& clTemplate) : m_iProjet(iProjet), m_clTemplate(clTemplate) {}
    virtual ~CEnvDoc() = default;

    void SauvePlacement();

    // True when the file listed at least one document.
    bool RestaurePlacement();

protected:
    // For what a view has to remember. Its keys start with sCle.
    virtual void SauveVue(docview::View& /*clVue*/, CFileEnv& /*clFichier*/, TextView /*sCle*/) {}
    virtual void RestaureVue(docview::View& /*clVue*/, CFileEnv& /*clFichier*/, TextView /*sCle*/) {}

private:
    CFileEnv clOuvreFichier() const;
    CTString CalculeSection() const;
    bool bDocumentDuProjet(const CDocumentObjetTQ& clDocument) const;
    CDocumentObjetTQ* pclRouvreDocument(const CFileEnv& clFichier, TextView sTitre);

    IProjet& m_iProjet;
    CDocTQTemplate& m_clTemplate;
};
