/*
 * Displays the optimiser's proposals in three views, each with its own table, and lets the user
 * check those to apply. Check marks live in the visible table until SauveCoches copies them to the
 * engine, so this has to happen before the view changes or a new run starts. The project window
 * loads the queries, runs the engine on the selected ones and follows its progress while events
 * are still handled. The audit window displays the results of an engine that has already run.
 */
#include "dialogs/optimiseur/optim_projet.h"

#include "analysis/optimiseur/rapports.h"
#include "contract/projet/projet.h"
#include "dialogs/optimiseur/modif_analyse.h"
#include "lib/messages.h"
#include "textes/optimiseur.h"

namespace
{

constexpr TextView sSUPPORT = u"CHMP_FISupportOR";
constexpr TextView sOBJETS = u"TABLE_OBJET";
constexpr TextView sOBJET_ACTIF = u"TABLE_OBJET.TBL_ACTIVE";
constexpr TextView sJAUGE = u"JAUGE_PROGRESSION";

constexpr gui::Color crEchec = gui::Color::fromRgb(0xFF0000);
constexpr gui::Color crAnalyse = gui::Color::fromRgb(0x00FF00);
constexpr gui::Color crNonAnalyse = gui::Color::fromRgb(0xF7E400);

}  // namespace

COptimAffichage::COptimAffichage(TextView sFenetre, gui::WindowHandle hParent) : CTQDialogOptim(sFenetre, hParent)
{
    Associe(u"OnSelChangePlan", &COptimAffichage::OnSelChangePlan);
    Associe(u"OnCoche", &COptimAffichage::OnCoche);
    Associe(u"OnTous", [this] { CocheTout(true); });
    Associe(u"OnAucun", [this] { CocheTout(false); });
}

// The answer follows m_eVue, so reading or writing a cell after m_eVue has changed reaches another
// table.
TextView COptimAffichage::sGetTable() const
{
    if (m_eVue == eVueOptim::Pertinence)
        return u"TABLE_MODIFCLE_SCORE";
    return m_eVue == eVueOptim::Objet ? u"TABLE_MODIFCLE_OBJET" : u"TABLE_MODIFCLE_FICHIER";
}

int COptimAffichage::nGetIdentifiant(int nLigne) const
{
    // This identifier ties a row to its proposal. Row numbers cannot, as the views order and
    // repeat the proposals differently.
    return nLitChampEntierInd(sColonne(u"TBL_IdObjet"), nLigne);
}

void COptimAffichage::AfficheVue()
{
    SupprimeToutTable(sGetTable());
    for (const auto& [sEntete, pclDetail] : clGetMoteur().tabGetVue(m_eVue))
    {
        nAjouteLigneTable(sGetTable(), {pclDetail->bAppliquer, pszGetImageCle(*pclDetail), sEntete,
                                        pclDetail->sGetDescriptionRTF(), pclDetail->nIdentifiant});
    }
    AfficheChamp(u"GRP_ANALYSE");
    // The values of eVueOptim serve as plan numbers, as do those of ePlanMessage in
    // AfficheMessage.
    SetPlanChamp(sSUPPORT, static_cast<int>(m_eVue));
}

void COptimAffichage::AfficheMessage(ePlanMessage ePlan)
{
    // The notice about unreadable queries goes only with the plan for no analysis, where it
    // replaces the usual instruction.
    const bool bAucuneEtudiee = ePlan == ePlanMessage::RienAnalyse && clGetMoteur().bAucuneEtudiee();
    EcritChampTexte(u"LIB_NONETUDIEES", bAucuneEtudiee ? sChargeChaine(eTexte::OptimAucuneEtudiee) : CTString());
    AfficheChamp(u"LIB_NONETUDIEES", bAucuneEtudiee);
    AfficheChamp(u"LIB_CONSIGNE", !bAucuneEtudiee);
    MasqueChamp(u"GRP_ANALYSE");
    SetPlanChamp(sSUPPORT, static_cast<int>(ePlan));
}

void COptimAffichage::SauveCoches()
{
    // A proposal on several rows is written several times, the last row winning. OnCoche keeps
    // these rows equal, so the order does not matter.
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sGetTable()); ++nLigne)
        clGetMoteur().clGetDetail(nGetIdentifiant(nLigne)).bAppliquer =
            nLitChampEntierInd(sColonne(u"TBL_Appliquer"), nLigne) != 0;
}

