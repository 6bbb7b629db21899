// Who may write an element document: locks, rights, source control and shared projects.

#include "contract/hote/pilotage.h"
#include "contract/projet/gestion_sources.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "contract/projet/service_projet.h"
#include "framework/document/document_objet_tq.h"
#include "framework/element/compagnon.h"
#include "framework/element/lecture_fichier.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "textes/document.h"

// Decides whether an element document may be written, and moves it between reading and writing.
// Rights, project membership and the object's own write state combine in bEtatLectureSeule, on
// which bEstModifiable and the refusal text rest. Without source control, m_stVerrou remembers who
// holds the file and bActualiseEtatExtraction refreshes it; with source control, the states it
// reports are asked for afresh and that lock is left alone. A switch made in place ends in
// ModeChange, which tells the code service, refreshes the lock and then the frames.
stEtatVerrou stEtatVerrou::stDuFichier(TextView sChemin, const IProjet* piProjet)
{
    // Every editor leaves a notice of who it is: a holder without one is some other program, and is said to be.
    if (os::isOpenForWriting(sChemin))
    {
        const std::optional<stInfoTenue> stTenue = stLitFichierCompagnon(sChemin);
        return {.bBloque = true,
                .sDetenteur = stTenue && !stTenue->sUtilisateur.empty() ? stTenue->sUtilisateur
                                                                        : sChargeChaine(eTexte::DetenteurInconnu)};
    }

    // Reached only when nobody has the file open for writing, so a file both open and extracted is
    // reported as blocked, never as extracted.
    const stInfoEmplacement stEmplacement = stLitEmplacementFichier(sChemin, piProjet).value_or(stInfoEmplacement());
    return {.bExtrait = stEmplacement.bValide, .sDetenteur = stEmplacement.sDetenteur};
}

IGestionSources* CDocumentObjetTQ::piGetGestionSources() const
{
    IProjet* piProjet = piGetProjetObjet();
    return piProjet ? piProjet->gestionSources() : nullptr;
}

// Null means that the project is not shared: the bPeut... tests below then refuse, and Partage
// does nothing.
IPartageProjet* CDocumentObjetTQ::piGetPartage() const
{
    IServiceProjet* piService = piGetServiceSource();
    return piService ? piService->partage() : nullptr;
}

// Inconnu for an element that source control has nothing to do with.
eEtatSource CDocumentObjetTQ::eGetEtatDuFichier() const
{
    const IGestionSources* piSources = piGetGestionSources();
    if (!piSources || !bElementExiste() || !clObjet().bAFichierPropre())
        return eEtatSource::Inconnu;
    return piSources->etat(clObjet().pszGetNomPhysique());
}

// The state

bool CDocumentObjetTQ::bDroitsGroupware() const
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    const IServiceDroits* piDroits = pclHote && piGetProjetCourant() ? pclHote->serviceDroits() : nullptr;
    // Permissive by default: modification is refused only when there is a host, a current project,
    // a rights service and an element, and that service says no.
    return !piDroits || !bElementExiste() || piDroits->peutModifier(clObjet().stGetIdentElement());
}

bool CDocumentObjetTQ::bAppartientAuProjet() const
{
    // Only an existing element with a file of its own can be foreign to the current project;
    // without a project, everything belongs.
    return !bElementExiste() || !piGetProjetCourant() || !clObjet().bAFichierPropre() || bDansProjet();
}

bool CDocumentObjetTQ::bEtatLectureSeule() const
{
    // These three outrank the write state: an object open for writing still counts as read-only
    // when rights are refused or the project does not have it.
    if (!pclGetObjetTQ() || !bDroitsGroupware() || !bAppartientAuProjet())
        return true;
    // A file not yet held for writing counts as editable if it can be extracted when the first
    // change asks for it.
    return !clObjet().bEstEnEcriture() && !bExtractionADemande();
}

bool CDocumentObjetTQ::bEstModifiable() const
{
    return !bEtatLectureSeule() && (clObjet().nGetValeurType() & eDroitElement::Modification) != 0;
}

std::optional<CTString> CDocumentObjetTQ::sRefusModification() const
{
    if (bEstModifiable())
        return std::nullopt;
    const CTString sNom = pclGetObjetTQ() ? clObjet().pszGetNomLogique() : CTString(title());
    // A known holder gives the more precise message; an extraction is named before a block when
    // both are set.
    if (m_stVerrou.bTenu())
        return clFormateMessageRes(m_stVerrou.bExtrait ? eTexte::VisualisationExtrait : eTexte::VisualisationBloque,
                                   sNom, m_stVerrou.sDetenteur);
    return clFormateMessageRes(eTexte::DocumentEnVisualisation, sNom);
}

bool CDocumentObjetTQ::bAutoriseModification() const
{
    // Inconnu allows the change because source control has no say over such an element.
    const eEtatSource eEtat = eGetEtatDuFichier();
    return eEtat == eEtatSource::Inconnu || eEtat == eEtatSource::Extrait;
}

