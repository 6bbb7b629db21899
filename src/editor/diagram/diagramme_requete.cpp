/*
 * Keeps the diagram of a document's query, either by making its boxes anew from the query or by
 * reading them from an archive and tying them back to the query's nodes by identifier. A rebuild
 * asked for while no view is visible is merely noted in m_eEnAttente, and AssureAJour carries it
 * out later. Loading must read first and tie afterwards, as the boxes find their nodes through the
 * identifiers read. The rest draws the plan into pictures, finds boxes for callers, and passes
 * changes and deletions on to the document or to the insertion of a condition.
 */
#include "editor/diagram/diagramme_requete.h"

#include "analysis/description/langage_naturel.h"
#include "canvas/archive.h"
#include "canvas/plan.h"
#include "commands/facades/requete_access_base.h"
#include "editor/diagram/constructeur.h"
#include "editor/diagram/insertion_condition.h"
#include "editor/diagram/postit_requete.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "editor/host/arbre_projet.h"
#include "lib/buffer/buffer.h"
#include "lib/dessin.h"
#include "lib/hote.h"
#include "model/global_analyse.h"

#include <cmath>

namespace
{

gui::Color crFondDiagramme()
{
    // White stands in when there is no host application to ask for its colour.
    const IApplicationHote* pclHote = pclGetApplicationHote();
    return pclHote ? pclHote->couleur(eCouleurHote::FondDiagramme) : gui::white;
}

// Gives the entries of a join box their nodes back. Identifier 0 marks an entry with nothing to
// look up and is no failure; an identifier that finds no operation is one. The loop goes on after
// a failure, so the other entries are tied all the same.
bool bRelieJointure(CMGROpeJointure& clBoite, const CListeJointure& clJointures)
{
    bool bToutes = true;
    for (std::size_t i = 0; i < clBoite.tabGetEntrees().size(); ++i)
    {
        const std::uint32_t dwIdentifiant = clBoite.tabGetEntrees()[i].dwIdentifiantLu;
        if (dwIdentifiant == 0)
            continue;
        CNoeudJointureBase* pclNoeud = clJointures.pclChercheId(dwIdentifiant);
        if (pclNoeud && pclNoeud->pclGetOperation())
            clBoite.SetNoeud(i, *pclNoeud->pclGetOperation());
        else
            bToutes = false;
    }
    return bToutes;
}

void RelieCondition(CPorteurCondition& clBoite, const CRequete& clRequete)
{
    // WHERE is searched first. If it gave the box a node, the test below skips HAVING; a box with
    // identifier 0 is left alone.
    for (const eTypeCondition eListe : {eTypeCondition::Where, eTypeCondition::Having})
        if (clBoite.dwGetIdentifiantLu() != 0 && !clBoite.pclGetNoeud())
            clBoite.SetNoeud(TRef(clRequete.pclGetConditionBase(eListe)->pclCherche(clBoite.dwGetIdentifiantLu())));
}

}  // namespace

void EnregistreClassesDiagramme()
{
    CArchive::EnregistreClasses<CMGRSelection, CMGRSelectionGrp, CMGRSelectionGroupe, CMGROPSelection,
                                CMGROPSelectionGrp, CMGRTri, CMGRGroupe, CMGROpeJointure, CMGROPUnion, CMGRInsertBase,
                                CMGRInsertListe, CMGRCodeSQL, CMGRDeleteEntite, CMGRResultat, CMGRFichierSource,
                                CMGRLink, CMGRBoxSelect>();
}

CDiagrammeRequete::CDiagrammeRequete(CDocRequete& clDocument)
    : m_clDocument(clDocument), m_pclInsertion(std::make_unique<CInsertionCondition>(clDocument, *this))
{
}

CDiagrammeRequete::~CDiagrammeRequete() = default;

