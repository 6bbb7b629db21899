// The commands that turn typed SQL into a diagram, and that run a query.

#include "analysis/retro/retro_analyse_sql.h"
#include "dialogs/analysis/retro_analyse.h"
#include "dialogs/parametres/param_edit.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/retro_analyse.h"

void CCommandesRequete::DeclareCommandesSQL()
{
    onCommand(
        eCommandeRequete::RetroAnalyse, [this] { OnRetroAnalyse(); },
        [this] { return !clGetRequete().bEstGraphique() && m_clDocument.bEstModifiable(); });
    onCommand(
        eCommandeRequete::Parametres, [this] { EditeParametres(); },
        [this] { return clGetRequete().nGetNbParametres() > 0; });
    onCommand(
        eCommandeRequete::Tester, [this] { OnTeste(); }, [] { return piGetProjetCourant() != nullptr; });
}

void CCommandesRequete::EditeParametres(TextView sParametreInitial)
{
    CTQParamEdit clFenetre(m_clDocument, CTQParamEdit::eMode::Edition, gui::mainWindow(), sParametreInitial);
    if (bValide(clFenetre))
        m_clDocument.MiseAJour({.bNettoie = true});
}

CTStringArray CCommandesRequete::OnRetroAnalyse()
{
    m_clDocument.PrendCodeSaisi();
    if (clGetRequete().eGetModeEdition() == eModeEdition::CodeSQL)
        MessageBoxRes(eTexte::RetroSyntaxeNonReconnue);
    if (clGetRequete().eGetModeEdition() != eModeEdition::SQLAnalyse || !m_clDocument.bEstModifiable())
        return {};

    CRetroAnalyseSQL clRetroAnalyse(clGetRequete(), m_clDocument.piGetAnalyse());
    clRetroAnalyse.bVerifie(clGetRequete().sGetCodeSQL());
    CActionRAListe& clActions = clRetroAnalyse.clGetActions();
    CTQReqRetroAnalyse clFenetre(m_clDocument, clActions, gui::mainWindow());
    const bool bAcceptee = clActions.nGetNbAction() == 0 || bValide(clFenetre);
    // The query is drawn now, so the host's text becomes the one it generates.
    if (bAcceptee && clRetroAnalyse.bEstApplicable() &&
        m_clDocument.nExecute<CFoncRetroAnalyseRequete>(clRetroAnalyse) == eExecution::Faite)
        m_clDocument.MiseAJour({.bNettoie = true});

    CTStringArray tabObstacles;
    for (const CActionRA& clAction : clActions.tabGetActions())
        if (clAction.bEstBloquante())
            tabObstacles.push_back(clAction.GetTexteAction(CActionRA::eLongueur::Longue));
    return tabObstacles;
}
