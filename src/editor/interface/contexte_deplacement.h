#pragma once

#include "framework/element/faces_objet.h"
#include "model/requete.h"

// What the host works through while it moves or renames the file of a query. The first text is the query's path.
class CContextPourDeplacementRequete final : public CContextPourDeplacementObjetBase
{
public:
    explicit CContextPourDeplacementRequete(CRequete* pclRequete = nullptr) : m_pclRequete(pclRequete) {}

    bool bListeDependances(std::vector<stIdentElement>& tabDependances) override;
    bool bFermeRequete() override;
    bool bDeplaceEtSauve(TextView sChemin) override { return bAppliqueChemin(sChemin, true); }
    bool bDeplace(TextView sChemin) override { return bAppliqueChemin(sChemin, false); }

private:
    CRequete* pclGetRequete(bool bLectureEcriture);
    bool bAppliqueChemin(TextView sChemin, bool bSauve);

    TRef<CRequete> m_pclRequete;
};