// Replaces the whole plan. The pending rebuild and any insertion under way are dropped first,
// since the boxes they concern are about to go.
void CDiagrammeRequete::CreeDiagramme(eDessinJointures eJointures)
{
    m_eEnAttente.reset();
    m_pclInsertion->AnnuleInsertion();
    // The diagram before is let go only once this one is made: freeing its thousands of small blocks first had every
    // allocation of a large rebuild take the heap's slow path.
    const std::vector<TRef<clGObject>> tabAnciens = tabGetObjets();
    SupprimeTout();

    CRequete& clRequete = m_clDocument.clGetRequete();
    const int nLangue = CRequeteAccessBase::nGetLangueAffichage();
    CConstructeurDiagramme clConstructeur(*this, clRequete, m_clDocument.piGetAnalyse(), nLangue);
    clConstructeur.Construit(eJointures);
    // The sentence is added after Construit, and only when the query could be put into words.
    if (CTStringRTF clPhrase(false); CLangageNaturel(clRequete).bDecritRequete(clPhrase, nLangue))
        clConstructeur.CreeTexteDescription(clPhrase.sGetTexte());
    RafraichitArbreProjet(clRequete);

    for (clGPlan* pclVue : tabGetVues())
    {
        // Brings each view back to the top left corner of the new diagram, less the margin, then
        // fits its scroll bars to the new extent.
        pclVue->CadreSur(clGetGlobalRect().inflated(clGPlan::nMargePlan, clGPlan::nMargePlan).topLeft());
        pclVue->UpdateScrollBar();
    }
}

// Rebuilds at once if at least one view is visible. Otherwise only the last mode asked for is
// kept, so that several changes in a row cost one rebuild. The project tree is refreshed in both
// cases: here, or at the end of CreeDiagramme.
void CDiagrammeRequete::Rafraichit(eDessinJointures eJointures)
{
    if (std::ranges::any_of(tabGetVues(), [](const clGPlan* pclVue) { return pclVue->isVisible(); }))
        return CreeDiagramme(eJointures);
    m_pclInsertion->AnnuleInsertion();
    m_eEnAttente = eJointures;
    RafraichitArbreProjet(m_clDocument.clGetRequete());
}

void CDiagrammeRequete::AssureAJour()
{
    // CreeDiagramme takes the mode by value, so it may reset the optional that held it. A second
    // call then finds nothing to do.
    if (m_eEnAttente)
        CreeDiagramme(*m_eEnAttente);
}

// Serves both directions, so what is written and what is read must stay in the same order. On
// loading, an object in the last place is refused.
void CDiagrammeRequete::Serialize(CArchive& ar)
{
    SerializeDocument(ar);
    // The place of one more object, which is never there.
    if (ar.IsStoring())
        ar.WriteObject(nullptr);
    else
        CArchive::Exige(ar.ReadObject() == nullptr);
}

bool CDiagrammeRequete::bEcritDiagramme(CTQBuffer& clBuffer)
{
    CArchive ar(clBuffer, CArchive::eMode::Store);
    Serialize(ar);
    // Errors of writing are read from the state of the buffer, after everything has been put in
    // it.
    return !clBuffer.bEstEnEchec();
}

bool CDiagrammeRequete::bLitDiagramme(CTQBuffer& clBuffer)
{
    // An empty buffer is turned down before the plan or the insertion is touched.
    if (clBuffer.nGetReste() == 0)
        return false;
    m_pclInsertion->AnnuleInsertion();
    try
    {
        CArchive ar(clBuffer, CArchive::eMode::Load);
        Serialize(ar);
        // Reached only if the whole archive was read: the diagram just loaded takes the place of
        // the pending rebuild. After an exception the pending mode is kept.
        m_eEnAttente.reset();
        return true;
    }
    catch (const CArchiveException&)
    {
        return false;
    }
}

// The answer concerns joins alone: a condition box whose node is not found does not make it false.
bool CDiagrammeRequete::bRelieObjetsDiagramme()
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    for (CPorteurCondition* pclBoite : tabGetObjetsDeClasse<CPorteurCondition>())
        RelieCondition(*pclBoite, clRequete);

    bool bToutes = true;
    for (CMGROpeJointure* pclBoite : tabGetObjetsDeClasse<CMGROpeJointure>())
        bToutes = bRelieJointure(*pclBoite, clRequete.clGetJointures()) && bToutes;
    return bToutes;
}

