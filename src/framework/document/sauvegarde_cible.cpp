// Choosing the file that a save goes into.

#include "contract/hote/pilotage.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "framework/document/doc_tq_template.h"
#include "framework/document/fenetres/choix_fichier.h"
#include "framework/document/sauvegarde.h"
#include "framework/element/compagnon.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/document.h"
#include "textes/erreurs.h"

namespace
{

IAutomate* piGetAutomate()
{
    return pclGetApplicationHote() ? pclGetApplicationHote()->automate() : nullptr;
}

}  // namespace

void CSauvegardeDocument::SignaleRefus(const CTString& sRefus)
{
    if (bRetientErreur(sRefus))
        return;
    if (IAutomate* piAutomate = piGetAutomate())
        piAutomate->signaleErreur(sRefus);
    else
        gui::messageBox({sRefus, gui::Buttons::Ok, gui::Severity::Warning});
}

bool CSauvegardeDocument::bChoisitCible()
{
    if (m_clObjet.bEstIntegre() && m_bSousUnNom)
    {
        m_sCible = m_sAncienFichier;
        return true;
    }

    // A file that is another element's, or that could not be renamed, is only a proposal; with nobody to choose
    // another file, such a save is refused rather than made elsewhere.
    bool bImposee = !m_sCible.empty();
    if (m_bSousUnNom && m_clObjet.eGetMode() != eModeOuverture::Redirige && !m_clObjet.sGetCheminEnAttente().empty())
    {
        bImposee = bRenommeFichier();
        if (!bImposee && (piGetAutomate() || m_bProjetRefuse))
            return false;
    }
    if (const std::optional<CTString> sAutre =
            bImposee && !bVersSonFichier() ? m_clDocument.sAutreNomDuFichier(m_sCible) : std::nullopt)
    {
        if (piGetAutomate())
        {
            SignaleRefus(clFormateMessageRes(eTexte::FichierDAutreElement, m_sCible, *sAutre));
            return false;
        }
        bImposee = false;
    }
    if (!bImposee && !bDemandeNomFichier(m_sCible.empty() ? sCheminParDefaut() : m_sCible))
        return false;

    if (m_clObjet.eGetMode() == eModeOuverture::Redirige && bMemeChemin(m_sCible, m_clObjet.pszGetCheminSauvegarde()))
    {
        MessageBoxRes(eTexte::EnregistrementRedirige, m_sCible, m_sAncienFichier);
        m_sCible = m_sAncienFichier;
    }
    return !m_clDocument.isClosed() && bAccepteRemplacement() && bVerifieEcriture();
}

// Another file is only replaced once the user agrees, as the file dialog asks; a script's answer is No. Some files are
// never replaced, and no element goes into a file named as a companion, which would be taken for one.
bool CSauvegardeDocument::bAccepteRemplacement() const
{
    const bool bLeSien = bVersSonFichier() || bMemeChemin(m_sCible, m_clObjet.pszGetCheminSauvegarde());
    if (!bLeSien && bEstNomDeCompagnon(os::fileNameOf(m_sCible)))
    {
        SignaleRefus(clFormateMessageRes(eTexte::FichierDeCompagnon, m_sCible));
        return false;
    }
    if (bLeSien)
        return bAccepteModificationsAilleurs();
    m_bCibleLibre = !m_bRemplacementAccorde && !bCheminExiste(m_sCible);
    if (m_bRemplacementAccorde || m_bCibleLibre)
        return true;

    if (const std::optional<CTString> sRefus =
            sRefusRemplacement(m_sCible, m_clObjet.nGetTypeFichier(), m_clDocument.piGetProjetObjet()))
    {
        SignaleRefus(*sRefus);
        return false;
    }
    const gui::Message stQuestion{clFormateMessageRes(eTexte::RemplacerFichier, m_sCible), gui::Buttons::YesNo,
                                  gui::Severity::Question, gui::Answer::No};
    return gui::messageBox(stQuestion) == gui::Answer::Yes;
}

// What another program wrote into the element's file since it was read would be lost: only the user may agree to it.
bool CSauvegardeDocument::bAccepteModificationsAilleurs() const
{
    CEltProjetFile* pclFichier = m_clObjet.pclGetFichier();
    if (!pclFichier || !pclFichier->bModifieAilleurs())
        return true;

    const gui::Message stQuestion{clFormateMessageRes(eTexte::RemplacerFichierModifie, m_sCible), gui::Buttons::YesNo,
                                  gui::Severity::Question, gui::Answer::No};
    if (gui::messageBox(stQuestion) != gui::Answer::Yes)
        return false;
    pclFichier->AccepteModificationsAilleurs();
    return true;
}