bool CDocumentObjetTQ::bExtractionADemande() const
{
    // A document without views is never extracted on demand. The test against Inconnu must precede
    // the last one: it guarantees both the element and the source control service that the last
    // one uses.
    return bSousControleDeSource() && hasViews() && !bEstAncienneVersion() &&
           eGetEtatDuFichier() != eEtatSource::Inconnu &&
           !piGetGestionSources()->estReserveParUnAutre(clObjet().pszGetNomPhysique());
}

std::optional<CTString> CDocumentObjetTQ::sGetTexteGestionSource() const
{
    if (eGetEtatDuFichier() == eEtatSource::Inconnu)
        return std::nullopt;
    return piGetGestionSources()->texteEtat(clObjet().pszGetNomPhysique());
}

eEtatSourceDocument CDocumentObjetTQ::nGetEtatSource() const
{
    const IProjet* piProjet = piGetProjetObjet();
    if (!bElementExiste() || !piProjet)
        return eEtatSourceDocument::Libre;
    if (!bDroitsGroupware())
        return eEtatSourceDocument::DroitsRefuses;
    if (!bAppartientAuProjet())
    {
        // Two ways to be foreign: the project does not know the name at all, or it knows the name
        // but this document is not its element. An empty name falls in the second case.
        const CTString& sNom = clObjet().pszGetNomLogique();
        return !sNom.empty() && !piProjet->contient(sNom) ? eEtatSourceDocument::InconnuDuProjet
                                                          : eEtatSourceDocument::AutreFichierDansLeProjet;
    }
    if (bAutoriseModification())
        return eEtatSourceDocument::Libre;
    // From here the state is neither Inconnu nor Extrait, so the source control service exists and
    // the file is not extracted by this user.
    if (!bSousControleDeSource())
        return eEtatSourceDocument::NonExtrait;
    // Not extracted but reserved by nobody else still answers Libre, since extraction remains
    // possible.
    return piGetGestionSources()->estReserveParUnAutre(clObjet().pszGetNomPhysique())
               ? eEtatSourceDocument::ReserveParUnAutre
               : eEtatSourceDocument::Libre;
}

bool CDocumentObjetTQ::bActualiseEtatExtraction()
{
    // With source control the answer is true without comparison, so that callers refresh what they
    // show.
    if (piGetGestionSources())
        return true;

    const bool bTenuAvant = m_stVerrou.bTenu();
    // Outside normal mode only the block is dropped, and what is known of an extraction stays. A
    // document that writes, or shows an older version, has no holder to name.
    if (!bElementExisteEnMode(eModeOuverture::Normal))
        m_stVerrou.bBloque = false;
    else if (clObjet().bEstEnEcriture() || bEstAncienneVersion())
        m_stVerrou = {};
    else
        m_stVerrou = stEtatVerrou::stDuFichier(clObjet().pszGetNomPhysique(), piGetProjetObjet());
    // Only passing between held and free counts: if one holder gives way to another, m_stVerrou is
    // updated but the answer is false.
    return m_stVerrou.bTenu() != bTenuAvant;
}

// Changing mode

bool CDocumentObjetTQ::PasseEnLecture()
{
    // New or changed work is saved while the file can still be written; if that save fails, the
    // document stays in writing mode.
    if (!pclGetObjetTQ() || ((clObjet().bEstNouveau() || bModifieIciOuChezHote()) && !DoFileSave()))
        return false;
    if (!clObjet().LibereEcriture())
    {
        AfficheErreurHote(clObjet().clGetErreur());
        return false;
    }
    // Keeps bReprendFichierLibere from taking the file back for writing after the user chose to
    // read.
    m_bLectureDemandee = true;
    ModeChange();
    return true;
}

bool CDocumentObjetTQ::PasseEnEcriture(bool bRecharger)
{
    if (!pclGetObjetTQ())
        return false;

    // What the document shows was read from the file: it may only be written over by what it was read from. A file
    // saved since then is taken up by reading the whole document again, or not at all.
    const stPassageEnEcriture stPassage = clObjet().stPasseEnEcriture(false);
    if (bRecharger && stPassage.bFichierChange && stPassage.bFichierLibre)
    {
        // The user's changes may be saved into another file; the file he asked to write is still this one.
        const CTString sChemin = clObjet().pszGetCheminSauvegarde();
        // SaveModified comes first because reopening closes this document. From here on only the
        // new one counts, and it may be null or open for reading only.
        const CDocumentObjetTQ* pclNouveau = SaveModified() ? pclRouvreDepuisDisque(sChemin) : nullptr;
        return pclNouveau && pclNouveau->clObjet().bEstEnEcriture();
    }

    if (!clObjet().bEstEnEcriture())
        SignaleEcritureRefusee(stPassage.bFichierChange && stPassage.bFichierLibre);
    else
        m_bLectureDemandee = false;
    ModeChange();
    return clObjet().bEstEnEcriture();
}