// A stored caption may no longer fit the query, for instance in the name of its file, so it is
// made again by the functions that the constructor uses. Other kinds of query are left as they
// are.
void CDiagrammeRequete::MetAJourLibellesInsertion()
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    if (!clRequete.bEstGraphique() ||
        (clRequete.eGetType() != eTypeRequete::Insert && clRequete.eGetType() != eTypeRequete::Update))
        return;
    for (CMGRInsertListe* pclListe : tabGetObjetsDeClasse<CMGRInsertListe>())
        pclListe->SetCaption(CConstructeurDiagramme::sGetTitreListeValeurs(clRequete));
    for (CMGRInsertBase* pclInstruction : tabGetObjetsDeClasse<CMGRInsertBase>())
        pclInstruction->SetCaption(CConstructeurDiagramme::sGetTitreInstruction(clRequete));
}

// Each test relies on the one before: the plan is read, must hold something, and then has its
// joins tied. On false the captions and tooltips have not been brought up to date.
bool CDiagrammeRequete::bChargeDiagramme(CTQBuffer& clBuffer)
{
    if (!bLitDiagramme(clBuffer) || bEstVide() || !bRelieObjetsDiagramme())
        return false;
    MetAJourLibellesInsertion();
    for (CMGROpeJointure* pclBoite : tabGetObjetsDeClasse<CMGROpeJointure>())
        pclBoite->SetTexteBulle(CConstructeurDiagramme::sBulleConditions(pclBoite->pszGetTexteBulle()));
    return true;
}

CTString CDiagrammeRequete::sDecritCondition(const CNoeudCondition& clNoeud, bool bCommentaire) const
{
    return m_clDocument.bARequete()
               ? clNoeud.GetDescription(&m_clDocument.clGetRequete(), {.bSansCommentaire = !bCommentaire})
               : CTString();
}

// Without a query, or when the type cannot be found, the answer is a default stInfoTypeRubrique,
// so callers have no null to handle.
stInfoTypeRubrique CDiagrammeRequete::stTypeDe(CRubrique& clRubrique) const
{
    if (!m_clDocument.bARequete())
        return {};
    return clRubrique.bGetInfoType(m_clDocument.piGetAnalyse(), &m_clDocument.clGetRequete())
        .value_or(stInfoTypeRubrique{});
}

// Only the first result box takes the name; a plan without one is left alone.
void CDiagrammeRequete::SetTitreResultat(TextView sNom)
{
    if (const std::vector<CMGRResultat*> tabResultats = tabGetObjetsDeClasse<CMGRResultat>(); !tabResultats.empty())
        tabResultats.front()->SetCaption(sNom);
}

void CDiagrammeRequete::MetAJourObjetCodeSQL()
{
    if (m_clDocument.clGetRequete().bEstGraphique())
        return;
    for (CMGRCodeSQL* pclCode : tabGetObjetsDeClasse<CMGRCodeSQL>())
        pclCode->SetCodeSQL(m_clDocument.GetCodeSQLElement());
}

namespace
{
// Shared by the picture and by the places of files in it: both must use the same margins for the
// places to fall on the boxes.
constexpr gui::Size clMARGES_IMAGE{50, 65};
}  // namespace

// Answers the size of the picture in pixels, margins included, or nothing when the document has no
// view or the image cannot be made. A diagram of 400 by 300 gives 450 by 365.
std::optional<gui::Size> CDiagrammeRequete::bDessinePlanBMP(CTQBuffer& clBuffer) const
{
    constexpr gui::Size clMarges = clMARGES_IMAGE;
    if (!m_clDocument.bAVues())
        return std::nullopt;

    const gui::Rect rGlobal = clGetGlobalRect();
    gui::Image clImage({rGlobal.width() + clMarges.width, rGlobal.height() + clMarges.height}, crFondDiagramme());
    if (clImage.isNull())
        return std::nullopt;
    clImage.paint(
        [&](gui::Painter& clPeintre)
        {
            // Half the margins go before the diagram, 25 and 32 by whole division. A diagram whose
            // corner is at (10, 20) is moved by (15, 12), so that this corner lands on (25, 32).
            clPeintre.translate(gui::Point{clMarges.width / 2, clMarges.height / 2} - rGlobal.topLeft());
            Dessine(clPeintre, rGlobal);
        });
    clBuffer.Ecrit(hDIBDepuisBitmap(clImage, true));
    return clImage.size();
}

