// Opening an element document.

#include "contract/hote/environnement.h"
#include "contract/projet/evenements.h"
#include "contract/projet/projet.h"
#include "contract/projet/service_code.h"
#include "framework/document/doc_tq_template.h"
#include "framework/document/document_objet_tq.h"
#include "framework/document/recuperation.h"
#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/lecture_fichier.h"
#include "framework/element/manip_objet_tq.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "platform/os/path.h"
#include "textes/document.h"

namespace
{

// Takes an element document from a path to an open state in stages: what the file allows is
// settled before it is read, the element just read is checked, then the open is completed and its
// name reconciled with the project. The first stage gathers its decisions in a
// stPreparationOuverture and leaves the recovery flags on the document, where bOuvreDocumentObjet
// finds them after the load. m_eEtatOuverture carries the result of the reconciliation to
// bTermineOuvertureDocument, which announces the element. A false or empty answer means that the
// open must stop.
void PasseEnVisualisation(stPreparationOuverture& stPreparation)
{
    stPreparation.wDroits &= ~(eDroitElement::Modification | eDroitElement::ModificationEtendue);
}

// The user's own checked-out copy is opened in place of the file; someone else's leaves the file to be looked at.
void SuitExtraction(const stInfoEmplacement& stEmplacement, stPreparationOuverture& stPreparation)
{
    // The user's own checkout is tested first, so that it redirects and keeps its write access. A
    // location that is neither his nor valid changes nothing.
    if (stEmplacement.bEstDetenuPar(pclGetApplicationHote()->nomUtilisateur()))
        stPreparation.sRedirection = stEmplacement.sCheminExtrait;
    else if (stEmplacement.bValide)
        PasseEnVisualisation(stPreparation);
}

stPreparationOuverture stPrepareElementOuvert(CObjetTQ& clObjet, IProjet* piProjet)
{
    stPreparationOuverture stPreparation;
    stPreparation.wDroits = clObjet.nGetValeurType();
    // The project attached to the element replaces the one given by the caller.
    if (clObjet.piGetProjet())
        piProjet = clObjet.piGetProjetElement();
    // The checkout location matters only in a shared project without source control; elsewhere the
    // element's own rights stand.
    if (!piProjet || piProjet->gestionSources() || !piProjet->estPartage())
        return stPreparation;

    SuitExtraction(clObjet.stLitEmplacement().value_or(stInfoEmplacement()), stPreparation);
    return stPreparation;
}

// Whatever the user chose, the file is no longer as he last saved it, or will not be after his next save: the document
// says so until he saves.
void ApresReglement(eRecuperation eResultat, stPreparationOuverture& stPreparation)
{
    // Reprise sets bRecuperationReprise and bModifieApres; Ecartee sets the three other flags;
    // Reglee sets bSousLaDerniere and bModifieApres; Ignoree sets none. Annulee must be dealt with
    // before the call, since it would mark the document modified.
    stPreparation.bRecuperationReprise = eResultat == eRecuperation::Reprise;
    stPreparation.bSauvegardeReprise = eResultat == eRecuperation::Ecartee;
    stPreparation.bSousLaDerniere = eResultat == eRecuperation::Reglee || eResultat == eRecuperation::Ecartee;
    stPreparation.bModifieApres = eResultat != eRecuperation::Ignoree;
}

std::optional<stPreparationOuverture> stVerifieFichierAOuvrir(TextView sChemin, std::uint32_t dwType,
                                                              const IProjet* piProjet)
{
    // Whatever is wrong with the file, it is the load that will say so; but the version under a damaged one may be
    // read instead.
    stPreparationOuverture stPreparation;
    std::optional<stResumeFichier> stResume = stLitEnteteFichier(sChemin, 0, piProjet);
    if (!stResume)
    {
        const eRecuperation eResultat = eRegleRecuperation(sChemin, dwType);
        // An empty answer stops the open, whereas a default preparation lets the load go on.
        if (eResultat == eRecuperation::Annulee)
            return std::nullopt;
        ApresReglement(eResultat, stPreparation);
        return stPreparation;
    }
    // A file of another type keeps the default rights, and no question of recovery is asked about
    // it.
    if (stResume->dwTypeFichier != dwType)
        return stPreparation;

    if (piProjet && piProjet->estPartage())
    {
        SuitExtraction(stResume->stEmplacement, stPreparation);
        // A valid checkout has already redirected the open or removed write access, so the user's
        // own restriction is looked up only without one.
        if (!stResume->stEmplacement.bValide && bUtilisateurEnLectureSeule())
            PasseEnVisualisation(stPreparation);
    }
    if (!stPreparation.sRedirection.empty())
    {
        // From here on the checked-out copy is examined in place of the project's file. sChemin
        // now refers to the text held by stPreparation, so sRedirection must not change before the
        // last use of sChemin.
        sChemin = stPreparation.sRedirection;
        stResume = stLitEnteteFichier(sChemin);
    }
    // A user who may only look is never asked to settle a recovery: that choice belongs to someone
    // who can write the file.
    if (!stResume || stResume->stEntete.eGetEtat() != eEtatVersion::Recuperation || !stPreparation.bEcriturePermise())
        return stPreparation;

    const eRecuperation eResultat = eRegleRecuperation(sChemin, dwType);
    if (eResultat == eRecuperation::Annulee)
        return std::nullopt;
    ApresReglement(eResultat, stPreparation);
    return stPreparation;
}

}  // namespace