// The file follows a rename of the element, unless the caller asks for another file altogether.
bool CSauvegardeDocument::bRenommeFichier()
{
    const CTString sEnAttente = m_clObjet.sGetCheminEnAttente();
    const bool bAutreFichier = !bVersSonFichier() && !bMemeNom(m_sCible, sEnAttente);
    if (bAutreFichier || !m_clObjet.bEstEnEcriture())
        return true;

    m_sCible = sEnAttente;
    if (m_piAncienDetenteur && !bPrevientProjet(*m_piAncienDetenteur))
    {
        m_bProjetRefuse = true;
        return false;
    }
    if (m_clObjet.bDeplaceFichier(m_sCible))
        return true;
    const CTString sMessage = clFormateMessageRes(eTexte::RenommageFichierImpossible, m_sAncienFichier, m_sCible,
                                                  m_clObjet.clGetErreur().sGetTexteSysteme());
    SignaleRefus(sMessage);
    return false;
}

// The project learns first what it must know of the new file, or a full disk would leave it there under another name.
bool CSauvegardeDocument::bPrevientProjet(IProjet& iProjet) const
{
    if (iProjet.prevoitChemin(m_clObjet.pszGetNomLogique(), m_sCible))
        return true;
    SignaleRefus(clFormateMessageRes(eTexte::ProjetNonEcritAvantSauvegarde, iProjet.chemin(), m_sCible));
    return false;
}

CTString CSauvegardeDocument::sCheminParDefaut() const
{
    if (!m_clDocument.pathName().empty())
        return m_clDocument.pathName();

    CTString sNom = sNettoieNom(CTString(m_clDocument.title()).Avant(u"#%;/\\"), eNettoyage::NomFichier);
    if (const docview::DocumentTemplate* pclTemplate = m_clDocument.documentTemplate())
        sNom += os::toLower(pclTemplate->kind().extension);

    const IProjet* piProjet = m_clDocument.piGetProjetObjet();
    if (piProjet && pclGetApplicationHote()->nomsRelatifsAuProjet())
        return os::joinPath(piProjet->repertoire(), sNom);
    return sNom;
}

bool CSauvegardeDocument::bDemandeNomFichier(TextView sPropose)
{
    if (piGetAutomate())
    {
        m_sCible = sCheminSansConflit(os::absolutePath(sPropose));
        return true;
    }
    if (!m_clDocument.hasViews())
        return false;

    if (IServiceProjet* piService = piGetServiceProjet(); !m_bCopie && piService && piService->aFenetreEnregistrement())
    {
        stIdentElement stElement = m_clObjet.stGetIdentElement();
        stElement.sChemin = sPropose;
        const std::optional<stCibleEnregistrement> stChoix = piService->choisitCibleEnregistrement(stElement);
        if (!stChoix)
            return false;
        m_sCible = stChoix->sChemin;
        m_sNomChoisi = stChoix->sNom;
        m_bAjoutDemande = stChoix->bAjouterAuProjet;
        return true;
    }

    const IdTexte eTitre = m_bCopie || m_bSansDroits ? eTexte::TitreEnregistrerCopie : eTexte::TitreEnregistrerSous;
    CFileDialogObjetTQ clDialogue(m_bResteDansProjet ? m_sAncienNom : CTString(), m_clObjet.nGetTypeFichier(),
                                  m_clDocument.piGetProjetObjet());
    const std::optional<CTString> sChoisi =
        clDialogue.sDemande(os::format(u"%s [%s]", sChargeChaine(eTitre), m_clDocument.title()), sPropose,
                            m_clDocument.documentTemplate()->kind());
    m_sCible = sChoisi.value_or(CTString());
    m_bRemplacementAccorde = sChoisi.has_value();  // the dialog asked
    return sChoisi.has_value();
}

// With nobody to ask, a file that is not the element's own is never overwritten.
CTString CSauvegardeDocument::sCheminSansConflit(TextView sPropose) const
{
    const auto bOccupe = [this](TextView sChemin)
    {
        const bool bLeSien = bMemeChemin(sChemin, m_clObjet.pszGetNomPhysique()) ||
                             bMemeChemin(sChemin, m_clObjet.pszGetCheminSauvegarde());
        return !bLeSien && (bCheminExiste(sChemin) || m_clDocument.sAutreNomDuFichier(sChemin));
    };
    if (!bOccupe(sPropose))
        return sPropose;

    const Text sBase = os::joinPath(os::directoryOf(sPropose), sNettoieNom(m_sAncienNom, eNettoyage::NomFichier));
    const Text sExtension = os::extensionOf(sPropose);
    CTString sChemin = sBase + sExtension;
    for (int nNumero = 1; bOccupe(sChemin); ++nNumero)
        sChemin = sBase + os::toText(nNumero) + sExtension;
    return sChemin;
}

