#pragma once

#include "contract/optimiseur.h"

namespace host
{

class ProjectService;

// The only way by which the module changes a database's schema.
class AnalysisService final : public IServiceAnalyse
{
public:
    explicit AnalysisService(ProjectService& projects) : m_projects(projects) {}

    stClesEcrites ajouteCles(TextView path, std::span<const stNouvelleCle> keys) override;
    void genere(TextView path) override;

private:
    ProjectService& m_projects;
};

}  // namespace host
