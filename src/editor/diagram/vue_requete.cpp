/*
 * Connects the diagram window to its query document. The constructor binds each command to a
 * handler and, where needed, to a test that enables it; the handlers pass changes on to the
 * document's commands or to the note editor. Double click, the Enter key and the edit command all
 * end in OnLeftDoubleClick_JAUGE. The view also chooses the context menu from the selection, tells
 * the query's own drags from foreign ones, and saves and restores its zoom, scroll position and
 * frontier.
 */
#include "editor/diagram/vue_requete.h"

#include "commands/conditions/jointures.h"
#include "contract/hote/cadre.h"
#include "contract/hote/documentation.h"
#include "contract/projet/service_code.h"
#include "editor/advice/bar_help_wnd.h"
#include "editor/advice/frame_bar_help.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/diagram/postit_requete.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "editor/host/source_donnees.h"
#include "framework/document/environnement.h"
#include "framework/undo/liste_undo_redo.h"
#include "lib/hote.h"
#include "lib/parametres.h"
#include "platform/docview/application.h"
#include "platform/gui/application.h"
#include "textes/diagramme.h"

namespace
{

constexpr TextView sParametreAnimation = u"ANIMATION_FLUX";
constexpr TextView sSectionEnvironnement = u"TQReq";
constexpr int nBarreOutilsVue = 16001;

// A resource holds its popups side by side; the first is the one meant.
gui::Menu clChargePopup(int nIdMenu)
{
    const gui::Menu clRessource = gui::loadMenu(nIdMenu);
    // A resource without popups gives an empty menu, which GetContextMenu allows for.
    return clRessource.items.empty() ? gui::Menu{} : clRessource.items.front();
}

}  // namespace

CViewRequete::CViewRequete()
{
    onCommand(
        eCommandeVue::Supprimer, [this] { OnSupprimer(); }, [this] { return clGetDocument().bEstModifiable(); });
    // This command has no enabling test: OnEditer itself ignores what it cannot edit, and the
    // update handler changes only the label.
    onCommand(eCommandeVue::Editer, [this] { OnEditer(); });
    onUpdate(eCommandeVue::Editer, [this](docview::CommandState& stEtat) { OnUpdateEditer(stEtat); });
    onCommand(
        eCommandeVue::NouveauPostIt, [this] { OnNouveauPostIt(); },
        [this] { return clGetDocument().bEstModifiable(); });
    onCommand(eCommandeVue::AnimationFlux, [this] { OnAnimationFlux(); });
    onUpdate(eCommandeVue::AnimationFlux, [this](docview::CommandState& stEtat) { stEtat.checked = bEstAnime(); });

    using namespace docview::commands;
    // The four print commands share one handler, which hands the query's name to the host's
    // documentation service.
    for (const int nCommande : {eCommandeVue::ImprimerDossier, FilePrint, FilePrintDirect, FilePrintPreview})
        onCommand(
            nCommande, [this] { OnImprimer(); }, [] { return !bEstProduitRapports(); });

    onCommand(
        CDocUndoRedo::ID_LISTE_UNDO, [this] { AfficheListeUndoRedo(clGetDocument(), true); },
        [this] { return clGetDocument().clGetContremaitre().bPeutUndo(); });
    onCommand(
        CDocUndoRedo::ID_LISTE_REDO, [this] { AfficheListeUndoRedo(clGetDocument(), false); },
        [this] { return clGetDocument().clGetContremaitre().bPeutRedo(); });

    DeclareInversion(eCommandeVue::InverserFils, eInversionJointure::Echange);
    DeclareInversion(eCommandeVue::InverserFilsGauche, eInversionJointure::RotationGauche);
    DeclareInversion(eCommandeVue::InverserFilsDroit, eInversionJointure::RotationDroite);
}

CDocRequete& CViewRequete::clGetDocument() const
{
    // The cast is unchecked, so the view must be attached to a document, and that document must be
    // a CDocRequete.
    return static_cast<CDocRequete&>(*document());
}

void CViewRequete::OnImprimer() const
{
    pclGetApplicationHote()->serviceDocumentation()->imprimeElement(clGetDocument().clGetRequete().GetNom());
}

