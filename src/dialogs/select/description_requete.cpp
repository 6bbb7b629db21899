/*
 * Keeps a description window in step with the query behind it. An action on the query first makes
 * the table's current row the facade's selection, then changes the query, then refills the tables,
 * the menus and the preview. The changes stay with the facade until ValidePour has checked and
 * merged them, or ESC has dropped them. The same class places the help bubble, which stays away
 * until the window has opened and while a name or label is being typed.
 */
#include "dialogs/select/description_requete.h"

#include "commands/facades/requete_access_resultat.h"
#include "commands/requete/requete_entiere.h"
#include "dialogs/base/nom_logique.h"
#include "dialogs/select/refus.h"
#include "dialogs/select/table_rubriques.h"
#include "dialogs/select/tris.h"
#include "lib/chaine_rtf.h"
#include "lib/messages.h"
#include "model/config_editeur.h"
#include "model/requete.h"
#include "textes/description_requete.h"
#include "textes/fenetres_diverses.h"

namespace
{

// The value of SEL_REQ_ENCLAIR that shows the description in words; with another value the preview
// shows the SQL.
constexpr int APERCU_EN_CLAIR = 1;

// The group opened here is closed by the brace that OnSelReqEnClair adds after the body. The
// colour table starts with an empty default entry, so \cf1 is black, \cf2 red and \cf3 green.
// \fs16 counts in half-points, which makes 8 points.
constexpr TextView ENTETE_SQL =
    u"{\\rtf1\\ansi\\deff0{\\fonttbl {\\f0\\froman Arial;}}"
    u"{\\colortbl ; \\red0\\green0\\blue0;\\red255\\green0\\blue0;\\red0\\green255\\blue20;}"
    u"\\uc1\\pard\\lang1036\\f0 \\cf1\\fs16 ";

gui::Rect rChamp(TextView sChamp)
{
    return gui::Rect::at(
        {nLitProprieteEntier(sChamp, eProprieteRV::X), nLitProprieteEntier(sChamp, eProprieteRV::Y)},
        {nLitProprieteEntier(sChamp, eProprieteRV::Largeur), nLitProprieteEntier(sChamp, eProprieteRV::Hauteur)});
}

}  // namespace

// The constructor only binds events. clAcces() is pure virtual and must not be called until the
// derived class is built, so it appears here inside lambdas alone.
CTQDescriptionRequete::CTQDescriptionRequete(TextView sFenetre, IDocumentRequete& iDocument, gui::WindowHandle hParent,
                                             TextView sTable, const std::array<stNoteAide, 3>& tabNotes)
    : CTQDialogRequete(sFenetre, iDocument, hParent), m_iDocument(iDocument), m_sTable(sTable), m_tabNotes(tabNotes)
{
    Associe(u"OnSelectionTableRequete", &CTQDescriptionRequete::OnSelectionTableRequete);
    Associe(u"OnSelReqEnClair", &CTQDescriptionRequete::OnSelReqEnClair);
    Associe(u"OnCode", [this] { ValidePour(eSuiteDescription::CodeSQL); });
    AssocieAide();

    AssocieAction(u"OnDoublons", [this] { OnDoublons(); });
    AssocieAction(u"OnTrier", [this] { OnTrier(); });
    AssocieAction(u"OnTrierParametre", [this] { EditeTri(CTQReqSelectAjouteTriEx::nSUR_PARAMETRE); });
    AssocieAction(u"OnModifieTri", [this] { CTQReqSelectTrisEx(clAcces(), true, hGetHWnd()).nOuvre(); });
    AssocieAction(u"OnMenuTrierA", [this] { clAcces().bModifieTri(eSensTri::Croissant); });
    AssocieAction(u"OnMenuTrierD", [this] { clAcces().bModifieTri(eSensTri::Decroissant); });
    AssocieAction(u"OnMenuTrierNon", [this] { clAcces().bModifieTri(eSensTri::Aucun); });
}

CContremaitre* CTQDescriptionRequete::pclGetContremaitre()
{
    return clAcces().pclGetContremaitre();
}

CRequete& CTQDescriptionRequete::clRequete() const
{
    return m_iDocument.clGetRequete();
}

