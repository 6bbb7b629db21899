#include "framework/document/doc_tq_template.h"

#include "contract/hote/cadre.h"
#include "contract/hote/environnement.h"
#include "contract/projet/projet.h"
#include "framework/element/fichier/tq_file.h"
#include "framework/element/manip_objet_tq.h"
#include "lib/flux/fichiers.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "platform/gui/application.h"

namespace
{

CDocumentObjetTQ* pclActiveSi(CDocumentObjetTQ* pclDocument, bool bActive)
{
    if (pclDocument && bActive && pclDocument->hasViews())
        pclDocument->frames().front()->ActivateFrame();
    return pclDocument;
}

}  // namespace

CTString sPremierNomLibre(TextView sSouhaite, const std::function<bool(TextView)>& fnEstPris)
{
    CTString sNom = sNettoieNom(sSouhaite, eNettoyage::NomFichier);
    int nPremier = 1;
    const int nDebutNombre = nNombreFinal(sNom, nPremier);
    const CTString sBase = nDebutNombre < 0 ? sNom : sNom.Left(nDebutNombre);
    for (std::int64_t nNumero = nPremier; fnEstPris(sNom); ++nNumero)
        sNom = sBase + os::toText(nNumero);
    return sNom;
}

CDocTQTemplate::CDocTQTemplate(docview::DocumentKind stGenre, docview::Factories stFabriques,
                               std::uint32_t dwTypeElement)
    : DocumentTemplate(std::move(stGenre), std::move(stFabriques)), m_dwTypeElement(dwTypeElement)
{
}

// While the documents can still see what their template is.
CDocTQTemplate::~CDocTQTemplate()
{
    DocumentTemplate::CloseAllDocuments();
}

// Opening

docview::Confidence CDocTQTemplate::MatchDocType(TextView sChemin) const
{
    using docview::Confidence;
    if (pclChercheDocumentChemin(sChemin))
        return Confidence::yesAlreadyOpen;
    if (CTQFile::nGetTypeFichier(sChemin) == m_dwTypeElement)
        return Confidence::yesAttemptNative;
    const bool bMemeExtension = DocumentTemplate::MatchDocType(sChemin) != Confidence::noAttempt;
    return bMemeExtension ? Confidence::maybeAttemptNative : Confidence::noAttempt;
}

CDocumentObjetTQ* CDocTQTemplate::OpenDocumentFile(TextView sChemin, bool bVisible)
{
    if (CDocumentObjetTQ* pclOuvert = pclChercheDocumentChemin(sChemin))
        return pclActiveSi(pclOuvert, bVisible);
    return pclOuvreFichierObjet(sChemin, 0, bVisible, true);
}

CDocumentObjetTQ* CDocTQTemplate::pclOuvreFichierObjet(TextView sChemin, int nVersion, bool bVisible,
                                                       bool bLectureEcriture)
{
    const docview::Application::DeletionGuard clGarde;
    const gui::WaitCursor clAttente;
    CDocumentObjetTQ& clDocument = clCreeDocument(bVisible);
    if (sChemin.empty())
        SetDefaultTitle(clDocument);
    if (!(sChemin.empty() ? clDocument.OnNewDocument()
                          : clDocument.bOuvreDocumentObjet(sChemin, nVersion, bLectureEcriture)))
    {
        clDocument.OnCloseDocument();
        return nullptr;
    }

    if (sChemin.empty())
        setUntitledCount(untitledCount() + 1);
    else if (clDocument.bReprisDuSecours())
        clDocument.SetModifiedFlag();
    else if (nVersion == 0)
        clDocument.SetPathName(sChemin, bVisible);

    CDocumentObjetTQ* pclResultat = pclTermineOuverture(clDocument, bVisible);
    if (pclResultat == &clDocument)
        AfficheDocument(clDocument, bVisible);
    return pclResultat;
}

CDocumentObjetTQ* CDocTQTemplate::OuvreParNomLogique(TextView sNom, bool bActive, bool bLectureEcriture)
{
    if (CDocumentObjetTQ* pclOuvert = pclChercheDocument(sNom))
        return pclActiveSi(pclOuvert, bActive);
    const Text sChemin = piGetProjetCourant() ? piGetProjetCourant()->cheminDe(sNom) : Text();
    return sChemin.empty() ? nullptr : pclOuvreFichierObjet(sChemin, 0, bActive, bLectureEcriture);
}

CDocumentObjetTQ& CDocTQTemplate::clCreeDocument(bool bAvecCadre)
{
    auto& clDocument = static_cast<CDocumentObjetTQ&>(CreateNewDocument());
    if (bAvecCadre)
        CreateNewFrame(clDocument);
    return clDocument;
}

CDocumentObjetTQ* CDocTQTemplate::pclTermineOuverture(CDocumentObjetTQ& clDocument, bool bVisible)
{
    const CTString sNom = clDocument.pszGetNomRequete();
    CDocumentObjetTQ* pclJumeau = clDocument.pclChercheDocumentJumeau();
    if (!pclJumeau && !clDocument.isClosed() && clDocument.bTermineOuvertureDocument())
        return &clDocument;

    if (clDocument.eGetEtatOuverture() == eEtatOuverture::FermePourRechargement)
        pclJumeau = pclChercheDocument(sNom);
    if (!clDocument.isClosed())
        clDocument.OnCloseDocument();
    return pclActiveSi(pclJumeau, bVisible);
}

