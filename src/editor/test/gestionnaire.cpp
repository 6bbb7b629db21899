/*
 * Starts test programs for one query, watches them and ends them. bLanceTest builds the request,
 * publishes it in shared memory, starts the process with the descriptors it inherits and lists the
 * run; a timer then removes finished runs through bRetireTestsFinis. While m_bArrete is false, the
 * last run in the list is the current one, and tabAttendFin and ArreteTest rely on that to take it
 * without checking for an empty list. m_bDansArret keeps that run listed while ArreteTest holds
 * references to it.
 */
#include "editor/test/gestionnaire.h"

#include "analysis/valeurs/preparation.h"
#include "contract/analyse.h"
#include "contract/hote/environnement.h"
#include "contract/projet/service_projet.h"
#include "editor/diagram/vue_requete.h"
#include "editor/test/fenetre_fin.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/sql/contexte_generation.h"
#include "model/sql/litteraux.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "platform/os/path.h"
#include "textes/mode_test.h"

namespace
{

constexpr int nAttenteCourteMs = 200;
constexpr int nAttenteAvantQuestionMs = 500;
// Short: the end of the current test gives the keys back to the main window.
constexpr gui::Milliseconds nPeriodeRamassage{100};
constexpr int nTypeElementRequete = 5;

// Names the statement that really runs: an UPDATE or DELETE that is only previewed reads rows, so
// it is announced as SELECT. A type outside the list gives an empty keyword.
TextView pszGetMotCle(eTypeRequete eType, bool bExecuter)
{
    switch (eType)
    {
    case eTypeRequete::Select:
        return u"SELECT";
    case eTypeRequete::Insert:
        return u"INSERT";
    case eTypeRequete::Update:
        return bExecuter ? u"UPDATE" : u"SELECT";
    case eTypeRequete::Delete:
        return bExecuter ? u"DELETE" : u"SELECT";
    case eTypeRequete::Union:
        return u"UNION";
    default:
        return {};
    }
}

// The other columns of the file that an UPDATE changes, in the file's order; none when the analysis does not know it.
CTStringArray tabAutresColonnes(IAnalyse& iAnalyse, const CFicSrc& clFichier, const CTStringArray& tabChangees)
{
    CTStringArray tabAutres;
    const TRef<IFichierGenerique> piFichier = iAnalyse.piGetFichierParNom(clFichier.sGetNom());
    // A file that the analysis does not know gives a null reference, so the loop never starts and
    // the caller falls back on "*".
    for (int i = 0; piFichier && i < piFichier->nGetNbRubrique(); ++i)
    {
        const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubriqueIndice(i);
        // The comparison uses the plain name, as tabChangees does; only the stored name takes its
        // SQL form.
        if (piRubrique && tabChangees.nCherche(CTString(piRubrique->pszGetNom())) < 0)
            tabAutres.push_back(sNomSQL(piRubrique->pszGetNom()));
    }
    return tabAutres;
}

// The rows that an UPDATE would change, with first each column that it changes and the value it would get, then its
// other columns: a changed column is not shown a second time. The reading form starts with "SELECT * FROM " and the
// name of the file that it changes.
CTString sColonnesChangeesDabord(CRequete& clRequete, IAnalyse& iAnalyse, const CTString& sLecture)
{
    constexpr TextView sDebut = u"SELECT * FROM ";
    constexpr TextView sEtoile = u"SELECT *";
    CContexteGenerationSQL clContexte(clRequete);
    CTStringArray tabColonnes;
    CTStringArray tabChangees;
    const CFicSrc* pclFichier = nullptr;
    for (CInsertRubrique* pclAffectation : clRequete.tabGetInsertRubriques())
    {
        const CRubAnalyse* pclCible = pclAffectation->pclGetRubriqueAnalyse();
        const CValSel* pclValeur = pclAffectation->pclGetValeur();
        if (!pclCible || !pclValeur)
            continue;
        const CTString sTitre = clFormateMessageRes(eTexte::TestNouvelleValeur, pclCible->sGetNom());
        tabColonnes.push_back(pclCible->GetSQLNom());
        tabColonnes.push_back(
            pclValeur->GetSQLOperande(clContexte, {bValeurEntreQuotes(&clRequete, pclAffectation->pclGetRubrique())}) +
            u" AS " + sNomSQL(sTitre));
        tabChangees.push_back(pclCible->sGetNom());
        // The last assignment kept decides the file whose other columns are listed, which suits an
        // UPDATE since it changes a single file.
        pclFichier = pclCible->pclGetFichier();
    }
    // A reading form that starts otherwise, or a query without a usable assignment, is shown
    // unchanged.
    if (!sLecture.starts_with(sDebut) || tabColonnes.empty())
        return sLecture;
    const CTStringArray tabAutres =
        pclFichier ? tabAutresColonnes(iAnalyse, *pclFichier, tabChangees) : CTStringArray();
    const CTString sAutres = tabAutres.empty() ? CTString(u"*") : tabAutres.sJoint(u", ");
    // Only the "SELECT *" is replaced, so the rest keeps its leading space. With PRIX changed to
    // 12 in a file that also has ID and NOM, "SELECT * FROM ART" becomes "SELECT PRIX, 12 AS
    // (title), ID, NOM FROM ART".
    return u"SELECT " + tabColonnes.sJoint(u", ") + u", " + sAutres + sLecture.substr(sEtoile.size());
}

// The text is copied as the launch gives it; when it is empty, bLanceTest fills it in before
// publishing the request.
stDemandeTest stDecritTest(const CRequete& clRequete, const CTQTstReqManager::stLancement& stLance)
{
    const stOptionsRequete& stOptions = clRequete.stGetOptions();
    return {.sSQL = stLance.sSQL,
            .sNom = clRequete.GetNom(),
            .sMotCle = Text(pszGetMotCle(clRequete.eGetType(), stLance.bExecuter)),
            .sConnexion = stOptions.sConnexion,
            .bParcoursDynamique = stOptions.bParcoursDynamique,
            .tabSources = stLance.tabSources,
            .bSansCorrection = stOptions.bSansCorrection,
            .bUnicode = stOptions.bUnicode};
}

// Leaves the program 200 ms to end by itself before it is killed.
void Termine(os::Process& clProcessus)
{
    if (!clProcessus.wait(nAttenteCourteMs))
        clProcessus.terminate();
}

}  // namespace

