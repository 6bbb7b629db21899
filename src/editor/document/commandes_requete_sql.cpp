// The commands that turn typed SQL into a diagram, and that run a query.

#include "analysis/retro/retro_analyse_sql.h"
#include "contract/hote/application.h"
#include "contract/hote/pilotage.h"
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

namespace
{

// A script accepts the findings without reading them: it is told them, in the window's order, as the answers to
// boxes are, since they may say that a column now has another name.
void SignaleConstatsAcceptes(const CActionRAListe& clActions)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (!pclHote || !pclHote->estPilote())
        return;
    for (const CActionRA& clAction : clActions.tabGetActions())
        pclHote->automate()->repond(clAction.GetTexteAction(CActionRA::eLongueur::Longue), 1);
}

}  // namespace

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
    {
        m_clDocument.MiseAJour({.bNettoie = true});
        SignaleConstatsAcceptes(clActions);
    }

    CTStringArray tabObstacles;
    for (const CActionRA& clAction : clActions.tabGetActions())
        if (clAction.bEstBloquante())
            tabObstacles.push_back(clAction.GetTexteAction(CActionRA::eLongueur::Longue));
    return tabObstacles;
}
