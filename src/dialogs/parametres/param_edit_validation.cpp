/*
 * Checks what was typed and carries it to the query. RET takes in the pending comment, the names
 * and the values, prepares the sources, then runs three steps of commands in one group: values,
 * order, names. The first step that is not carried out stops the rest, and a failure undoes the
 * group. A query that cannot be modified, or a test whose commands did not go through, gets its
 * values written directly instead, with no undo step.
 */
#include "dialogs/parametres/param_edit.h"

#include "analysis/valeurs/preparation.h"
#include "commands/document_requete.h"
#include "commands/noms_publics.h"
#include "commands/requete/parametres.h"
#include "dialogs/select/refus.h"
#include "framework/document/document_objet_tq.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "model/global_analyse.h"
#include "model/noms/tables_noms.h"
#include "textes/fenetre_parametres.h"

// A value left empty by mistake would give rows that look like an answer: the user says that it is meant.
bool CTQParamEdit::bValeursVoulues()
{
    for (int i = 0; m_eMode == eMode::Test && i < std::ssize(m_tabLignes); ++i)
    {
        // An inactive parameter may stay empty, so no question is asked about it.
        if (!bEstActive(i) || !m_tabLignes[i].sValeur.empty())
            continue;
        const gui::Answer eReponse =
            gui::messageBox({.text = clFormateMessageRes(eTexte::TestParametreSansValeur, m_tabLignes[i].sNom),
                             .buttons = gui::Buttons::YesNo,
                             .severity = gui::Severity::Warning,
                             .preselected = gui::Answer::No});
        if (eReponse != gui::Answer::Yes)
        {
            // The user is taken back to the empty value. Earlier rows already confirmed are asked
            // about again at the next validation.
            SelectionneLigneTable(u"TAB_PARAM", i + 1);
            OnSelectParam();
            DonneFocus(u"SAI_VALTEST");
            return false;
        }
    }
    return true;
}

void CTQParamEdit::RET()
{
    // The comment otherwise reaches its record when the field is left. Reading it here keeps one
    // that is still being typed.
    OnSortieCommentaire();
    if (!bValideNoms() || !bValeursVoulues())
        return;
    // The check boxes are read here, so this must come before the window closes.
    PrepareSources();
    if (!bEstModifiable())
    {
        EcritValeursSansCommande();
        return CTQDialogRequete::RET();
    }

    CContremaitre& clHistorique = m_iDocument.clGetDocument().clGetContremaitreCourant();
    m_clRefus = CIssue::Faite();
    eExecution eIssue = clHistorique.nDebutGroupeId(eTexte::EtapeModificationParametres);
    // Names come last: a rename can merge two parameters, after which nGetNbParametres() would no
    // longer match the records that the first two steps go through. If the group could not be
    // opened, no step runs.
    for (const auto pfnEtape :
         {&CTQParamEdit::nAppliqueValeurs, &CTQParamEdit::nAppliqueOrdre, &CTQParamEdit::nAppliqueNoms})
        if (eIssue == eExecution::Faite)
            eIssue = (this->*pfnEtape)();
    // The group is closed whatever the outcome, since it must be complete before it can be undone.
    // With no step in it, an undo would take back an earlier action of the user, hence bEtapes.
    const bool bEtapes = clHistorique.bFinGroupe();

    // A refused change takes back those made before it: the query is as it was, and the window says why.
    if (eIssue == eExecution::Echouee)
    {
        // The redo list is emptied so that the refused change cannot be played again.
        if (bEtapes && clHistorique.bUndo())
            clHistorique.VideRedo();
        if (m_eMode == eMode::Edition)
            return SignaleRefus(m_clRefus);
    }

    // A query that may not be changed after all can still be tested, with the values that were typed.
    const bool bTestQuandMeme = m_eMode == eMode::Test && eIssue != eExecution::RefuseeApresExtraction;
    if (eIssue != eExecution::Faite && bTestQuandMeme)
        EcritValeursSansCommande();
    // In edition, any outcome but Faite leaves the window open. In a test, RefuseeApresExtraction
    // alone does.
    if (eIssue == eExecution::Faite || bTestQuandMeme)
        CTQDialogRequete::RET();
}

void CTQParamEdit::PrepareSources()
{
    // RET can run several times when the window stays open, and the sources would otherwise pile
    // up.
    m_tabTextesSources.clear();
    for (const TRef<CRequete>& pclSource : m_tabSources)
    {
        std::vector<stValeurParametre> tabValeurs;
        // Parameters are matched to their source by query, then passed by name. An inactive one is
        // left out altogether, which is not the same as passing an empty value.
        for (int i = 0; i < std::ssize(m_tabLignes); ++i)
            if (m_tabLignes[i].pclRequete == pclSource.get() && bEstActive(i))
                tabValeurs.push_back({m_tabLignes[i].sNom, m_tabLignes[i].sValeur});
        m_tabTextesSources.push_back(stPrepareSource(*pclSource, *m_iDocument.piGetAnalyse(), tabValeurs));
    }
}

