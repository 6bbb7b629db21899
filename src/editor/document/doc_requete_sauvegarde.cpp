// Saving and closing a query document.

#include "editor/document/doc_requete.h"

#include "contract/projet/projet.h"
#include "editor/advice/bar_help_ctrl.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/lecture_seule_sql.h"
#include "editor/document/references_croisees.h"
#include "editor/document/template_requete.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/config_editeur.h"
#include "model/global_analyse.h"
#include "platform/docview/frame.h"
#include "textes/document_requete.h"

bool CDocRequete::DoSave(TextView sChemin, bool bRemplace)
{
    CXError clUtilisateurs;
    const bool bSauve = bSauveEtPropage(sChemin, bRemplace, clUtilisateurs);
    AfficheErreurHote(clUtilisateurs);
    return bSauve;
}

bool CDocRequete::bSauveEtPropage(TextView sChemin, bool bRemplace, CXError& clUtilisateurs)
{
    // Before the save decides anything from the query's name or modified flag.
    PrendCodeSaisi();
    if (isClosed())
        return false;

    const bool bSauve = CDocumentObjetTQ::DoSave(sChemin, bRemplace);
    // Asked once the save is over: the file of a renamed query has moved before the project knows its new path, and
    // a copy under another name or file is not what the project's other queries use.
    if (std::exchange(m_bModificationsATransmettre, false) && (m_pclRequete->bEstIntegre() || bSauveDansProjet()))
        TransmetModifications();
    if (std::exchange(m_bUtilisateursAMettreAJour, false))
        PropageAuxUtilisateurs(clUtilisateurs);
    return bSauve;
}

bool CDocRequete::bSauveObjet(TextView sChemin, bool bRecuperation)
{
    PrendCodeSaisi();
    if (bEstProduitRapports() && !m_pclRequete->bEstGraphique() && !bTexteEnLectureSeule(GetCodeSQLElement()))
    {
        if (!bRecuperation)
            pclGetApplicationHote()->afficheErreur(sChargeChaine(eTexte::ModificationInterditeRapports));
        return false;
    }

    if (!m_pclRequete->bAnalyseValide() && m_piAnalyse)
        m_pclRequete->VerifieAnalyse(m_piAnalyse, true);
    PrendCheminAnalyseDuProjet();
    if (!CDocumentObjetTQ::bSauveObjet(sChemin, bRecuperation))
        return false;

    const bool bModifiee = IsModified();
    if (!bPrepareSauvegarde())
    {
        SignaleEchecSauvegarde(m_pclRequete->clGetErreur(), sChemin, bRecuperation);
        return false;
    }
    if (!clGetManipRequete().bSauveObjet(*m_pclRequete, sChemin))
    {
        SignaleEchecSauvegarde(clGetManipRequete().clGetErreur(), sChemin, bRecuperation);
        return false;
    }

    if (!bRecuperation)
    {
        m_bSauveeModifiee |= bModifiee;
        m_bUtilisateursAMettreAJour = true;
        m_bModificationsATransmettre = true;
    }
    return true;
}

void CDocRequete::SignaleEchecSauvegarde(CXError clErreur, TextView sChemin, bool bRecuperation)
{
    if (bRecuperation && !bPremierEchecRecuperation())
        return;
    clErreur.Leve(eTexte::ErreurSauvegardeRequete, sChemin);
    AfficheErreurHote(clErreur);
}

void CDocRequete::PrendCheminAnalyseDuProjet()
{
    const IProjet* piProjet = piGetProjet();
    if (piProjet && !piProjet->cheminAnalyse().empty())
        m_pclRequete->SetChemin(piProjet->cheminAnalyse());
}

bool CDocRequete::bPrepareSauvegarde()
{
    clGetDiagramme().SetTitreResultat(m_pclRequete->GetNom());
    m_pclRequete->clGetJournal().Consolide();
    m_pclRequete->LitIdFichiersAnalyse(m_piAnalyse);

    // The model first: writing it renews the identifiers by which the diagram names its nodes.
    if (!m_pclRequete->bSauveElement() || !bEcritDiagramme())
        return false;

    m_pclRequete->MetAJourIdProjet();
    NotifieProjet();
    clGetDiagramme().CreeApercu();
    return true;
}

void CDocRequete::PropageAuxUtilisateurs(CXError& clMessage)
{
    CRefCroiseeRequete* pclTable = clGetRefsCroisees().pclTableDuNom(m_pclRequete->GetNom());
    CXError clErreur;
    if (!pclTable || pclTable->bPropage(*m_pclRequete, clErreur))
        return;

    clMessage.SetErreurDefinie(eErreurDefinie::MiseAJourUnions, m_pclRequete->GetNom());
    clMessage.AjouteErreurCopie(clErreur);
}

void CDocRequete::OnFileSaveAs()
{
    if (!m_pclRequete->bEstIntegre())
        return CDocumentObjetTQ::OnFileSaveAs();

    // An embedded query stays in its owner: what is saved is an independent copy.
    PrendCodeSaisi();
    if (CDocRequete* pclCopie = bPrepareSauvegarde() ? clGetTemplate().pclExporteRequete(*m_pclRequete, true) : nullptr)
        pclCopie->OnFileSaveAs();
}

void CDocRequete::OnCloseDocument()
{
    if (isClosed())
        return;
    if (m_pclConseils)
        m_pclConseils->ArreteTache();
    if (m_pclRequete)
    {
        FermeDocumentObjet();
        PrevientProprietaire();
    }
    clGetConfigEditeur().Sauve();
    RetireSource();
    CDocumentObjetTQ::OnCloseDocument();

    // The document is only deleted later, but its file must be free now.
    m_piAnalyse = nullptr;
    m_pclRequete = nullptr;
}

void CDocRequete::FermeSansSauver()
{
    if (m_pclRequete)
        bFermeObjet(gui::Answer::No);
    OnCloseDocument();
}

void CDocRequete::PrevientProprietaire()
{
    if (!m_clProprietaire || !m_pclRequete->bEstIntegre() || bEtatLectureSeule())
        return;
    const int nCode = m_bSauveeModifiee || IsModified() ? nFERMEE_MODIFIEE : nFERMEE_INCHANGEE;
    m_clProprietaire->OnCmdMsg({.id = ID_REQUETE_INTEGREE_FERMEE, .code = nCode, .sender = this});
}