void CViewRequete::DeclareInversion(docview::CommandId nCommande, eInversionJointure eMode)
{
    // Finds the join that the command would act on, or null when the selection is not a single
    // join box, the box holds several joins, or the node cannot turn the requested way. An
    // exchange needs no such test on the node. The enabling test and the handler both use it, so
    // they follow the same rule.
    const auto pclJointure = [this, eMode]() -> CNoeudJointureOperation*
    {
        const auto* pclBoite = dynamic_cast<const CMGROpeJointure*>(pclGetSelectionUnique());
        CNoeudJointureOperation* pclNoeud = pclBoite ? pclBoite->pclGetNoeudUnique() : nullptr;
        if (!pclNoeud || (eMode == eInversionJointure::RotationGauche && !pclNoeud->bPeutTournerGauche()) ||
            (eMode == eInversionJointure::RotationDroite && !pclNoeud->bPeutTournerDroite()))
            return nullptr;
        return pclNoeud;
    };
    // The handlers outlive this call, so they copy the lambda and the mode. The node is looked up
    // again when the command runs, because the selection may have changed since the menu was
    // updated.
    onCommand(
        nCommande,
        [=, this]
        {
            if (CNoeudJointureOperation* pclNoeud = pclJointure())
                clGetDocument().clGetCommandes().ChangeJointure(*pclNoeud, eMode);
        },
        [=, this] { return clGetDocument().bEstModifiable() && pclJointure(); });
}

void CViewRequete::OnSupprimer()
{
    // Tested again here because the Delete key calls this method directly, without the command's
    // enabling test.
    if (clGetDocument().bEstModifiable())
        DeleteSelection_JAUGE();
}

void CViewRequete::OnEditer()
{
    if (tabGetSelection().empty())
        return;
    // The first selected object is taken even if several are selected. The reference keeps it
    // alive while it is being edited.
    const TRef<clGObject> pclObjet = tabGetSelection().front();
    const TypeObjet eType = pclObjet->GetObjectType();
    // Conditions are recognised by class, the others by object type. For any other box the command
    // does nothing, although a real double click on it still reaches the document's commands.
    if (eType == eTypeObjet::Jointure || eType == eTypeObjet::Tri || eType == eTypeObjet::PostIt ||
        dynamic_cast<CMGRCondition*>(pclObjet.get()))
        OnLeftDoubleClick_JAUGE(pclObjet);
}

void CViewRequete::OnUpdateEditer(docview::CommandState& stEtat) const
{
    const clGObject* pclObjet = pclGetSelectionUnique();
    // The type is tested as well as the class, because a union box derives from the join box but
    // answers another type. The label takes form 0 for one join and form 1 for more, so a box of
    // three joins gets form 1.
    if (const auto* pclBoite = dynamic_cast<const CMGROpeJointure*>(pclObjet);
        pclBoite && pclBoite->GetObjectType() == eTypeObjet::Jointure)
        stEtat.text = sChargeMotRessource(pclBoite->tabGetEntrees().size() > 1 ? 1 : 0, eTexte::EditerJointures);
}

void CViewRequete::OnAnimationFlux()
{
    // The animation is switched first, so that the state stored for the next opening is the new
    // one.
    OnAnimer();
    EcritParametreModule(sParametreAnimation, bEstAnime() ? 1 : 0);
}

// Where the mouse last was, unless the note would then be out of sight.
void CViewRequete::OnNouveauPostIt()
{
    constexpr int nRetrait = 40;
    // The visible area is taken in diagram coordinates and reduced by 40 on each side. If it runs
    // from 0 to 800 across and 0 to 600 down, a mouse at (780, 100) is outside 40 to 760, and the
    // note goes to (40, 40).
    const gui::Rect rVisible = RectToAbsolute(clientRect()).inflated(-nRetrait, -nRetrait);
    CPostItEditeurRequete::CreePostIt(clGetDocument(), rVisible.contains(GetPositionSouris()) ? GetPositionSouris()
                                                                                              : rVisible.topLeft());
}

void CViewRequete::OnInitialUpdate()
{
    if (const IApplicationHote* pclHote = pclGetApplicationHote())
        SetBkColor(pclHote->couleur(eCouleurHote::FondDiagramme));
    SetAnimation(nLitParametreModule(sParametreAnimation, 0) != 0);
    // The notes are added before the diagram's extent is read below to choose the corner to show.
    CPostItEditeurRequete::AfficheListPostIt(clGetDocument());
    clGPlan::OnInitialUpdate();
    CadreSur(clGetGlobalRect().inflated(nMargePlan, nMargePlan).topLeft());
}