void CTQDescriptionRequete::vInit()
{
    EcritChampTexte(u"SAI_NOMLOGIQUE", clRequete().GetNom());
    EcritChampTexte(u"SAI_LIBELLE", clRequete().GetLibelle());
    RafraichitTableRequete();
    CTQDialogRequete::vInit();
}

void CTQDescriptionRequete::AssocieAction(TextView sEvenement, std::function<void()> fnAction)
{
    // A step may ask for the window to end, and then the tables are left as they are. The row is
    // selected again at each event because the actions work on the facade's selection, not on the
    // table.
    AssocieModification(sEvenement,
                        [this, fnAction = std::move(fnAction)]
                        {
                            SelectionneLigneCourante();
                            fnAction();
                            if (!bFinDemandee())
                                RafraichitTableRequete();
                        });
}

// The table follows the facade's selection wherever the change has taken it; failing that it stays on its row.
void CTQDescriptionRequete::RafraichitTableRequete()
{
    const CAffichageFige clFige;
    // Copied before RemplitTables, because the row's index may differ after the change. The row is
    // looked up again by its content, then its new index is searched in TBLR_INDICE to find the
    // table row.
    const stLigneRequete stSuivie = clAcces().stGetSelection().stLigne;
    const int nLignePrecedente = nGetLigneSelectionTable(m_sTable);

    RemplitTables();
    const int nSuivie = clAcces().nChercheIndice(stSuivie);
    const int nLigne = nSuivie < 0 ? -1 : nChercheTableEntier(sConcatenePoint(m_sTable, u"TBLR_INDICE"), nSuivie);
    // Table rows count from 1. If the followed row is gone, the old position is brought back into
    // range: row 5 of a table that now has 3 rows becomes row 3, and no previous row becomes row
    // 1. Without the test on the count, an empty table would be asked for row 1.
    if (clAcces().nGetNbLignes() > 0)
        SelectionneLigneTable(
            m_sTable, nLigne > 0 ? nLigne : std::max(1, std::min(nLignePrecedente, nGetNbLignesTable(m_sTable))));

    const bool bDistinct = clRequete().stGetOptions().bDistinct;
    // The button names what a click will do, not the present state: with DISTINCT on, it offers to
    // keep the duplicates.
    EcritLibelle(u"BTN_DOUBLONS", sChargeChaine(bDistinct ? eTexte::ConserverDoublons : eTexte::SupprimerDoublons));
    OnSelectionTableRequete();
    OnSelReqEnClair();
}

void CTQDescriptionRequete::SelectionneLigneCourante()
{
    clAcces().bSelectionne(nGetIndiceSelection(m_sTable, u"TBLR_INDICE"));
}

void CTQDescriptionRequete::OnSelectionTableRequete()
{
    SelectionneLigneCourante();
    MajSelection();
}

void CTQDescriptionRequete::MajSelection()
{
    const stSelectionRequete& stSelection = clAcces().stGetSelection();
    // With 3 result items and 2 sorts, one more sort can be added. With 3 and 3 none can, but a
    // displayed item that has a sort may still change direction, which is why bTriable also looks
    // at pclTri.
    const bool bResteATrier = clRequete().nGetNbRubriquesTri() < clRequete().nGetNbRubriquesResultat();
    const bool bTriable = stSelection.bAffichee() && (stSelection.pclTri || bResteATrier);

    Propose(u"MenuCtx_Tri.MENU_EDITTRI", clRequete().nGetNbRubriquesResultat() > 0);
    Propose(u"MenuCtx_Tri.MENU_AddTriRubrique", bResteATrier);
    Propose(u"MenuCtx_Tri.MENU_AddTriParametre", bResteATrier);
    Propose(u"MENUCTX_TABLEREQUETE_TRI.MENUTRI_TRIA", bTriable);
    Propose(u"MENUCTX_TABLEREQUETE_TRI.MENUTRI_TRID", bTriable);
    Propose(u"MENUCTX_TABLEREQUETE_TRI.MENUTRI_NOTRI", stSelection.pclTri != nullptr);
    Propose(u"MENUCTX_TABLEREQUETE_TRI.MENUTRI_PARAM", bResteATrier);
}