// Nobody is asked here, unlike in ArreteTest: each run still listed gets its short wait and is
// then killed.
CTQTstReqManager::~CTQTstReqManager()
{
    for (stTest& stEnCours : m_tabTests)
        Termine(stEnCours.clProcessus);
    bRetireTestsFinis();
}

std::optional<CTString> CTQTstReqManager::bLanceTest(CRequete& clRequete, IAnalyse& iAnalyse,
                                                     const stLancement& stOptions)
{
    // Clears the finished runs first, so that m_bArrete is up to date before the windows are asked
    // whether a test is under way.
    bRetireTestsFinis();
    if (!piGetServiceProjet())
        return sChargeChaine(eTexte::TestSansProjet);

    stDemandeTest stDemande = stDecritTest(clRequete, stOptions);
    if (stDemande.sSQL.empty())
    {
        // Only a diagram UPDATE that is not executed gets its columns rearranged; a previewed
        // DELETE keeps the plain reading form.
        const bool bApercuModification =
            !stOptions.bExecuter && clRequete.eGetType() == eTypeRequete::Update && clRequete.bEstGraphique();
        const auto fnApercu = [&clRequete, &iAnalyse](const CTString& sLecture)
        { return sColonnesChangeesDabord(clRequete, iAnalyse, sLecture); };
        const stTexteAvecValeurs stTexte = stGenereAvecValeurs(clRequete, iAnalyse, tabGetValeursTest(clRequete),
                                                               {.bFormeLecture = !stOptions.bExecuter},
                                                               bApercuModification ? std::function(fnApercu) : nullptr);
        if (!stTexte.sSQL)
            return sChargeChaine(eTexte::TestValeursRefusees) + u"\n\n" + stTexte.sErreur;
        stDemande.sSQL = *stTexte.sSQL;
    }

    // The run stays local until its program has started: on an early return, its memory and
    // channel go away with it and the list is untouched.
    stTest stNouveau;
    os::Error clErreur = stNouveau.clBloc.clPublie(stDemande);
    if (!clErreur)
        clErreur = stNouveau.clEtat.createUnnamed(sMEMOIRE_ETAT_TEST, sizeof(eEtatTest));
    if (!clErreur && stOptions.bAvecReponse)
        clErreur = stNouveau.clReponse.emplace().open();
    // A non-zero answer means that some window reports a running test; the empty text tells the
    // caller to stay silent.
    if (!clErreur && nEnvoieMessage(eMessageModeTest::TestEnCours) != 0)
        return CTString();
    if (!clErreur)
    {
        std::vector<Text> tabArguments = tabCreeLigneCommande(clRequete, stNouveau.clBloc.sGetNom());
        tabArguments.insert(tabArguments.end(), stOptions.tabOptions.begin(), stOptions.tabOptions.end());
        // In the order of their numbers, from nDESCRIPTEUR_BLOC_TEST on.
        std::vector<int> tabHerites = {stNouveau.clBloc.nGetDescripteur(), stNouveau.clEtat.descriptor()};
        if (stNouveau.clReponse)
        {
            // The option goes with the third descriptor: the program is told to answer on a
            // channel only when it inherits one.
            tabArguments.emplace_back(sOPTION_LIGNES_TEST);
            tabHerites.push_back(stNouveau.clReponse->childEnd());
        }
        const Text sProgramme =
            os::joinPath(piGetEnvironnementHote()->repertoire(eRepertoire::Programme), sPROGRAMME_TEST);
        clErreur =
            stNouveau.clProcessus.start(sProgramme, tabArguments, piGetServiceProjet()->repertoireTest(), tabHerites);
        // Released whether or not the start succeeded. While the editor held its own copy of this
        // end, the channel would stay open after the program ended, and the read in tabAttendFin
        // could wait for ever.
        if (stNouveau.clReponse)
            stNouveau.clReponse->releaseChildEnd();
    }
    if (clErreur)
        return clFormateMessageRes(eTexte::TestNonLance, clErreur.message());

    // Added before m_bArrete is cleared, so that the last run is the current one whenever the flag
    // is false.
    m_tabTests.push_back(std::move(stNouveau));
    m_bArrete = false;
    m_clRamasseur.start(nPeriodeRamassage,
                        [this]
                        {
                            // Skipped while ArreteTest has its window open, since removing the run
                            // would destroy the process and memory that the window refers to.
                            if (!m_bDansArret && bRetireTestsFinis())
                                nEnvoieMessage(eMessageModeTest::FinDeTest);
                        });
    return std::nullopt;
}