// A key that several queries ask for has a row under each of them, and only one check mark.
void COptimAffichage::OnCoche()
{
    const int nIdentifiant = nLitChampEntier(sColonne(u"TBL_IdObjet"));
    const int nCoche = nLitChampEntier(sColonne(u"TBL_Appliquer"));
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sGetTable()); ++nLigne)
    {
        // The clicked row matches too and just gets its own value again.
        if (nGetIdentifiant(nLigne) == nIdentifiant)
            EcritChampEntierInd(sColonne(u"TBL_Appliquer"), nLigne, nCoche);
    }
}

void COptimAffichage::CocheTout(bool bCoche)
{
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sGetTable()); ++nLigne)
        EcritChampEntierInd(sColonne(u"TBL_Appliquer"), nLigne, bCoche);
}

void COptimAffichage::OnSelChangePlan()
{
    // Must come before m_eVue changes, while sGetTable still names the table that the user has
    // been checking.
    SauveCoches();
    CTTableau<int> tabSelection;
    // The selection is kept as identifiers, since row 3 of one view may show another proposal in
    // the next.
    for (int nRang = 1; nGetLigneSelectionTable(sGetTable(), nRang) > 0; ++nRang)
        tabSelection.push_back(nGetIdentifiant(nGetLigneSelectionTable(sGetTable(), nRang)));

    // The option is brought within the enumeration before the cast, so sGetTable and the plan
    // number always get a known view.
    m_eVue =
        static_cast<eVueOptim>(std::clamp(nLitChampEntier(u"SEL_AFFICHAGE"), static_cast<int>(eVueOptim::Pertinence),
                                          static_cast<int>(eVueOptim::Fichier)));
    AfficheVue();
    // Clears the new table's selection, so that only rows found in the saved list end up selected.
    DeselectionneTable(sGetTable());
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sGetTable()); ++nLigne)
    {
        // A key shown under several queries is selected on each of its rows.
        if (tabSelection.contains(nGetIdentifiant(nLigne)))
            SelectionneLigneTable(sGetTable(), nLigne);
    }
}

void COptimAffichage::Copie()
{
    CopiePropositions(clGetMoteur(), m_eVue);
}

void COptimAffichage::Imprime()
{
    ImprimePropositionsProjet(clGetMoteur());
}

CTQOptimRequeteProjet::CTQOptimRequeteProjet(IProjet& iProjet, gui::WindowHandle hParent)
    : COptimAffichage(u"OptimRequeteProjet", hParent), m_iProjet(iProjet)
{
    Associe(u"OnAnalyser", &CTQOptimRequeteProjet::OnAnalyser);
    Associe(u"OnAnnuleAnalyse", [this] { m_clMoteur.Annule(); });
}

void CTQOptimRequeteProjet::vInit()
{
    AfficheMessage(ePlanMessage::EnCours);
    const std::vector<Text> tabNoms = m_iProjet.elements(eTypeElement::Requete);
    EcritProprieteEntier(sJAUGE, eProprieteRV::BorneMax, static_cast<int>(tabNoms.size()));
    // The gauge first serves to count the queries read, and OnAnalyser sets it again for the
    // study.
    for (int nPrepares = 0; const Text& sNom : tabNoms)
    {
        EcritChampTexte(u"LIB_ENCOURS", clFormateMessageRes(eTexte::OptimPreparationObjet, sNom));
        EcritChampEntier(sJAUGE, ++nPrepares);
        m_clMoteur.bAjouteObjet(&m_iProjet, sNom);
    }

    // Rows are added in the engine's order, row 1 for index 0. OnAnalyser and ColorieObjets match
    // rows to queries by position alone, so this order must hold.
    for (int nIndice = 0; const COptimObjet& clObjet : m_clMoteur.tabGetObjets())
        nAjouteLigneTable(sOBJETS, {clObjet.bSelectionne, clObjet.sNom, eTypeElement::Requete, nIndice++});
    AfficheMessage(ePlanMessage::RienAnalyse);
    COptimAffichage::vInit();
}

// The run lets events through, and the window must not close under it.
void CTQOptimRequeteProjet::ESC()
{
    // During a run, Escape only asks the engine to stop. The window can be closed once bLance has
    // returned and the flag is down.
    if (m_bEnCours)
        m_clMoteur.Annule();
    else
        COptimAffichage::ESC();
}

