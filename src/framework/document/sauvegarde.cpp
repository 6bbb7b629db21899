#include "framework/document/sauvegarde.h"

#include "contract/projet/evenements.h"
#include "contract/projet/gestion_sources.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "framework/document/doc_tq_template.h"
#include "framework/document/fenetres/ajout_projet.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "platform/gui/application.h"
#include "textes/document.h"

namespace
{

// ".tqr" gives ".bkr" for the first copy, then ".tkr".
Text sExtensionDeSecours(Text sExtension, bool bPremiere)
{
    if (sExtension.empty())
        sExtension = u".";
    return sExtension.replace(1, 2, bPremiere ? u"bk" : u"tk");
}

// "Req.tqr" gives "Req.bkr". A file whose extension is spelt otherwise keeps it, so that "Req.TQR" beside it, whose
// copy is "Req.TQR.bkr", does not overwrite its copies.
Text sNomDeSecours(TextView sFichier, TextView sExtension, bool bPremiere)
{
    const bool bHabituel = os::extensionOf(sFichier) == os::toLower(sExtension);
    return (bHabituel ? os::stemOf(sFichier) : Text(sFichier)) + sExtensionDeSecours(Text(sExtension), bPremiere);
}

}  // namespace

namespace
{

// A saved element that is given another file than its own, or than the one that its rename waits for, is saved as
// the file dialog would save it: a new element in that file, and the former one left as it was last saved.
bool bAutreFichierDonne(const CObjetTQ& clObjet, TextView sCible)
{
    if (sCible.empty() || clObjet.bEstNouveau() || clObjet.bEstIntegre())
        return false;
    return !bMemeChemin(sCible, clObjet.pszGetNomPhysique()) &&
           !bMemeChemin(sCible, clObjet.pszGetCheminSauvegarde()) &&
           !bMemeChemin(sCible, clObjet.sGetCheminEnAttente());
}

}  // namespace

CSauvegardeDocument::CSauvegardeDocument(CDocumentObjetTQ& clDocument, TextView sChemin, bool bRemplace)
    : m_clDocument(clDocument), m_clObjet(clDocument.clObjet()),
      m_sCible(sChemin.empty() ? Text()
                               : sFichierDuMemeNom(sCheminDepuisProjet(clDocument.piGetProjetObjet(), sChemin))),
      m_bEnregistrerSous(bRemplace && (sChemin.empty() || bAutreFichierDonne(m_clObjet, m_sCible))),
      m_bCopie(!bRemplace), m_bSousUnNom(bRemplace && !sChemin.empty() && !m_bEnregistrerSous),
      m_sAncienNom(m_clObjet.pszGetNomLogique()), m_sAncienFichier(m_clObjet.pszGetNomPhysique()),
      m_piAncienProjet(m_clObjet.piGetProjet()),
      m_piAncienDetenteur(clDocument.bEstAncienneVersion() ? nullptr : clDocument.piGetProjetDetenteur()),
      m_bEtaitModifie(clDocument.bModifieIciOuChezHote()),
      m_bResteDansProjet(clDocument.bDansProjet() && !clDocument.bEstAncienneVersion())
{
}

bool CSauvegardeDocument::bExecute()
{
    const TRef<CObjetTQ> pclGarde = TRef(&m_clObjet);
    m_clDocument.m_bSauveDansProjet = false;
    VerifieDroits();
    if (!bChoisitCible() || (m_bEnregistrerSous && !bChangeProjetSelonDossier()))
    {
        Annule();
        return false;
    }
    m_clDocument.TraceSauvegarde(bVersSonFichier() ? CTString() : m_sCible);

    const bool bChangeDeFichier = !bVersSonFichier();
    ChoisitNom();
    if (!bEcrit())
    {
        Annule();
        return false;
    }
    m_clDocument.m_bSauveDansProjet = m_bResteDansProjet;
    if (m_bSansDroits)
        return true;

    if (bChangeDeFichier && m_clObjet.eGetMode() == eModeOuverture::Redirige)
        m_clObjet.RetourModeNormal();
    if (!m_bResteDansProjet && !m_clObjet.bEstIntegre())
        QuitteAncienneIdentite();
    m_clDocument.m_sNomAvantRenommage.clear();
    m_clDocument.bActualiseEtatExtraction();

    const bool bProjetAJour = bMetAJourProjet();
    m_clDocument.SetPathName(m_sCible, m_clDocument.hasViews());
    if (!bProjetAJour)
        return false;  // still modified: the next save tries the project again
    m_clDocument.SetModifiedFlag(false);
    if (m_bRejointProjet)
        AjouteAuxSources();
    return true;
}