bool CTQTstReqManager::bTestEnCours()
{
    // A program may have ended since the last timer tick; removing it here updates m_bArrete
    // before it is read.
    if (!m_bDansArret)
        bRetireTestsFinis();
    return !m_bArrete;
}

int CTQTstReqManager::nEnvoieMessage(eMessageModeTest eMessage)
{
    if (const int nReponse = pclGetApplicationHote()->cadre().nMessageModeTest(eMessage))
        return nReponse;
    for (docview::Frame* pclCadre : docview::Application::instance().frames())
    {
        const auto* pclVue = dynamic_cast<CViewRequete*>(&pclCadre->view());
        // A frame that shows something other than a query counts as 0, and the search goes on to
        // the next one.
        if (const int nReponse = pclVue ? pclVue->nMessageModeTest(eMessage) : 0)
            return nReponse;
    }
    return 0;
}

std::vector<Text> CTQTstReqManager::tabCreeLigneCommande(const CRequete& clRequete, TextView sMemoire)
{
    std::vector<Text> tabArguments;
    if (clRequete.bEstIntegre())
        tabArguments.emplace_back(u"/REQ");
    tabArguments.push_back(os::format(u"/TQFILE=%d", nTypeElementRequete));
    tabArguments.push_back(u"/USER=" + pclGetApplicationHote()->nomUtilisateur());
    for (Text& sArgument : piGetServiceProjet()->argumentsTest(clRequete.GetNom(), sMemoire))
        tabArguments.push_back(std::move(sArgument));
    return tabArguments;
}

Bytes CTQTstReqManager::tabAttendFin()
{
    Bytes tabReponse;
    // Set before the wait, so that this run no longer counts as current and a later ArreteTest
    // returns at once. When no test is current, the answer is empty.
    if (!std::exchange(m_bArrete, true))
    {
        // Read as it comes: the program would wait for room to write the rest.
        stTest& stCourant = m_tabTests.back();
        // A failed read discards what had arrived, so the caller never takes a partial answer for
        // a whole one.
        if (stCourant.clReponse && stCourant.clReponse->readToEnd(tabReponse))
            tabReponse.clear();
        stCourant.clProcessus.wait(-1);
    }
    bRetireTestsFinis();
    return tabReponse;
}

void CTQTstReqManager::ArreteTest()
{
    if (std::exchange(m_bArrete, true))
        return;

    // The window lets events run: the test that it is about must stay listed until it closes, and the query that
    // owns this manager may be closed meanwhile, but not deleted.
    const docview::Application::DeletionGuard clGarde;
    m_bDansArret = true;
    stTest& stCourant = m_tabTests.back();
    os::Process& clProcessus = stCourant.clProcessus;
    // The question comes only after 500 ms without an end. If the window is cancelled, the program
    // is left alone: it stays listed, and the timer removes it when it ends.
    if (!clProcessus.wait(nAttenteAvantQuestionMs) &&
        CTQFinModeTst(clProcessus, stCourant.clEtat, gui::mainWindow()).bOuvre())
        Termine(clProcessus);
    // Lowered before the removal, as the references into the list are no longer used from here on.
    m_bDansArret = false;
    bRetireTestsFinis();
    nEnvoieMessage(eMessageModeTest::FinDeTest);
}

bool CTQTstReqManager::bRetireTestsFinis()
{
    // Each program is asked once: the current one may end between two questions, and must not leave the list
    // while it still counts as running.
    const stTest* pclCourant = m_tabTests.empty() ? nullptr : &m_tabTests.back();
    bool bCourantFini = false;
    const auto bFini = [&](stTest& stLance)
    {
        if (stLance.clProcessus.isRunning())
            return false;
        // True only if this run was still current: after ArreteTest or tabAttendFin the flag is
        // already set, and its end is not reported again.
        if (&stLance == pclCourant)
            bCourantFini = !std::exchange(m_bArrete, true);
        return true;
    };
    // The list may copy the predicate, but its captures are references, so bCourantFini is set
    // here all the same.
    m_tabTests.remove_if(bFini);
    // With nothing left to watch the timer rests until bLanceTest starts it again.
    if (m_tabTests.empty())
        m_clRamasseur.stop();
    return bCourantFini;
}