void CTQParamEdit::EcritValeursSansCommande()
{
    // The query's own parameters are the first records, so the count bounds the loop before the
    // sources' rows. Names, order and comments are left as they are.
    for (int i = 0; i < m_clRequete.nGetNbParametres(); ++i)
    {
        m_tabLignes[i].pclParametre->SetValeur(m_tabLignes[i].sValeur);
        m_tabLignes[i].pclParametre->SetActif(bEstActive(i));
    }
}

eExecution CTQParamEdit::nAppliqueValeurs()
{
    // A command is made just for what differs, so validating an untouched window leaves the values
    // alone. Once one is not carried out, the tests on eIssue skip all the others.
    eExecution eIssue = eExecution::Faite;
    for (int i = 0; eIssue == eExecution::Faite && i < m_clRequete.nGetNbParametres(); ++i)
    {
        const _stPARAMEx& stLigne = m_tabLignes[i];
        CParam* pclParametre = stLigne.pclParametre;
        if (stLigne.sValeur != pclParametre->sGetValeur())
            eIssue = nExecuteEtape(std::make_unique<CFModifieValeurParametre>(pclParametre, stLigne.sValeur));
        if (eIssue == eExecution::Faite && bEstActive(i) != pclParametre->bEstActif())
            eIssue = nExecuteEtape(std::make_unique<CFModifieActiveParametre>(pclParametre, bEstActive(i)));
        if (eIssue == eExecution::Faite && stLigne.sCommentaire != pclParametre->GetCommentaire())
            eIssue = nExecuteEtape(std::make_unique<CFModifieCommentaireParametre>(pclParametre, stLigne.sCommentaire));
    }
    return eIssue;
}

// Once the order has changed, every parameter is given its place, so that the query's order is the window's whatever
// the moves made on the way.
eExecution CTQParamEdit::nAppliqueOrdre()
{
    const int nNombre = m_clRequete.nGetNbParametres();
    bool bOrdreModifie = false;
    for (int i = 0; i < nNombre; ++i)
        bOrdreModifie = bOrdreModifie || m_clRequete.pclGetParametre(i) != m_tabLignes[i].pclParametre;
    // With A, B, C in the query and B, A, C in the window, index 0 already differs: B is then
    // given place 0, A place 1 and C place 2.
    if (!bOrdreModifie)
        return eExecution::Faite;

    for (int i = 0; i < nNombre; ++i)
        if (const eExecution eIssue =
                nExecuteEtape(std::make_unique<CFModifieIndiceParametre>(m_tabLignes[i].pclParametre, i));
            eIssue != eExecution::Faite)
            return eIssue;
    pclGetApplicationHote()->afficheMessage(sChargeChaine(eTexte::OrdreParametresTitre),
                                            sChargeChaine(eTexte::OrdreParametresModifie));
    return eExecution::Faite;
}

eExecution CTQParamEdit::nAppliqueNoms()
{
    eExecution eIssue = eExecution::Faite;
    // Does nothing once a rename has failed, so the loops below need no test of their own.
    const auto Renomme = [&](CParam* pclParametre, TextView sNom)
    {
        if (eIssue == eExecution::Faite && pclParametre->sGetNom() != sNom)
            eIssue =
                nExecuteEtape(std::make_unique<CFModifieNomParametre>(pclParametre, sNom, OPTIONS_RENOMMAGE_EDITION));
    };

    // Taking another parameter's name merges the two: one that gives its name away must let go of it first.
    for (const _stPARAMEx& stLigne : m_tabLignes)
    {
        // To swap A and B, each name is wanted by the other's record, so both parameters first
        // take a provisional name, then their final ones. If A becomes B while B keeps its name,
        // B's own record still wants it: nothing is freed, and the merge takes place. The name
        // table is rebuilt from the query for each provisional name, and so knows those already
        // given.
        const CTString sActuel = stLigne.pclParametre->sGetNom();
        const auto bLeVeut = [&sActuel](const _stPARAMEx& stAutre) { return bMemeNom(stAutre.sNom, sActuel); };
        if (!bLeVeut(stLigne) && m_tabLignes.nChercheSi(bLeVeut) >= 0)
            Renomme(stLigne.pclParametre, CHashTableParam(m_clRequete).GenereNomsUniques(1, u"Provisoire").front());
    }
    for (const _stPARAMEx& stLigne : m_tabLignes)
        Renomme(stLigne.pclParametre, stLigne.sNom);
    return eIssue;
}

eExecution CTQParamEdit::nExecuteEtape(PFoncUtil pclFonc)
{
    // The reason of a refusal lands in m_clRefus, which RET shows in edition mode.
    return m_iDocument.clGetDocument().nExecuteFonc(std::move(pclFonc), &m_clRefus);
}
