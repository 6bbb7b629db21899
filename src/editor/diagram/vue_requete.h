#pragma once

#include "canvas/plan.h"
#include "commandes/vue.h"

class CDocRequete;
class CFileEnv;
enum class eInversionJointure;
enum class eMessageModeTest;
enum class eTypeRequete;

namespace eMenuRequete
{
inline constexpr int Divers = 104;
inline constexpr int ConditionReserve = 106;
inline constexpr int Condition = 107;
inline constexpr int Selection = 108;
inline constexpr int Insertion = 109;
inline constexpr int Suppression = 110;
inline constexpr int Modification = 111;
inline constexpr int Jointure = 112;
}  // namespace eMenuRequete

// The window in which the diagram of a query is seen and edited.
class CViewRequete : public clGPlan
{
public:
    CViewRequete();

    CDocRequete& clGetDocument() const;

    // The "Requête" menu for that kind of query.
    static int nGetIdMenuRequete(eTypeRequete eType);
    // Puts the menu of that number in place of the sub-menu that has this title, if there is one.
    static void RemplaceMenu(gui::Menu& clMenu, TextView sTitre, int nIdMenu);
    int nGetMenuContextuel() const;

    // The zoom, the scroll position and the print frontier, under keys that start with sCle.
    void SauveEnvironnement(CFileEnv& clFichier, TextView sCle) const;
    void RestaureEnvironnement(const CFileEnv& clFichier, TextView sCle);

    // Non-zero while a test of its query is under way.
    int nMessageModeTest(eMessageModeTest eMessage) const;

    void OnInitialUpdate() override;
    void OnActivateView(bool bActive, docview::View* pclActivee, docview::View* pclDesactivee) override;

    // The advice bar stands against the right edge of what is seen, which a scroll bar that comes or goes moves.
    void onResize(gui::Size clTaille) override;
    bool onKeyDown(const gui::KeyEvent& stTouche) override;
    gui::DropEffect onDragOver(const gui::DataPackage& clDonnees, const gui::MouseEvent& stSouris) override;
    void onDragLeave() override;
    gui::DropEffect onDrop(const gui::DataPackage& clDonnees, const gui::MouseEvent& stSouris) override;

protected:
    void OnLeftDoubleClick_JAUGE(clGObject* pclObjet) override;
    gui::Menu GetContextMenu() override;
    void DebutGlisserRequete() override;

private:
    void DeclareInversion(docview::CommandId nCommande, eInversionJointure eMode);
    void OnSupprimer();
    void OnEditer();
    void OnImprimer() const;
    void OnUpdateEditer(docview::CommandState& stEtat) const;
    void OnAnimationFlux();
    void OnNouveauPostIt();

    // While the query is dragged from this view, the view is no place to drop it.
    bool m_bGlisseRequete = false;
};