void CTQDescriptionRequete::Propose(TextView sChamp, bool bPossible) const
{
    // Greyed means that the action makes no sense for now; inactive means that it would, but the
    // query may not be changed.
    const eEtatChamp eSelonDroits = bEstModifiable() ? eEtatChamp::Actif : eEtatChamp::Inactif;
    SetEtatChamp(sChamp, bPossible ? eSelonDroits : eEtatChamp::Grise);
}

void CTQDescriptionRequete::OnSelReqEnClair()
{
    if (nLitChampEntier(u"SEL_REQ_ENCLAIR") == APERCU_EN_CLAIR)
        EcritChampTexte(u"REQUETE_EN_CLAIR", clAcces().sGetDescription());
    else
        EcritChampTexte(u"REQUETE_EN_CLAIR", Text(ENTETE_SQL) + sGetSQLRiche() + u'}');
}

CTString CTQDescriptionRequete::sGetSQLRiche()
{
    CTStringRTF clSQL(true);
    clSQL.AjouteLitteral(clRequete().GenereSQL());

    CTString sRiche = clSQL.sGetTexte();
    sRiche.Remplace(u"\t", u"  ");
    // RTF ignores raw line ends, so each one needs a \par. It is put in once the text has left
    // clSQL, to be read as a command and not as part of the SQL.
    sRiche.Remplace(u"\r\n", u"\\par\r\n");
    return sRiche;
}

void CTQDescriptionRequete::OnDoublons()
{
    const stOptionsRequete& stOptions = clRequete().stGetOptions();
    // The command takes the three options together, so the two that do not change are passed back
    // as they stand.
    clAcces().bExecute<CFoncParamAvanceRequete>(!stOptions.bDistinct, stOptions.stLignes, stOptions.bParcoursDynamique);
}

void CTQDescriptionRequete::OnTrier()
{
    if (clAcces().nGetLigneCourante() < 0)
        return MessageBoxRes(eTexte::RubriqueATrierManquante);

    const bool bAffichee = clAcces().stGetSelection().bAffichee();
    // The sort window takes either the index of a displayed row or one of its own constants. A row
    // that is not displayed goes by nSUR_RUBRIQUE.
    EditeTri(bAffichee ? clAcces().nGetLigneCourante() : CTQReqSelectAjouteTriEx::nSUR_RUBRIQUE);
}

void CTQDescriptionRequete::EditeTri(int nLigne)
{
    CTQReqSelectAjouteTriEx(clAcces(), bEstModifiable(), hGetHWnd(), nLigne).nOuvre();
}

void CTQDescriptionRequete::RET()
{
    ValidePour(eSuiteDescription::Aucune);
}

// On the way back to the wizard, the query need not be complete.
void CTQDescriptionRequete::ValidePour(eSuiteDescription eSuite)
{
    // m_eSuite is set at the very end, so whoever opened the window reads Aucune after a cancel, a
    // refusal or a read-only visit.
    const bool bComplete = eSuite != eSuiteDescription::Precedent;
    if (!bEstModifiable())
        return ESC();
    if (bComplete && !bVerifieRequete())
        return;
    bool bAppliquee = false;
    // Each step that does not go through says why itself.
    const auto fnApplique = [&]
    {
        // The outcome goes into bAppliquee while the lambda itself returns true, so both results
        // are tested below. A name that is refused keeps bCompleteRequete from running.
        bAppliquee = bAppliqueNomEtLibelle(clAcces()) && (!bComplete || bCompleteRequete());
        return true;
    };
    if (!bAccepte(clAcces(), fnApplique) || !bAppliquee)
        return;

    // A refused merge has undone or dropped the steps itself.
    if (clAcces().ValideModifications() != eExecution::Faite)
        return CTQDialogRequete::ESC();

    m_eSuite = eSuite;
    CTQDialogRequete::RET();
}

void CTQDescriptionRequete::ESC()
{
    // Drops what the facade has pending before the window closes. ValidePour goes straight to the
    // base after a refused merge, so as not to come through here.
    clAcces().bAnnuleTout();
    CTQDialogRequete::ESC();
}