bool bUtilisateurEnLectureSeule()
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    // Without a host, or when the option has no value for this user, he may write.
    return pclHote && pclHote->environnement().option(u"DRZLECTURE", pclHote->nomUtilisateur()).value_or(0) != 0;
}

bool CDocumentObjetTQ::OnNewDocument()
{
    storePathName({});
    m_stVerrou = {};
    m_bPremiereCopieSecours = true;
    m_eEtatOuverture = eEtatOuverture::Ouvert;
    return true;
}

std::optional<stPreparationOuverture> CDocumentObjetTQ::stPrepareOuverture(TextView sChemin, int nVersion,
                                                                           IProjet* piProjet)
{
    // Cleared first, because some returns below do not set them: a value left by an earlier open
    // would make bOuvreDocumentObjet take up a recovery that this one does not have.
    m_bRecuperationReprise = false;
    m_bSauvegardeReprise = false;
    if (!piProjet)
        piProjet = piGetProjetObjet();
    // An element already in memory answers for itself, without reading the header or settling a
    // recovery.
    if (CObjetTQ* pclOuvert = clGetManipObjet().pclChercheObjetPhysique(sChemin, nVersion))
        return stPrepareElementOuvert(*pclOuvert, piProjet);
    // An explicit version is opened as it is: neither a checkout nor a recovery is looked for.
    if (nVersion != 0)
        return stPreparationOuverture();
    std::optional<stPreparationOuverture> stPreparation =
        stVerifieFichierAOuvrir(sChemin, clGetManipObjet().nGetTypeObjet(), piProjet);
    // The preparation is empty after a cancel, and both flags then stay false.
    m_bRecuperationReprise = stPreparation && stPreparation->bRecuperationReprise;
    m_bSauvegardeReprise = stPreparation && stPreparation->bSauvegardeReprise;
    return stPreparation;
}

bool CDocumentObjetTQ::bVerifieOuverture(CObjetTQ& clLu)
{
    // The checks concern what a user sees and may be asked; a document without views passes at
    // once.
    if (!hasViews())
        return true;
    // Lacking the Edition right refuses only an element that has its own file.
    if ((clLu.nGetValeurType() & eDroitElement::Edition) == 0 && clLu.bAFichierPropre())
        return false;

    // Conversion is at stake only when the file is opened normally for writing and its format is
    // not the current one. A document that only reads leaves the file in its format, so nothing is
    // asked.
    const bool bSeraConverti = clLu.eGetMode() == eModeOuverture::Normal && clLu.bEstEnEcriture() &&
                               clLu.pclGetFichier() &&
                               clLu.pclGetFichier()->stGetEntete().nVersion != stEnteteFichier::FORMAT_COURANT;
    return !bSeraConverti || bSauveAncienFormat(clLu);
}

