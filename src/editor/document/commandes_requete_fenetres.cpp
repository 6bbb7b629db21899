// The commands that open an edit window.

#include "commands/facades/requete_access.h"
#include "commands/facades/requete_access_jointure.h"
#include "dialogs/analysis/validation.h"
#include "dialogs/conditions/liste_conditions.h"
#include "dialogs/conditions/set_condition.h"
#include "dialogs/joins/liste_jointures.h"
#include "editor/diagram/objets/conditions.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/doc_requete.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/commandes_document.h"

void CCommandesRequete::DeclareCommandesFenetres()
{
    onCommand(
        eCommandeRequete::Conditions, [this] { EditeToutesConditions(); }, [this] { return bEstSelection(); });
    onCommand(
        eCommandeRequete::CoherenceAnalyse, [this] { OnCoherenceAnalyse(); },
        [this] { return !clGetRequete().bAnalyseValide(); });
}

bool CCommandesRequete::bValide(CTQDialogRequete& clFenetre)
{
    return m_clDocument.nExecuteDialogueRequete(clFenetre, clFenetre.pclGetContremaitre()) == CTQDialog::nVALIDE &&
           m_clDocument.bARequete();
}

void CCommandesRequete::EditeEtFusionne(CTQDialogRequete& clFenetre, IdTexte eLibelle, const stMiseAJour& stEtapes)
{
    if (bValide(clFenetre) &&
        m_clDocument.FusionneUndo(*clFenetre.pclGetContremaitre(), true, eLibelle) == eExecution::Faite)
        m_clDocument.MiseAJour(stEtapes);
}

bool CCommandesRequete::bVerifieCoherence() const
{
    if (!clGetRequete().bAnalyseValide())
        pclGetApplicationHote()->afficheMessage(sChargeChaine(eTexte::TitreRequeteIncoherente),
                                                sChargeChaine(eTexte::RequeteIncoherente));
    return clGetRequete().bAnalyseValide();
}

void CCommandesRequete::OnDoubleClicObjet(clGObject* pclObjet)
{
    if (const auto* pclCondition = dynamic_cast<const CMGRCondition*>(pclObjet))
        EditeCondition(*pclCondition);
    else if (const auto* pclJointure = dynamic_cast<const CMGROpeJointure*>(pclObjet))
        EditeJointures(*pclJointure);
}

// The reserve is in no list, and is not edited until it has been placed.
void CCommandesRequete::EditeCondition(const CMGRCondition& clBoite)
{
    const CCondSel* pclCondition = clGetRequete().pclGetFeuille(clBoite.nGetIndice(), clBoite.eGetListe());
    if (!pclCondition || (clBoite.pclGetNoeud() && clBoite.pclGetNoeud() != pclCondition))
        return;

    CRequeteAccess clAcces(m_clDocument);
    clAcces.bCharge();
    const int nCondition = clAcces.nSelectionneCondition(pclCondition);
    if (nCondition < 0)
        return;

    CTQReqSelectSetCondition clFenetre(clAcces, nCondition, m_clDocument.bEstModifiable(), gui::mainWindow());
    if (!bValide(clFenetre))
        clAcces.bAnnuleTout();
    else if (clAcces.ValideModifications() == eExecution::Faite)
        m_clDocument.MiseAJour({.bNettoie = true});
}

void CCommandesRequete::EditeToutesConditions()
{
    CRequeteAccess clAcces(m_clDocument);
    clAcces.bCharge();
    CTQReqAllConditionEdit clFenetre(clAcces, m_clDocument.bEstModifiable(), gui::mainWindow());
    EditeEtFusionne(clFenetre, eTexte::ModificationConditions, {.bNettoie = true});
}

void CCommandesRequete::EditeJointures(const CMGROpeJointure& clBoite)
{

    CRequeteAccessMultiJointure clAcces(m_clDocument, CRequeteAccessBase::nGetLangueAffichage(),
                                        clBoite.CollecteNoeuds());
    clAcces.bCharge();
    CFenListeJointureEx clFenetre(clAcces, m_clDocument.bEstModifiable(), gui::mainWindow());
    if (bValide(clFenetre))
        m_clDocument.MiseAJour({.bResynchro = false});
}

void CCommandesRequete::OnCoherenceAnalyse()
{
    clGetRequete().VerifieAnalyse(m_clDocument.piGetAnalyse(), true);
    if (clGetRequete().bAnalyseValide())
        return MessageBoxRes(eTexte::RequeteCoherente);

    CTQValidation clFenetre(m_clDocument, gui::mainWindow());
    if (bValide(clFenetre))
        m_clDocument.MiseAJour({.bNettoie = true});
}