// The bubble keeps away while the name or the label is being typed.
void CTQDescriptionRequete::AssocieAide()
{
    m_clAide.SetTextes(m_tabNotes[0].eNote, m_tabNotes[1].eNote, m_tabNotes[2].eNote, eTexte::AideFurtivePied);

    const auto fnSaisie = [this](bool bEnCours)
    {
        m_bSaisieEnCours = bEnCours;
        PlaceBulle(false);
    };
    Associe(u"OnEntreeNomLogique", [=] { fnSaisie(true); });
    Associe(u"OnEntreeLibelle", [=] { fnSaisie(true); });
    Associe(u"OnSortieLibelle", [=] { fnSaisie(false); });
    Associe(u"OnSortieNomLogique",
            [=, this]
            {
                // An unchanged name is not cleaned. The cleaning comes before the end of typing is
                // noted, so that the bubble returns after it.
                if (pszLitChampTexte(u"SAI_NOMLOGIQUE") != clRequete().GetNom())
                    NettoieSaisieNomLogique();
                fnSaisie(false);
            });

    Associe(u"OnOuverture",
            [this]
            {
                m_bPrete = true;
                // On opening, the bubble is asked to show at once only if the query has no rows
                // yet.
                PlaceBulle(clAcces().nGetNbLignes() == 0);
            });
    Associe(u"OnModifieTailleFen", [this] { PlaceBulle(false); });
    Associe(u"OnChangeAideTransparente",
            [this]
            {
                BasculeAide();
                PlaceBulle(true);
            });
}

void CTQDescriptionRequete::BasculeAide()
{
    CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    // Two separate flags: the one for the session is flipped and not saved, the lasting one is
    // flipped and written out. bSansAide must read the same one that is flipped here.
    if (!bAideBasculeePourDeBon())
        return clConfig.SetSansAideTransCourante(!clConfig.bSansAideTransCourante());
    clConfig.SetSansAideTrans(!clConfig.bSansAideTrans());
    clConfig.Sauve();
}

bool CTQDescriptionRequete::bSansAide() const
{
    const CConfigEditeurRequete& clConfig = clGetConfigEditeur();
    return bAideBasculeePourDeBon() ? clConfig.bSansAideTrans() : clConfig.bSansAideTransCourante();
}

// Notes seen once are known: the next windows of the session leave them off, until Alt+F1 asks for them again.
CTQDescriptionRequete::~CTQDescriptionRequete()
{
    if (m_clAide.bAEteVue())
        clGetConfigEditeur().SetSansAideTransCourante(true);
}

// Asked for, the notes on the window come at once, and stay until it closes.
void CTQDescriptionRequete::AideContextuelle()
{
    m_bAideDemandee = true;
    // PlaceBulle heeds bVisible only when it creates the bubble, so an existing one has to go
    // first. The flag above must be set by then, or bSansAide could destroy the bubble instead.
    m_clAide.Detruit();
    PlaceBulle(true);
}

void CTQDescriptionRequete::PlaceBulle(bool bVisible)
{
    if (!m_bPrete)
        return;
    if ((bSansAide() && !m_bAideDemandee) || m_bSaisieEnCours)
        return m_clAide.Detruit();

    const auto rCible = [](const stNoteAide& stNote)
    {
        const gui::Rect rPremier = rChamp(stNote.sChamp);
        if (stNote.sJusquA.empty())
            return rPremier;
        const gui::Rect rDernier = rChamp(stNote.sJusquA);
        // The smallest rectangle around both controls, whichever comes first: spans of 10 to 110
        // and 300 to 380 across give 10 to 380.
        return gui::Rect{std::min(rPremier.left, rDernier.left), std::min(rPremier.top, rDernier.top),
                         std::max(rPremier.right, rDernier.right), std::max(rPremier.bottom, rDernier.bottom)};
    };
    m_clAide.SetCibles(
        {rCible(m_tabNotes[0]), rCible(m_tabNotes[1]), rCible(m_tabNotes[2]), rChamp(u"REQUETE_EN_CLAIR")});
    if (m_clAide.bEstCreee())
        m_clAide.SetZoneCible(gui::Rect::of(hGetHWnd().clientSize()));
    else
        m_clAide.Cree(hGetHWnd(), bVisible);
}