// Gives rectangles in the coordinates of the picture made by bDessinePlanBMP. Boxes are recognised
// by their caption, so the label is asked for in the same display language as in CreeDiagramme.
// The answer follows the order of the boxes in the plan, not that of the names, and unknown names
// are skipped.
std::vector<gui::Rect> CDiagrammeRequete::tabGetPlacesFichiers(const CTStringArray& tabFichiers) const
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    const int nLangue = CRequeteAccessBase::nGetLangueAffichage();
    CTStringArray tabLibelles;
    for (const CTString& sFichier : tabFichiers)
        if (const CFicSrc* pclFichier = clRequete.pclChercheFichierSource(sFichier))
            tabLibelles.push_back(pclFichier->GetLibelle(m_clDocument.piGetAnalyse(), nLangue));

    const gui::Point ptDecalage =
        gui::Point{clMARGES_IMAGE.width / 2, clMARGES_IMAGE.height / 2} - clGetGlobalRect().topLeft();
    std::vector<gui::Rect> tabPlaces;
    for (const CMGRFichierSource* pclBoite : tabGetObjetsDeClasse<CMGRFichierSource>())
        if (std::ranges::find(tabLibelles, pclBoite->GetCaption()) != tabLibelles.end())
            tabPlaces.push_back(pclBoite->GetRect().translated(ptDecalage));
    return tabPlaces;
}

// Takes 40% of the diagram, then limits each side to 150 while keeping the proportions. 200 by 100
// gives 80 by 40; 1000 by 500 gives 400 by 200, then 150 by 75; 300 by 1000 gives 120 by 400, then
// 45 by 150.
gui::Size CDiagrammeRequete::clGetTailleApercu(gui::Size clDiagramme)
{
    constexpr int nPourcent = 40;
    constexpr int nCoteMax = 150;
    gui::Size clApercu{gui::mulDiv(clDiagramme.width, nPourcent, 100), gui::mulDiv(clDiagramme.height, nPourcent, 100)};
    if (clApercu.width > nCoteMax)
        clApercu = {nCoteMax, gui::mulDiv(clDiagramme.height, nCoteMax, clDiagramme.width)};
    if (clApercu.height > nCoteMax)
        clApercu = {gui::mulDiv(clDiagramme.width, nCoteMax, clDiagramme.height), nCoteMax};
    return clApercu;
}