void CViewRequete::OnActivateView(bool bActive, docview::View* pclActivee, docview::View* pclDesactivee)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    // The host is told only when there is one and the document has a query. The base class is
    // called at the end in every case.
    if (bActive && pclHote && clGetDocument().bARequete())
    {
        pclHote->cadre().vueActivee(nBarreOutilsVue, sChargeChaine(eTexte::MenuEditionRequete),
                                    sChargeChaine(eTexte::NomVueRequete));
        if (IServiceCode* piCode = piGetServiceCode())
            piCode->elementActive(clGetDocument().pszGetNomRequete());
        // Coming back to a query ends its test. Not from here: that may open a window.
        gui::post(
            [clDocument = docview::Watch<CDocRequete>(&clGetDocument())]
            {
                // The document may be gone by the time the posted call runs, and the watch then
                // tests false.
                if (clDocument)
                    clDocument->clGetCommandes().clGetTest().ArreteTest();
            });
    }
    clGPlan::OnActivateView(bActive, pclActivee, pclDesactivee);
}

int CViewRequete::nMessageModeTest(eMessageModeTest eMessage) const
{
    // The answer is 1 while a test is running and 0 otherwise, which includes every other message.
    return eMessage == eMessageModeTest::TestEnCours && clGetDocument().clGetCommandes().clGetTest().bTestEnCours();
}

int CViewRequete::nGetIdMenuRequete(eTypeRequete eType)
{
    switch (eType)
    {
    case eTypeRequete::Insert:
        return eMenuRequete::Insertion;
    case eTypeRequete::Update:
        return eMenuRequete::Modification;
    case eTypeRequete::Delete:
        return eMenuRequete::Suppression;
    // Every type without a menu of its own gets the selection menu.
    default:
        return eMenuRequete::Selection;
    }
}

void CViewRequete::RemplaceMenu(gui::Menu& clMenu, TextView sTitre, int nIdMenu)
{
    // The popup is replaced in place; a title that is not found leaves the menu unchanged.
    if (gui::Menu* pclPopup = clMenu.findSubMenu(sTitre))
        *pclPopup = clChargePopup(nIdMenu);
}

int CViewRequete::nGetMenuContextuel() const
{
    const CRequete& clRequete = clGetDocument().clGetRequete();
    // Null when nothing or several objects are selected, in which case the tests below fall
    // through to the menu for the query's type.
    const clGObject* pclObjet = pclGetSelectionUnique();
    if (const auto* pclCondition = dynamic_cast<const CMGRCondition*>(pclObjet))
    {
        const CNoeudCondition* pclReserve = clRequete.pclGetConditionBase(pclCondition->eGetListe())->pclGetReserve();
        // The reserve is tested for null first; otherwise a box without a node would match a
        // condition that has no reserve.
        return pclReserve && pclCondition->pclGetNoeud() == pclReserve ? eMenuRequete::ConditionReserve
                                                                       : eMenuRequete::Condition;
    }
    if (pclObjet && (pclObjet->GetObjectType() == eTypeObjet::Tri || pclObjet->GetObjectType() == eTypeObjet::PostIt))
        return eMenuRequete::Divers;
    if (pclObjet && pclObjet->GetObjectType() == eTypeObjet::Jointure)
        return eMenuRequete::Jointure;
    return nGetIdMenuRequete(clRequete.eGetType());
}

gui::Menu CViewRequete::GetContextMenu()
{
    gui::Menu clMenu = clChargePopup(nGetMenuContextuel());
    if (!clMenu.items.empty())
        clMenu.items.front().isDefault = true;
    return clMenu;
}

void CViewRequete::OnLeftDoubleClick_JAUGE(clGObject* pclObjet)
{
    // Notes have their own editor, since they belong to the query's list and not to its clauses.
    if (auto* pclNote = dynamic_cast<CPostIt*>(pclObjet))
        CPostItEditeurRequete::EditePostIt(clGetDocument(), *pclNote);
    else
        clGetDocument().clGetCommandes().OnDoubleClicObjet(pclObjet);
}

void CViewRequete::onResize(gui::Size clTaille)
{
    clGPlan::onResize(clTaille);
    const auto* pclCadre = dynamic_cast<const CFrameBarHelp*>(frame());
    // The frame may be of another class or have no bar. The bar is placed after the base class has
    // handled the new size.
    if (CBarHelpWnd* pclBarre = pclCadre ? pclCadre->pclGetBarre() : nullptr)
        pclBarre->Place();
}