// The elements of a project are converted with it; any other file is copied aside first.
bool CDocumentObjetTQ::bSauveAncienFormat(const CObjetTQ& clLu) const
{
    const CTString sChemin = clLu.pszGetCheminSauvegarde();
    const IProjet* piProjet = clLu.piGetProjetElement();
    if (!bEstProduitRapports() && piProjet && piProjet->contientA(clLu.pszGetNomLogique(), sChemin))
        return true;

    // The file is not tested for null, because bVerifieOuverture calls this method only after
    // finding one.
    const stEnteteFichier& stEntete = clLu.pclGetFichier()->stGetEntete();
    const CTString sDossier =
        clFormateMessageRes(eTexte::DossierAncienFormat, os::directoryOf(sChemin), stEntete.nVersion);
    const Text sProduit = pclGetApplicationHote() ? pclGetApplicationHote()->nomProduit() : Text();
    // The sub-version is shown only as ".x": version 12 with sub-version 3 ends in "12.x", and
    // with sub-version 0 in "12".
    const Text sFormat = os::format(u"%s %d%s", sProduit, stEntete.nVersion, stEntete.wSousVersion != 0 ? u".x" : u"");
    if (nMessageBoxRes(gui::Buttons::YesNo, eTexte::OuvrirAncienFormat, sChemin, sDossier, sFormat) != gui::Answer::Yes)
        return false;

    CXError clErreur;
    const Text sCopie = os::joinPath(sDossier, os::fileNameOf(sChemin));
    // Through a link the copy could land somewhere other than the path shown to the user, so links
    // are refused before anything is created.
    if (os::isLink(sDossier) || os::isLink(sCopie))
    {
        MessageBoxRes(eTexte::CopieAncienFormatSurLien, sChemin, sCopie);
        return false;
    }
    // The folder must exist before the copy, whose target is the first argument. If either step
    // fails, the open is refused, since the old format would have no copy.
    if (bCreeRepertoire(sDossier, &clErreur) && bCopieFichier(sCopie, sChemin, &clErreur))
        return true;
    AfficheErreurHote(clErreur);
    return false;
}

bool CDocumentObjetTQ::bOuvreDocumentObjet(TextView sChemin, int nVersion, bool bLectureEcriture)
{
    if (!pclGetObjetTQ())
        return false;

    // The work of a query never saved, kept aside by a program that did not end well: the query is new again, and its
    // document goes on keeping its work in that file.
    if (nVersion == 0 && clObjet().bEstEnEcriture() && bEstSecours(sChemin))
    {
        // bReprisDuSecours() needs both this path and an element that is new again.
        m_sCheminSecours = os::absolutePath(sChemin);
        m_bSecoursRepris = true;
        clObjet().DevientNouveauSansFichier();
    }

    m_eEtatOuverture = eEtatOuverture::Ouvert;
    m_bPremiereCopieSecours = true;
    // Reading an earlier version is not a wish to open the element read-only next time.
    m_bLectureDemandee = !bLectureEcriture && nVersion == 0;
    // The flag comes from stPrepareOuverture, which must therefore have run for this same open.
    if (m_bRecuperationReprise)
        clObjet().ReprendRecuperation();
    if (bLectureEcriture && nVersion == 0)
        ExtraitAOuverture();
    // Read after the checkout attempt, so that the lock state includes its effect;
    // SignaleVisualisation relies on it below.
    bActualiseEtatExtraction();
    SetTitle(clObjet().pszGetNomLogique());
    if (IServiceCode* piCode = piGetCodeHote())
        piCode->elementOuvert(clObjet().pszGetNomLogique(), hasViews());

    // A new element is only made known to the host. Without an open project the element is simply
    // declared; with one, its name must be reconciled, except for an earlier version, whose name
    // is left alone.
    if (clObjet().bEstNouveau())
        NotifieElementProjet();
    else if (!bProjetOuvert())
        bDeclareDansProjet();
    else if (!bEstAncienneVersion() && !bConcilieProjet())
    {
        m_eEtatOuverture = eEtatOuverture::Ferme;
        return false;
    }

    SignaleVisualisation();
    return true;
}

void CDocumentObjetTQ::ExtraitAOuverture()
{
    const IProjet* piProjet = piGetProjetDetenteur();
    // The false asks for a checkout without a save. The field records that the open itself checked
    // the element out.
    if (piProjet && piProjet->estPartage() && hasViews() && bElementExisteEnMode(eModeOuverture::Normal) &&
        clObjet().bEstEnEcriture())
        m_bExtraitAOuverture = bExtraitDocument(false);
}