void CTQOptimRequeteProjet::OnAnalyser()
{
    // SignaleProgression handles events in the middle of a run, so this action could otherwise
    // start a second run inside the first.
    if (m_bEnCours)
        return;
    // Keeps the marks of the proposals on display before the run replaces them.
    SauveCoches();

    std::vector<COptimObjet>& tabObjets = m_clMoteur.tabGetObjets();
    for (int nLigne = 1; COptimObjet & clObjet : tabObjets)
        clObjet.bSelectionne = nLitChampEntierInd(sOBJET_ACTIF, nLigne++) != 0;
    // Tested before the window is put in its running state, so this exit has nothing to restore
    // but the message.
    if (std::none_of(tabObjets.begin(), tabObjets.end(),
                     [](const COptimObjet& clObjet) { return clObjet.bSelectionne; }))
    {
        MessageBoxRes(eTexte::OptimAucunObjet);
        AfficheMessage(ePlanMessage::RienAnalyse);
        return;
    }

    EcritProprieteEntier(sJAUGE, eProprieteRV::BorneMax, static_cast<int>(tabObjets.size()));
    AfficheMessage(ePlanMessage::EnCours);
    // The list of queries stays greyed while the engine works on it; the selection has already
    // been copied.
    GriseChamp(u"GRP_OBJETS");
    m_bEnCours = true;
    // Returns only when the run has ended or been stopped, with SignaleProgression called along
    // the way.
    const bool bTermine = m_clMoteur.bLance([this](TextView sNom, int nIndice) { SignaleProgression(sNom, nIndice); });
    m_bEnCours = false;
    ActiveChamp(u"GRP_OBJETS");

    // Queries that could not be read are not queries that no key would help.
    if (!m_clMoteur.tabGetListeTriee().empty())
        AfficheVue();
    else
        AfficheMessage(bTermine && !m_clMoteur.bAucuneEtudiee() ? ePlanMessage::AucuneProposition
                                                                : ePlanMessage::RienAnalyse);
    // Done after a stopped run as well, where the colours tell which queries were reached.
    ColorieObjets();
}

// The gauge counts the queries done: at the end of a run that was not stopped, all of them.
void CTQOptimRequeteProjet::SignaleProgression(TextView sNom, int nIndice)
{
    EcritChampTexte(u"LIB_ENCOURS", sNom.empty() ? CTString() : clFormateMessageRes(eTexte::OptimAnalyseObjet, sNom));
    if (sNom.empty())
    {
        // A call without a name closes a query when its index is 0 or more, and the whole run when
        // it is negative. With 5 queries, starting index 2 puts the gauge at 2, finishing it puts
        // it at 3, and the final call puts it at 5.
        const bool bTermine = nIndice < 0;
        EcritChampEntier(sJAUGE, bTermine ? static_cast<int>(m_clMoteur.tabGetObjets().size()) : nIndice + 1);
        return;
    }
    EcritChampEntier(sJAUGE, nIndice);
    // Handling events here lets a click on the stop button or Escape reach the engine between two
    // queries.
    TraiteEvenementsRV();
}

// Red alone would not say what it means.
void CTQOptimRequeteProjet::ColorieObjets()
{
    bool bAEchecs = false;
    for (int nLigne = 1; const COptimObjet& clObjet : m_clMoteur.tabGetObjets())
    {
        // The lack of analysis is tested first, so a query left out of the run is not coloured as
        // failed or studied.
        const gui::Color crEtat = !clObjet.bAnalyse ? crNonAnalyse : clObjet.bEchec ? crEchec : crAnalyse;
        EcritCouleurLigne(sOBJET_ACTIF, nLigne++, crEtat);
        bAEchecs = bAEchecs || (clObjet.bAnalyse && clObjet.bEchec);
    }
    // The explanation appears as soon as one studied query has failed, and goes away after a run
    // without failures.
    AfficheChamp(u"LIB_ECHECS", bAEchecs);
}

void CFOptimRequeteAudit::vInit()
{
    // No run is started here: the engine's present state alone decides between the proposals and a
    // message. An empty list means that no key is proposed, unless no query could be studied.
    if (m_clMoteur.tabGetListeTriee().empty())
        AfficheMessage(m_clMoteur.bAucuneEtudiee() ? ePlanMessage::RienAnalyse : ePlanMessage::AucuneProposition);
    else
        AfficheVue();
    COptimAffichage::vInit();
}
