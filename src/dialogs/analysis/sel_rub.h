#pragma once

#include "dialogs/analysis/liste_analyse.h"
#include "framework/dialog/dialogue_pilote.h"

// Lets the user pick one item of the analysis.
class CTQSelRub : public CTQDialogPilot
{
public:
    // The analysis and the filter are borrowed.
    CTQSelRub(IGlobalAnalyse* piAnalyse, const stOptionsListeAnalyse& stOptions, gui::WindowHandle hParent,
              const IFiltreSelectionRubrique* piFiltre = nullptr);

    // The query that the item is chosen for: it cannot read itself.
    void SetRequeteExclue(TextView sNom) { m_clListe.SetRequeteExclue(sNom); }

    // Once validated. The item's name ends with the index chosen in an array.
    const CTString& sGetFichier() const { return m_sFichier; }
    const CTString& sGetRubrique() const { return m_sRubrique; }

private:
    void vInit() override;
    void RET() override;
    void OnDoubleClic();

    CTQListeAnalyseEx m_clListe;
    stOptionsListeAnalyse m_stOptions;
    const IFiltreSelectionRubrique* m_piFiltre;
    CTString m_sFichier;
    CTString m_sRubrique;
};