void CDocTQTemplate::RetientVerrouSignale(TextView sChemin, const stEtatVerrou& stVerrou)
{
    m_stVerrouSignale.emplace(sChemin, stVerrou);
}

bool CDocTQTemplate::bVerrouDejaSignale(TextView sChemin, const stEtatVerrou& stVerrou) const
{
    if (!m_stVerrouSignale)
        return false;
    const auto& [sFichier, stConnu] = *m_stVerrouSignale;
    return sFichier == sChemin && stConnu.bBloque == stVerrou.bBloque && stConnu.bExtrait == stVerrou.bExtrait &&
           stConnu.sDetenteur == stVerrou.sDetenteur;
}

void CDocTQTemplate::AfficheDocument(CDocumentObjetTQ& clDocument, bool bVisible)
{
    if (clDocument.hasViews())
        InitialUpdateFrame(*clDocument.frames().front(), bVisible);
}

// Open documents

std::vector<CDocumentObjetTQ*> CDocTQTemplate::tabGetDocuments() const
{
    std::vector<CDocumentObjetTQ*> tabDocuments;
    for (docview::Document* pclDocument : documents())
        tabDocuments.push_back(static_cast<CDocumentObjetTQ*>(pclDocument));
    return tabDocuments;
}

CDocumentObjetTQ* CDocTQTemplate::pclChercheDocument(TextView sNom) const
{
    for (CDocumentObjetTQ* pclDocument : tabGetDocuments())
    {
        if (!pclDocument->bEstAncienneVersion() && bMemeNom(pclDocument->pszGetNomRequete(), sNom))
            return pclDocument;
    }
    return nullptr;
}

CDocumentObjetTQ* CDocTQTemplate::pclChercheDocumentChemin(TextView sChemin) const
{
    for (CDocumentObjetTQ* pclDocument : tabGetDocuments())
    {
        if (!sChemin.empty() && bMemeChemin(pclDocument->pathName(), sChemin))
            return pclDocument;
    }
    return nullptr;
}

CDocumentObjetTQ* CDocTQTemplate::pclActiveDocument(TextView sNom)
{
    return pclActiveSi(pclChercheDocument(sNom), true);
}

bool CDocTQTemplate::bSauveDocument(TextView sNom, bool bDemande)
{
    CDocumentObjetTQ* pclDocument = pclChercheDocument(sNom);
    return pclDocument && (bDemande ? pclDocument->DoSave({}, true) : pclDocument->DoFileSave());
}

// Names

void CDocTQTemplate::EnregistrePrefixeNom(IdTexte ePrefixe)
{
    if (IEnvironnementHote* piEnvironnement = piGetEnvironnementHote())
        piEnvironnement->setPrefixeNom(static_cast<eTypeElement>(m_dwTypeElement), sChargeChaine(ePrefixe));
}

CTString CDocTQTemplate::sPremierNomParDefaut() const
{
    const IEnvironnementHote* piEnvironnement = piGetEnvironnementHote();
    const Text sPrefixe =
        piEnvironnement ? piEnvironnement->prefixeNom(static_cast<eTypeElement>(m_dwTypeElement)) : Text();
    return (sPrefixe.empty() ? kind().documentName : sPrefixe) + u"1";
}

bool CDocTQTemplate::bNomPris(TextView sNom, const IProjet* piProjet) const
{
    return (piProjet && piProjet->contient(sNom)) || pclChercheDocument(sNom);
}

CTString CDocTQTemplate::GenereNomNouveauDocument(TextView sSouhaite) const
{
    return sPremierNomLibre(sSouhaite.empty() ? sPremierNomParDefaut() : CTString(sSouhaite),
                            [this](TextView sNom) { return bNomPris(sNom, piGetProjetCourant()); });
}

CTString CDocTQTemplate::GenereNomProjet(const IProjet* piProjet, const CManipObjetTQ* pclManip) const
{
    if (!piProjet)
        piProjet = piGetProjetCourant();
    return sPremierNomLibre(sPremierNomParDefaut(), [&](TextView sNom)
                            { return bNomPris(sNom, piProjet) || (pclManip && pclManip->pclChercheObjet(sNom)); });
}

void CDocTQTemplate::SetDefaultTitle(docview::Document& clDocument)
{
    clDocument.SetTitle(GenereNomProjet(nullptr));
}

const gui::Menu* CDocTQTemplate::sharedMenu()
{
    if (!m_pclMenuPartage && kind().resourceId != 0)
    {
        m_pclMenuPartage = std::make_unique<gui::Menu>(gui::loadMenu(kind().resourceId));
        if (IApplicationHote* pclHote = pclGetApplicationHote())
            pclHote->cadre().completeMenu(*m_pclMenuPartage);
    }
    return m_pclMenuPartage.get();
}
