#pragma once

#include "analysis/optimiseur/optimise_requete.h"
#include "dialogs/base/dialogue_requete.h"

// Lists the checked proposals and, on OK, writes them into their analyses. Validated only when a key was written.
class CTQOptimModifAnalyse : public CTQDialogRequete
{
public:
    CTQOptimModifAnalyse(COptimiseRequete& clMoteur, gui::WindowHandle hParent);

private:
    void vInit() override;
    void RET() override;
    // A script has to ask for the write in so many words.
    TextView pszGetEvenementDefaut() const override { return u"ESC"; }

    bool bAnalysesModifiables() const;
    std::vector<stNouvelleCle> tabClesDe(TextView sCheminAnalyse) const;

    COptimiseRequete& m_clMoteur;
};

// Once keys are written: offers to generate the analyses that took them.
void ProposeGenerationAnalyses(const COptimiseRequete& clMoteur);

TextView pszGetImageCle(const COptimObjetDetail& clDetail);