void CDocumentObjetTQ::SignaleEcritureRefusee(bool bModifieAilleurs)
{
    // The lock is read again first, so that the message names the present holder and not the one
    // seen at the open.
    bActualiseEtatExtraction();
    const CTString sFichier = clObjet().pszGetNomPhysique();
    CTString sMessage = clFormateMessageRes(eTexte::ModeInchangeable, sFichier);
    // The most specific cause wins: changed elsewhere, then a read-only file, then a holder, and
    // the general message when none applies.
    if (bModifieAilleurs)
        sMessage = clFormateMessageRes(eTexte::ModeFichierModifieAilleurs, sFichier);
    else if (os::isReadOnly(sFichier))
        sMessage = clFormateMessageRes(eTexte::ModeFichierProtege, sFichier);
    else if (m_stVerrou.bTenu())
        sMessage = clFormateMessageRes(m_stVerrou.bBloque ? eTexte::ModeFichierBloque : eTexte::ModeFichierExtrait,
                                       clObjet().pszGetCheminSauvegarde(), m_stVerrou.sDetenteur);

    // Under automation the error goes to the script, as a message box would wait for a user who
    // may not be there.
    if (IAutomate* piAutomate = pclGetApplicationHote() ? pclGetApplicationHote()->automate() : nullptr)
        piAutomate->signaleErreur(sMessage);
    else
        gui::messageBox({sMessage, gui::Buttons::Ok, gui::Severity::Warning});
}

void CDocumentObjetTQ::ModeChange()
{
    if (IServiceCode* piCode = piGetCodeHote())
        piCode->modeChange(clObjet().pszGetNomLogique(), clObjet().bEstEnEcriture());
    bActualiseEtatExtraction();
    UpdateFrameCounts();
}

// Shared projects

bool CDocumentObjetTQ::bPeutExtraire() const
{
    const IPartageProjet* piPartage = piGetPartage();
    // An element already open for writing may be extracted even where the project does not permit
    // extraction in general.
    return piPartage && bElementExisteEnMode(eModeOuverture::Normal) && !bEstAncienneVersion() &&
           (clObjet().bEstEnEcriture() || piPartage->extractionPermise());
}

bool CDocumentObjetTQ::bPeutReintegrer() const
{
    return piGetPartage() && bElementExisteEnMode(eModeOuverture::Redirige) && clObjet().bEstEnEcriture();
}

bool CDocumentObjetTQ::bExtraitDocument(bool bSauver)
{
    // The save comes last, so a refused extraction writes nothing.
    if (!bPeutExtraire() || os::isReadOnly(clObjet().pszGetNomPhysique()) || (bSauver && !DoFileSave()))
        return false;
    return bBascule(true);
}

bool CDocumentObjetTQ::bReintegreDocument()
{
    // The save precedes the switch, so that the file given back holds the latest work.
    if (!bPeutReintegrer() || !DoFileSave() || !bBascule(false))
        return false;
    // A user limited to reading had write access only through the extraction, so it is given up
    // here. ModeChange runs a second time because bBascule called it before the release.
    if (piGetPartage()->extractionPermise() && bUtilisateurEnLectureSeule() && clObjet().LibereEcriture())
        ModeChange();
    return true;
}

// True extracts, false reintegrates. It uses the sharing service without a test, so callers must
// pass bPeutExtraire or bPeutReintegrer first.
bool CDocumentObjetTQ::bBascule(bool bExtraction)
{
    const bool bReussi = clObjet().bBasculeFichier(bExtraction, *piGetPartage());
    if (!bReussi)
        AfficheErreurHote(clObjet().clGetErreur());
    // Run after a failure too, so that the frames and the lock show the state the object was
    // really left in.
    ModeChange();
    return bReussi;
}

bool CDocumentObjetTQ::bPeutPartager() const
{
    const Text sDossier = piGetPartage() ? piGetPartage()->repertoirePartage() : Text();
    const Text sChemin = piGetProjetObjet() ? piGetProjetObjet()->cheminDe(pszGetNomRequete()) : Text();
    // Only a file that exists and already lies in the sharing directory can be shared; a missing
    // service or project leaves an empty path.
    return !sDossier.empty() && bFichierExiste(sChemin) && bMemeRepertoire(os::directoryOf(sChemin), sDossier);
}

void CDocumentObjetTQ::Partage() const
{
    if (!piGetPartage())
        return;
    const stResultatPartage stResultat = piGetPartage()->partage(pszGetNomRequete());
    if (!stResultat.bReussi && !stResultat.sErreur.empty())
        pclGetApplicationHote()->afficheErreur(stResultat.sErreur);
}