bool CSauvegardeDocument::bVerifieEcriture() const
{
    while (const std::optional<gui::Message> stMessage = stObstacle())
    {
        if (bRetientErreur(stMessage->text))
            return false;
        if (IAutomate* piAutomate = piGetAutomate())
        {
            piAutomate->signaleErreur(stMessage->text);
            return false;
        }
        if (!m_clDocument.hasViews() || gui::messageBox(*stMessage) != gui::Answer::Retry)
            return false;
    }
    return true;
}

// Why the target cannot be written, with a Retry button when that may change.
std::optional<gui::Message> CSauvegardeDocument::stObstacle() const
{
    if (const std::optional<CTString> sImpossible = sEmplacementImpossible())
        return gui::Message{*sImpossible, gui::Buttons::Ok, gui::Severity::Warning, gui::Answer::Ok};
    if (!bCheminExiste(m_sCible))
        return std::nullopt;

    const bool bLeSien = bVersSonFichier();
    const bool bDisponible = bLeSien && (m_clObjet.bEstEnEcriture() || m_clDocument.bExtractionADemande());
    stEtatVerrou stVerrou = bDisponible ? stEtatVerrou() : stEtatVerrou::stDuFichier(m_sCible, nullptr);
    stVerrou.bExtrait = stVerrou.bExtrait && !m_clDocument.piGetGestionSources();
    const bool bEnVisualisation = bLeSien && !bDisponible;

    IdTexte eMessage = eTexte::EcrasementLectureSeule;
    if (stVerrou.bExtrait)
        eMessage = eTexte::ErreurFichierExtrait;
    else if (os::isReadOnly(m_sCible))
        eMessage = eTexte::ErreurFichierProtege;
    else if (stVerrou.bBloque)
        eMessage = eTexte::ErreurFichierBloque;
    else if (!bEnVisualisation)
        return std::nullopt;

    const bool bDefinitif = stVerrou.bExtrait || (bEnVisualisation && !stVerrou.bBloque);
    return gui::Message{clFormateMessageRes(eMessage, m_sCible, stVerrou.sDetenteur),
                        bDefinitif ? gui::Buttons::Ok : gui::Buttons::RetryCancel, gui::Severity::Warning,
                        gui::Answer::Cancel};
}

// A place where no file can be written says so before anything is: the disk's own reason would be the only word, and a
// vague one.
std::optional<CTString> CSauvegardeDocument::sEmplacementImpossible() const
{
    if (!os::isDirectory(os::directoryOf(m_sCible)))
        return clFormateMessageRes(eTexte::DossierIntrouvable, m_sCible);
    // The notice of who edits the file bears a longer name than the file: both must fit.
    os::FileStatus stEtat;
    if (os::status(sGetCheminCompagnon(m_sCible), stEtat) == std::errc::filename_too_long)
        return clFormateMessageRes(eTexte::NomFichierTropLong, os::fileNameOf(m_sCible));

    // A viewer never writes the file: once it is gone, under the name it had, there is nothing it could save into.
    const bool bEnVisualisation = !m_clObjet.bEstEnEcriture() && !m_clDocument.bExtractionADemande();
    if (bVersSonFichier() && !m_clObjet.bEstNouveau() && bEnVisualisation && !bCheminExiste(m_sCible))
        return clFormateMessageRes(eTexte::FichierDisparu, m_sCible);
    return std::nullopt;
}

// A file saved into the folder of another project goes to that project.
bool CSauvegardeDocument::bChangeProjetSelonDossier()
{
    const Text sDossier = os::directoryOf(m_sCible);
    IServiceProjet* piService = m_clDocument.piGetServiceSource();
    if (!piService || bMemeRepertoire(sDossier, os::directoryOf(m_sAncienFichier)) ||
        (m_piAncienProjet && m_piAncienProjet->accepteToutRepertoire()))
        return true;

    IProjet* piProprietaire = piService->projetDuRepertoire(sDossier);
    if (!piProprietaire || piProprietaire == m_piAncienProjet)
        return true;
    if (const std::optional<Text> sRefus = piProprietaire->refusDeplacement(m_sCible))
    {
        if (m_clDocument.hasViews())
            pclGetApplicationHote()->afficheErreur(*sRefus);
        return false;
    }
    m_clObjet.SetProjet(piProprietaire);
    return true;
}