void CDiagrammeRequete::CreeApercu()
{
    if (!m_clDocument.bAVues())
        return;

    // The sentence and the notes could not be read at this size.
    const auto bMontre = [](const clGObject& clObjet)
    { return clObjet.GetObjectType() != eTypeObjet::Texte && clObjet.eGetCalque() <= eCalque::Boites; };
    gui::Rect rDiagramme;
    for (const clGObject* pclObjet : tabGetObjets())
        if (bMontre(*pclObjet))
            rDiagramme = rDiagramme.united(pclObjet->GetRect());
    // Measured on the shown objects alone, so that a long sentence does not shrink the boxes. With
    // nothing to show the size is empty and the former thumbnail stays.
    const gui::Size clTaille = clGetTailleApercu(rDiagramme.size());
    if (clTaille.isEmpty())
        return;

    // Drawn a few times larger than the thumbnail, then reduced, thin lines and small text stay readable; never at
    // full size, which for a large diagram would be megabytes for 150 pixels.
    constexpr int nSurEchantillon = 3;
    // For 1000 by 500 the thumbnail is 150 wide, the scale 450 / 1000 = 0.45 and the drawing 450
    // by 225. For 200 by 100 the quotient is 1.2, held to 1.0, as enlarging would add no detail.
    const double dEchelle =
        std::min(1.0, static_cast<double>(nSurEchantillon * clTaille.width) / std::max(rDiagramme.width(), 1));
    // A very flat or narrow diagram could round to 0 on one side; at least one pixel is kept.
    const gui::Size clDessin{std::max(1, static_cast<int>(std::lround(rDiagramme.width() * dEchelle))),
                             std::max(1, static_cast<int>(std::lround(rDiagramme.height() * dEchelle)))};
    gui::Image clGrand(clDessin, crFondDiagramme());
    clGrand.paint(
        [&](gui::Painter& clPeintre)
        {
            clPeintre.scale(dEchelle);
            // The corner is given in the units of the diagram, hence after the scale.
            clPeintre.translate(-rDiagramme.topLeft());
            DessineSi(clPeintre, bMontre);
        });

    gui::Image clApercu(clTaille, crFondDiagramme());
    clApercu.paint(
        [&](gui::Painter& clPeintre) {
            // The background colour counts as transparent here, and the thumbnail has already been
            // filled with it.
            BitBltTransparent(clPeintre, gui::Rect::of(clTaille), clGrand, gui::Rect::of(clDessin), crFondDiagramme());
        });
    m_clDocument.clGetRequete().SetImageApercu(CRequete::nPartieApercu, hDIBDepuisBitmap(clApercu, false));
}

// Null both when there is no join box and when there are several, as the choice would then be
// ambiguous.
CMGROpeJointure* CDiagrammeRequete::pclGetBoiteJointureUnique() const
{
    const std::vector<clGObject*> tabBoites = CollecteObjetsType(eTypeObjet::Jointure);
    return tabBoites.size() == 1 ? dynamic_cast<CMGROpeJointure*>(tabBoites.front()) : nullptr;
}

CMGROpeJointure* CDiagrammeRequete::pclGetJointureFichiers(TextView sFichier1, TextView sFichier2) const
{
    const CRequete& clRequete = m_clDocument.clGetRequete();
    const CFicSrc* pclFichier1 = clRequete.pclChercheFichierSource(sFichier1);
    const CFicSrc* pclFichier2 = clRequete.pclChercheFichierSource(sFichier2);
    if (!pclFichier1 || !pclFichier2)
        return nullptr;

    // The two files may meet higher up in the tree than their own join, so their common node is
    // looked for. One box can stand for several nodes, hence the search through CollecteNoeuds.
    const CNoeudJointureOperation* pclCommun = clRequete.clGetJointures().pclNoeudCommun(pclFichier1, pclFichier2);
    for (CMGROpeJointure* pclBoite : tabGetObjetsDeClasse<CMGROpeJointure>())
        for (const CNoeudJointureOperation* pclNoeud : pclBoite->CollecteNoeuds())
            if (pclNoeud == pclCommun)
                return pclBoite;
    return nullptr;
}

// The extraction is checked only if the document can be modified or can be extracted on demand;
// any outcome other than Faite refuses the change.
bool CDiagrammeRequete::bDemandeModification()
{
    return (m_clDocument.bEstModifiable() || m_clDocument.bExtractionADemande()) &&
           m_clDocument.clGetContremaitre().nVerifieExtraction() == eExecution::Faite;
}

void CDiagrammeRequete::OnPlanModifie()
{
    m_clDocument.SetModifiedFlag(true);
}

void CDiagrammeRequete::OnSupprimeObjet(clGObject& clObjet)
{
    // Notes have their own way out; every other object goes through the commands of the document.
    if (auto* pclNote = dynamic_cast<CPostIt*>(&clObjet))
        CPostItEditeurRequete::SupprimePostIt(m_clDocument, *pclNote);
    else
        m_clDocument.clGetCommandes().OnSupprimeObjet(clObjet);
}

// The line itself is not used: the insertion works from the two boxes that it joins.
void CDiagrammeRequete::OnNewLink_JAUGE(CGLine& /*clLigne*/, clLinkedObject& clDepart, clLinkedObject& clArrivee)
{
    m_pclInsertion->OnNewLink(clDepart, clArrivee);
}