bool CDocumentObjetTQ::bFichierEnRecuperation() const
{
    // The header is read from the disk again, and one that cannot be read counts as no recovery.
    const std::optional<stResumeFichier> stResume = stLitEnteteFichier(clObjet().pszGetNomPhysique());
    return stResume && stResume->stEntete.eGetEtat() == eEtatVersion::Recuperation;
}

bool CDocumentObjetTQ::bConcilieProjet()
{
    // The cases go from agreement to conflict. Say the project lists this file as A while the
    // element inside is called B: if B is unknown to the project, it is a rename to settle; if B
    // is known, the file is a copy and becomes A. Only the question in bConcilieRenommageExterne
    // can end in false.
    if (bDansProjet())
        return true;

    const std::optional<CTString> sNomDansProjet = sAutreNomDuFichier(clObjet().pszGetCheminSauvegarde());
    if (!sNomDansProjet)
    {
        // The file belongs to no other entry, so the name stands. An element renamed automatically
        // gets an identifier of its own, and is marked modified because its file does not have it
        // yet.
        if (clObjet().bRenommeAutomatiquement())
        {
            MessageBoxRes(eTexte::RenommeAutomatiquement, clObjet().pszGetNomLogique(), clObjet().pszGetNomPhysique());
            clObjet().NouvelIdentifiant();
            SetModifiedFlag(true);
        }
        return true;
    }

    // A viewer that reads what another program is recovering sees its rename, which is that program's until it saves.
    if (!clObjet().bEstEnEcriture() && bFichierEnRecuperation())
        return true;
    // There is a project here, since sAutreNomDuFichier found a name in one.
    if (!piGetProjetObjet()->contient(clObjet().pszGetNomLogique()))
        return m_bRecuperationReprise ? bReprendRenommage(*sNomDansProjet) : bConcilieRenommageExterne(*sNomDansProjet);

    // The project knows the name inside the file by another file, and this file by another name: it is a copy of that
    // element, made outside the program. It is the element of this file, with an identity of its own, and the file
    // bears its name from the next save on.
    DonneNom(*sNomDansProjet);
    // Without views the new name is taken silently, and the document is not marked as modified.
    if (!hasViews())
        return true;
    SetTitle(clObjet().pszGetNomLogique());
    MessageBoxRes(eTexte::RenommeAutomatiquement, clObjet().pszGetNomLogique(), clObjet().pszGetNomPhysique());
    SetModifiedFlag(true);
    return true;
}

bool CDocumentObjetTQ::bConcilieRenommageExterne(TextView sNomDansProjet)
{
    IProjet& iProjet = *piGetProjetObjet();
    const CTString sNom = clObjet().pszGetNomLogique();
    // This decides what the answer means. If the project can be changed, Yes renames its entry and
    // No opens the element all the same; if not, Yes opens it as it is and No gives up the open.
    const bool bPeutRenommer = iProjet.estModifiable();

    gui::Message stQuestion{{}, gui::Buttons::YesNo, gui::Severity::Question};
    stQuestion.text =
        clFormateMessageRes(bPeutRenommer ? eTexte::RenommeHorsProjet : eTexte::RenommeHorsProjetSansDroits,
                            sNomDansProjet, sNom, clObjet().pszGetNomPhysique());
    stQuestion.preselected = bPeutRenommer ? gui::Answer::Yes : gui::Answer::No;

    // While the question is on screen, this state keeps bTermineOuvertureDocument from announcing
    // an element whose name is not settled.
    m_eEtatOuverture = eEtatOuverture::Conciliation;
    const bool bOui = gui::messageBox(stQuestion) == gui::Answer::Yes;
    // The document may have been closed while the question was up, and the open must then go no
    // further.
    if (isClosed())
        return false;
    m_eEtatOuverture = eEtatOuverture::Ouvert;
    if (!bPeutRenommer)
        return bOui;

    // The file bears the name already: the project's file may follow at once, unless another program holds the file.
    if (bOui && iProjet.renomme(sNomDansProjet, sNom))
    {
        if (clObjet().bEstEnEcriture())
            iProjet.changeChemin(sNom, clObjet().pszGetCheminSauvegarde());
        NotifieSousLeNom(eEvenement::ElementRenomme, sNomDansProjet);
        // Keeps bTermineOuvertureDocument from welcoming the element as an unknown one.
        m_eEtatOuverture = eEtatOuverture::OuvertEtRenomme;
    }
    return true;
}

