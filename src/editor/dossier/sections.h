#pragma once

#include "editor/dossier/dossier_requete.h"
#include "lib/id_texte.h"

#include <memory>

// A node of the tree that the host walks: ticked at first, with nothing to write of its own.
class CDossierDescBase : public IDossierDesc
{
public:
    explicit CDossierDescBase(TextView sNom = {}, Text sTitre = {}) : m_sNom(sNom), m_sTitre(std::move(sTitre)) {}

    Text sGetNom() const override { return m_sNom; }
    Text sGetTitre() const override { return m_sTitre; }
    std::vector<IDossierDesc*> tabGetFils() const override;

    bool bEstCoche() const override { return m_bCoche; }
    void SetCoche(bool bCoche) override { m_bCoche = bCoche; }
    std::span<stOptionDossier> tabGetOptions() override { return m_tabOptions; }

    std::vector<Text> tabListeElements(IProjet&) const override { return {}; }
    bool bPrepare(IProjet&, TextView) override { return true; }
    void Ecrit(ISortieDossier&) override {}
    void Termine() override {}

protected:
    std::vector<std::unique_ptr<IDossierDesc>> m_tabFils;
    std::vector<stOptionDossier> m_tabOptions;

private:
    Text m_sNom;
    Text m_sTitre;
    bool m_bCoche = true;
};

// The root of the documentation of queries. It is known to the host's service for as long as it lives.
class CDossierDescRequete final : public CDossierDescBase
{
public:
    explicit CDossierDescRequete(IServiceDocumentation& clService);
    ~CDossierDescRequete() override;

private:
    IServiceDocumentation& m_clService;
    CDossierRequeteEx m_clRedacteur;
};