bool CSauvegardeDocument::bVersSonFichier() const
{
    return (m_clObjet.bEstIntegre() && m_bSousUnNom) || bMemeChemin(m_sCible, m_clObjet.pszGetNomPhysique());
}

void CSauvegardeDocument::VerifieDroits()
{
    const IProjet* piProjet = m_clDocument.piGetProjetObjet();
    m_bSansDroits = m_bEnregistrerSous && !m_clObjet.bEstNouveau() && piProjet && !piProjet->estModifiable();
    if (m_bSansDroits && m_clDocument.hasViews())
        MessageBoxRes(eTexte::EnregistrerSousSansDroits);
}

// The name

void CSauvegardeDocument::ChoisitNom()
{
    if (m_bCopie)
    {
        m_bResteDansProjet = false;
        if (const auto stLibre = m_clDocument.stNomNouvelObjet(m_sCible); stLibre.bNomActuelPris)
            m_clDocument.DonneNom(stLibre.sNom);
        return;
    }

    // A new element that the project already knows has no former file to leave there.
    const bool bLaisseSonFichier = m_bEnregistrerSous || m_clObjet.eGetMode() == eModeOuverture::Redirige;
    if (bLaisseSonFichier && !bVersSonFichier() && !m_clObjet.bEstNouveau())
        m_bResteDansProjet = false;
    if (!m_bResteDansProjet && !m_bSansDroits && !(m_clObjet.bEstIntegre() && m_bSousUnNom))
        ChoisitNomDansProjet();
}

void CSauvegardeDocument::ChoisitNomDansProjet()
{
    CDocumentObjetTQ::stNomLibre stNom{sNettoieNom(m_sNomChoisi, eNettoyage::NomFichier)};
    if (m_sNomChoisi.empty())
        stNom = m_clDocument.stNomNouvelObjet(m_sCible);

    IProjet* piProjet = m_clDocument.piGetProjetObjet();
    m_bRejointProjet = m_clDocument.bProjetOuvert() && piProjet->estModifiable();

    const bool bAConfirmer = (!m_clObjet.bEstNouveau() && m_sNomChoisi.empty()) || stNom.bNomActuelPris;
    if (bAConfirmer && m_bAjoutDemande && !bEstProduitRapports() && m_clDocument.bProjetOuvert() &&
        m_clDocument.hasViews())
    {
        CFAjoutProjet clFenetre(*piProjet, stNom.bNomActuelPris, stNom.sNom, gui::mainWindow());
        m_bRejointProjet = clFenetre.nOuvre() != CTQDialog::nANNULE && m_bRejointProjet;
        stNom.sNom = clFenetre.sGetNom();
    }
    if (stNom.sNom != m_sAncienNom)
        m_clDocument.DonneNom(stNom.sNom);
}

// The file

bool CSauvegardeDocument::bEcrit()
{
    const gui::WaitCursor clAttente;

    // The recovery version gives way to the user's save, in the same write of the file: the user's save must not be
    // written into it, nor the work it holds be lost before the save is there.
    const bool bDansSonFichier = !m_bEnregistrerSous || bVersSonFichier();
    if (m_clObjet.bRecuperationEnCours() && bDansSonFichier && !m_clObjet.bSupprimeVersionCourante(true))
    {
        AfficheErreurHote(m_clObjet.clGetErreur());
        return false;
    }
    m_clDocument.m_bRecuperationReprise = false;
    m_clDocument.m_bSauvegardeReprise = false;

    if (m_bResteDansProjet && !m_bSansDroits)
        SauveCopieSecours();
    if (const IProjet* piProjet = m_clDocument.piGetProjetObjet(); piProjet && (m_bResteDansProjet || m_bRejointProjet))
        m_clObjet.SetDossierProjet(piProjet->repertoire());

    // Without rights on the project the user only gets a copy: the document stays the project's element.
    m_clObjet.SetSauveEnCopie(m_bSansDroits);
    m_clObjet.SetCibleLibre(m_bCibleLibre);
    const bool bEcrit = m_clDocument.bSauveObjet(m_sCible, false);
    m_clObjet.SetSauveEnCopie(false);
    m_clObjet.SetCibleLibre(false);
    return bEcrit;
}