bool CViewRequete::onKeyDown(const gui::KeyEvent& stTouche)
{
    // Held until the return, because the actions below can open a dialog while this call is still
    // using the view.
    const docview::Application::DeletionGuard clGarde;
    // Enter needs exactly one selected object, whereas Delete passes the whole selection on. While
    // a link is being drawn, both keys go to the base class.
    if (pclGetSelectionUnique() && stTouche.key == gui::Key::Enter && !bIsLinking())
        OnLeftDoubleClick_JAUGE(TRef<clGObject>(pclGetSelectionUnique()));
    else if (stTouche.key == gui::Key::Delete && !bIsLinking())
        OnSupprimer();
    else
        return clGPlan::onKeyDown(stTouche);
    return true;
}

void CViewRequete::DebutGlisserRequete()
{
    const docview::Application::DeletionGuard clGarde;
    const gui::DataPackage clDonnees = COleRequeteDataSource(clGetDocument().clGetRequete()).clGetDonnees();
    // Raised for the length of the drag, so that onDragOver and onDrop leave the query's own drag
    // to the base class instead of treating it as data to add to the query.
    m_bGlisseRequete = true;
    gui::dragAndDrop(handle(), clDonnees);
    m_bGlisseRequete = false;
}

gui::DropEffect CViewRequete::onDragOver(const gui::DataPackage& clDonnees, const gui::MouseEvent& stSouris)
{
    if (m_bGlisseRequete)
        return clGPlan::onDragOver(clDonnees, stSouris);
    return clGetDocument().clGetCommandes().clGetDepot().OnDropDonnees(clDonnees);
}

void CViewRequete::onDragLeave()
{
    // Clears the effect kept by the drop handler, so that the next drag to enter starts afresh.
    clGetDocument().clGetCommandes().clGetDepot().RazEffetDepot();
}

gui::DropEffect CViewRequete::onDrop(const gui::DataPackage& clDonnees, const gui::MouseEvent& stSouris)
{
    if (m_bGlisseRequete)
        return clGPlan::onDrop(clDonnees, stSouris);
    const docview::Application::DeletionGuard clGarde;
    return clGetDocument().clGetCommandes().clGetDepot().nDepose(clDonnees, true);
}

void CViewRequete::SauveEnvironnement(CFileEnv& clFichier, TextView sCle) const
{
    // Each entry is named by the key and a suffix: the key "Q1" gives "Q1_zoom".
    // RestaureEnvironnement reads the same suffixes, so the two must change together.
    const auto Ecrit = [&](TextView sSuffixe, int nValeur)
    { clFichier.EcritEntier(sSectionEnvironnement, Text(sCle).append(sSuffixe), nValeur); };
    Ecrit(u"_zoom", nGetZoom());
    Ecrit(u"_hpos", GetScrollPosition().x);
    Ecrit(u"_vpos", GetScrollPosition().y);
    Ecrit(u"_Frontiere", bIsFrontierVisible());
    Ecrit(u"_FrontiereAuto", bIsFrontierAuto());
    Ecrit(u"_FrontiereLeft", clGetFrontierSize().left);
    Ecrit(u"_FrontiereTop", clGetFrontierSize().top);
    Ecrit(u"_FrontiereRight", clGetFrontierSize().right);
    Ecrit(u"_FrontiereBottom", clGetFrontierSize().bottom);
}

void CViewRequete::RestaureEnvironnement(const CFileEnv& clFichier, TextView sCle)
{
    const auto nLit = [&](TextView sSuffixe, int nDefaut)
    { return clFichier.LitEntier(sSectionEnvironnement, Text(sCle).append(sSuffixe), nDefaut); };
    // The zoom comes before the position, because it decides how much of the diagram the window
    // sees. Missing entries give a zoom of 100 and the origin.
    SetZoom(nLit(u"_zoom", 100));
    // A diagram that the window sees whole across comes back in its middle, whatever width the window had then.
    RestaurePosition({nLit(u"_hpos", 0), nLit(u"_vpos", 0)});
    // With nothing saved, the frontier is hidden and automatic, with sizes 0, 0, 10 and 10.
    SetFrontierVisible(nLit(u"_Frontiere", 0) != 0);
    SetFrontierAuto(nLit(u"_FrontiereAuto", 1) != 0);
    SetFrontierSize({nLit(u"_FrontiereLeft", 0), nLit(u"_FrontiereTop", 0), nLit(u"_FrontiereRight", 10),
                     nLit(u"_FrontiereBottom", 10)});
}