// The recovered work renamed the element: a change not saved yet, which a close without saving takes back.
bool CDocumentObjetTQ::bReprendRenommage(TextView sNomDansProjet)
{
    IProjet& iProjet = *piGetProjetObjet();
    // If the project cannot take the rename, the user is asked as for a rename made outside.
    if (!iProjet.estModifiable() || !iProjet.renomme(sNomDansProjet, clObjet().pszGetNomLogique()))
        return bConcilieRenommageExterne(sNomDansProjet);
    // Kept only once the project has really changed, so that RetablitNomDansProjet has something
    // to undo.
    m_sNomAvantRenommage = sNomDansProjet;
    NotifieSousLeNom(eEvenement::ElementRenomme, sNomDansProjet);
    m_eEtatOuverture = eEtatOuverture::OuvertEtRenomme;
    return true;
}

void CDocumentObjetTQ::SignaleVisualisation() const
{
    const CDocTQTemplate* pclTemplate = pclGetTemplate();
    // Requiring a holder keeps a document that was opened read-only by choice silent, and the
    // template is asked so that a lock already reported is not reported again.
    if (hasViews() && bElementExisteEnMode(eModeOuverture::Normal) && !clObjet().bEstEnEcriture() &&
        m_stVerrou.bTenu() &&
        !(pclTemplate && pclTemplate->bVerrouDejaSignale(clObjet().pszGetNomPhysique(), m_stVerrou)))
    {
        MessageBoxRes(m_stVerrou.bExtrait ? eTexte::VisualisationExtrait : eTexte::VisualisationBloque,
                      clObjet().pszGetNomLogique(), m_stVerrou.sDetenteur);
    }
}

bool CDocumentObjetTQ::bTermineOuvertureDocument()
{
    // These cases have nothing to announce and answer true, so that the open goes on.
    if (!bElementExiste() || !bProjetOuvert() || bEstAncienneVersion() ||
        m_eEtatOuverture == eEtatOuverture::Conciliation)
        return true;
    IProjet& iProjet = *piGetProjetObjet();
    ISuiviElements* piSuivi = iProjet.suivi();
    if (!piSuivi)
        return true;

    using eAccueil = ISuiviElements::eAccueil;
    const stIdentElement stElement = clObjet().stGetIdentElement();
    const bool bConnu = iProjet.contient(stElement.sNom);
    const bool bARencontrer = !bConnu && m_eEtatOuverture != eEtatOuverture::OuvertEtRenomme;
    // Without views the project's tracker is not asked and the answer is Ignore, yet an unknown
    // element is still registered below.
    const eAccueil eReponse = bARencontrer && hasViews() ? piSuivi->accueilleInconnu(stElement.sNom) : eAccueil::Ignore;
    if (eReponse == eAccueil::Refuse || isClosed())
        return false;

    // A known element, or one accepted under another name, is announced without being registered.
    // If registering fails, only the announcement is skipped and the document stays open.
    const bool bAEnregistrer = bARencontrer && eReponse != eAccueil::AccepteRenomme;
    if (!bAEnregistrer || piSuivi->enregistre(stElement.sNom, stElement.eType, clObjet().dwGetCompteurSauvegardes()))
        AnnonceOuverture(iProjet, bConnu);
    // Closes the welcome begun by accueilleInconnu, even when registering failed.
    if (eReponse != eAccueil::Ignore)
        piSuivi->finAccueil();
    return true;
}

void CDocumentObjetTQ::AnnonceOuverture(IProjet& iProjet, bool bConnu)
{
    if (bConnu)
        iProjet.elementOuvert(clObjet().pszGetNomLogique());
    // The full declaration is for an element that the project did not know on arrival. It is made
    // before the test below, whereas the host is notified only if the project holds the element.
    DeclareAuProjet(!bConnu);
    if (!bDansProjet())
        return;
    if (bConnu)
        NotifieElementProjet();
    clObjet().NotifieHote();
}