// A missing copy is no reason to refuse the save.
void CSauvegardeDocument::SauveCopieSecours()
{
    // A file that moves with this save is still under its former name.
    const CTString sFichier = m_clObjet.pszGetNomPhysique();
    const CEltProjetFile* pclFichier = m_clObjet.pclGetFichier();
    const CTString sSurDisque = pclFichier ? pclFichier->sGetCheminSurDisque() : sFichier;
    const IApplicationHote* pclHote = pclGetApplicationHote();
    if (!pclHote || !pclHote->copiesDeSecours() || !m_clDocument.documentTemplate() || !bFichierExiste(sSurDisque))
        return;

    CTString sDossier = os::directoryOf(sFichier);
    if (m_clDocument.bProjetOuvert())
    {
        sDossier = clFormateMessageRes(eTexte::DossierCopiesSecours, m_clDocument.piGetProjetObjet()->repertoire());
        bCreeRepertoire(sDossier);
    }
    const Text sExtension = m_clDocument.documentTemplate()->kind().extension;
    const Text sCopie =
        os::joinPath(sDossier, sNomDeSecours(os::fileNameOf(sFichier), sExtension,
                                             std::exchange(m_clDocument.m_bPremiereCopieSecours, false)));
    // A copy is written in its own place only: a link put there would make it overwrite any file.
    if (m_clDocument.bProjetOuvert() && os::isLink(sDossier))
        return;
    if (!os::isLink(sCopie))
        bCopieFichier(sCopie, sSurDisque);
}

void CSauvegardeDocument::Annule()
{
    if (m_clDocument.isClosed())
        return;
    if (m_clObjet.pszGetNomLogique() != m_sAncienNom)
        m_clDocument.DonneNom(m_sAncienNom, true);
    if (m_clObjet.pszGetNomPhysique() != m_sAncienFichier)
        m_clObjet.bDeplaceFichier(m_sAncienFichier);
    m_clObjet.SetProjet(m_piAncienProjet);
}

// The project and the host

// The former file stays in the project, as it was last saved.
void CSauvegardeDocument::QuitteAncienneIdentite()
{
    m_clDocument.m_bPremiereCopieSecours = true;
    if (!m_piAncienDetenteur)
        return;

    m_clDocument.NotifieSousLeNom(eEvenement::ModificationsAbandonnees, m_sAncienNom);
    if (m_bEtaitModifie)
        m_piAncienDetenteur->modificationsAbandonnees(m_sAncienNom);
    m_clDocument.RetablitNomDansProjet(*m_piAncienDetenteur, m_sAncienNom);
}

bool CSauvegardeDocument::bMetAJourProjet()
{
    const CTString sNom = m_clObjet.pszGetNomLogique();
    // A rename reaches the project's file only now that the element's file bears it.
    bool bEcrit = !m_bResteDansProjet || !m_piAncienDetenteur ||
                  m_piAncienDetenteur->changeChemin(sNom, m_clObjet.pszGetCheminSauvegarde());
    if (m_bRejointProjet)
        bEcrit = (m_clDocument.bDeclareDansProjet() || !m_clDocument.bDansProjet()) && bEcrit;
    else if (m_clDocument.bDansProjet())
    {
        m_clDocument.NotifieElementProjet();
        m_clObjet.NotifieHote();
    }
    if (IServiceCode* piCode = m_clDocument.piGetCodeHote())
        piCode->elementEnregistre(sNom);
    m_clDocument.UpdateFrameCounts();
    if (!bEcrit)
    {
        const IProjet* piProjet = m_clDocument.piGetProjetObjet();
        SignaleRefus(clFormateMessageRes(eTexte::ProjetNonEcritApresSauvegarde, m_sCible,
                                         piProjet ? piProjet->chemin() : CTString(), sNom));
    }
    return bEcrit;
}

void CSauvegardeDocument::AjouteAuxSources()
{
    IGestionSources* piSources = m_clDocument.piGetGestionSources();
    if (!piSources || !m_bAjoutDemande || !m_clDocument.bDansProjet())
        return;

    const eEtatSource eEtat = piSources->etat(m_sCible);
    if (eEtat == eEtatSource::Inconnu || eEtat == eEtatSource::AAjouter)
        piSources->ajoute(m_sCible);
    if (os::isReadOnly(m_sCible))
        m_clDocument.PasseEnLecture();
}
