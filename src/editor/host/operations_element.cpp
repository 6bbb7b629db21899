/*
 * Carries out what the host asks of a query that it names in text. The name leads to a CRequete
 * through the object manager, to an open CDocRequete through the template, or to both, and the
 * work is passed on to what was found. Requests are split in two: bPrepareDemande tells whether
 * one may go ahead, and bExecuteDemande performs it. References in m_tabOuvertes hold the queries
 * between bOuvreElement and LibereElement, and m_piProjet, when set, takes the place of the
 * current project.
 */
#include "editor/host/operations_element.h"

#include "contract/projet/projet.h"
#include "contract/projet/service_projet.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/commandes_requete.h"
#include "editor/document/template_requete.h"
#include "framework/dialog/questions.h"
#include "framework/element/manip_objet_tq.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "platform/docview/application.h"
#include "textes/operations_element.h"

namespace
{

// Null when no document is active, when the active one is of another kind, or when it has no query
// yet; callers need a single test.
const CDocRequete* pclDocumentActif()
{
    const auto* pclDocument = dynamic_cast<const CDocRequete*>(docview::Application::instance().activeDocument());
    return pclDocument && pclDocument->bARequete() ? pclDocument : nullptr;
}

}  // namespace

CCode2TQR::CCode2TQR(CManipObjetTQ& clManip, CDocTQTemplateRequete& clTemplate)
    : m_clManip(clManip), m_clTemplate(clTemplate)
{
}

CCode2TQR::~CCode2TQR() = default;

CRequete* CCode2TQR::pclCherche(TextView sNom) const
{
    // The cast is unchecked: it relies on this manager holding queries and no other kind of
    // object. An unknown name gives null.
    return static_cast<CRequete*>(m_clManip.pclChercheObjet(sNom));
}

bool CCode2TQR::bOuvreElement(TextView sNom, TextView sChemin, bool bEcriture, TextView sCheminAlternatif)
{
    // With an alternative path the two paths swap roles: for sChemin "a" and sCheminAlternatif
    // "b", the file opened is "b" and "a" becomes the redirection path. Without one, "a" is opened
    // and the redirection stays empty.
    const bool bRedirige = !sCheminAlternatif.empty();
    const TRef<CObjetTQ> pclObjet = m_clManip.pclOuvreObjet(
        {.sNomLogique = sNom,
         .sChemin = bRedirige ? sCheminAlternatif : sChemin,
         .stAcces = {.bLectureEcriture = bEcriture, .sCheminRedirection = bRedirige ? sChemin : TextView()},
         .piProjet = m_piProjet ? m_piProjet : piGetProjetCourant()});
    // Added even when the query is already in the list: two opens make two entries, and it takes
    // two calls to LibereElement to drop both.
    if (pclObjet)
        m_tabOuvertes.emplace_back(static_cast<CRequete*>(pclObjet.get()));
    return pclObjet != nullptr;
}

void CCode2TQR::LibereElement(TextView sNom)
{
    const CRequete* pclRequete = pclCherche(sNom);
    // Drops one reference at most, to balance one open. The list holds no null, so an unknown name
    // matches nothing and the call has no effect.
    const auto itOuverte = std::find_if(m_tabOuvertes.begin(), m_tabOuvertes.end(),
                                        [&](const CRequete* pclAutre) { return pclAutre == pclRequete; });
    if (itOuverte != m_tabOuvertes.end())
        m_tabOuvertes.erase(itOuverte);
}

std::optional<std::vector<std::uint8_t>> CCode2TQR::tabLitPartieHote(TextView sNom)
{
    CRequete* pclRequete = pclCherche(sNom);
    CTQBuffer clBuffer;
    if (!pclRequete || !pclRequete->bLitPartie(CRequete::nPartieHote, clBuffer))
        return std::nullopt;
    return Bytes(clBuffer.tabGetDonnees().begin(), clBuffer.tabGetDonnees().end());
}

bool CCode2TQR::bEcritPartieHote(TextView sNom, std::span<const std::uint8_t> tabOctets)
{
    CRequete* pclRequete = pclCherche(sNom);
    if (pclRequete)
        pclRequete->EcritPartie(CRequete::nPartieHote, clCree<CTQBuffer>(tabOctets));
    // Tells whether the query was found; EcritPartie itself reports nothing back here.
    return pclRequete != nullptr;
}

bool CCode2TQR::bSauveElement(TextView sNom)
{
    CRequete* pclRequete = pclCherche(sNom);
    CDocRequete* pclDocument = m_clTemplate.pclChercheRequete(sNom);
    // The order matters: an open document prepares first, and its refusal stops the save before
    // the manager is called. A query without a document is saved directly.
    return pclRequete && (!pclDocument || pclDocument->bPrepareSauvegarde()) && m_clManip.bSauveObjet(*pclRequete);
}

bool CCode2TQR::bADocument(TextView sNom) const
{
    return m_clTemplate.pclChercheRequete(sNom) != nullptr;
}

Text CCode2TQR::sGetSQLActif() const
{
    const CDocRequete* pclDocument = pclDocumentActif();
    return pclDocument ? pclDocument->GetCodeSQLElement() : CTString();
}

bool CCode2TQR::bVersionAnterieureActive() const
{
    const CDocRequete* pclDocument = pclDocumentActif();
    return pclDocument && pclDocument->clGetRequete().nGetVersion() != 0;
}

gui::Answer CCode2TQR::nDemandeSauvegarde(TextView sNom)
{
    const CRequete* pclRequete = pclCherche(sNom);
    // An unknown query has nothing to save, hence No rather than a question.
    return pclRequete ? m_clManip.nDemandeSauvegarde(*pclRequete) : gui::Answer::No;
}

bool CCode2TQR::bDeclareAuProjet(TextView sNom)
{
    const CRequete* pclRequete = pclCherche(sNom);
    // The project given through piSetProjet goes before the current one, as in bOuvreElement. With
    // neither, the declaration fails.
    IProjet* piProjet = m_piProjet ? m_piProjet : piGetProjetCourant();
    return pclRequete && piProjet &&
           piProjet->ajoute(pclRequete->GetNom(), pclRequete->pszGetCheminSauvegarde(), eTypeElement::Requete);
}

bool CCode2TQR::bSauveDocument(TextView sNom, bool bDemande)
{
    return m_clTemplate.bSauveDocument(sNom, bDemande);
}

Text CCode2TQR::sGetErreur() const
{
    return m_clManip.clGetErreur().sGetMessage();
}

// Mostly a test, but some requests already act here: a mode change is applied, and EditerCodeSQL
// may ask the user, save and convert the query.
bool CCode2TQR::bPrepareDemande(eDemandeElement eDemande, TextView sNom)
{
    const CRequete* pclRequete = pclCherche(sNom);
    // False for an unknown query as well as for a new one, so the three cases that use it can
    // dereference pclRequete after testing it.
    const bool bAFichier = pclRequete && !pclRequete->bEstNouveau();
    switch (eDemande)
    {
    case eDemandeElement::Tester:
    case eDemandeElement::Ouvrir:
    case eDemandeElement::Decrire:
        return true;
    case eDemandeElement::EditerCodeSQL:
        return bPrepareCodeSQL(sNom);
    case eDemandeElement::PasserEnLecture:
    case eDemandeElement::PasserEnEcriture:
        return bChangeMode(sNom, eDemande == eDemandeElement::PasserEnEcriture);
    case eDemandeElement::VerifierFichier:
        return bAFichier && pclRequete->bFichierInchange();
    case eDemandeElement::Extraire:
        // Extraire needs the Normal mode and Reintegrer the Redirige mode, so the same query
        // cannot qualify for both at once.
        return bAFichier && pclRequete->eGetMode() == eModeOuverture::Normal;
    case eDemandeElement::Reintegrer:
        return bAFichier && pclRequete->eGetMode() == eModeOuverture::Redirige;
    case eDemandeElement::ActualiserCodeSQL:
        return pclRequete && !pclRequete->bEstGraphique();
    case eDemandeElement::NoterAbandon:
        return pclRequete != nullptr;
    default:
        return false;
    }
}

// EditerCodeSQL and VerifierFichier have no case here: their work is done in bPrepareDemande, and
// they end in the default with false.
bool CCode2TQR::bExecuteDemande(eDemandeElement eDemande, TextView sNom)
{
    CRequete* pclRequete = pclCherche(sNom);
    CDocRequete* pclDocument = m_clTemplate.pclChercheRequete(sNom);
    switch (eDemande)
    {
    case eDemandeElement::Tester:
    case eDemandeElement::Ouvrir:
    case eDemandeElement::Decrire:
        return bOuvreEditeur(eDemande, sNom);
    case eDemandeElement::RouvrirFichier:
        // A query that is not loaded holds no file, which counts as success. Otherwise the file is
        // closed first, and a failed close prevents the reopening.
        return !pclRequete || (pclRequete->bFermeFichier() && pclRequete->bReouvreFichier());
    case eDemandeElement::PasserEnLecture:
    case eDemandeElement::PasserEnEcriture:
        return bChangeMode(sNom, eDemande == eDemandeElement::PasserEnEcriture);
    case eDemandeElement::MettreAJour:
        if (pclDocument)
            pclDocument->Reouvre();
        return pclDocument != nullptr;
    case eDemandeElement::Extraire:
    case eDemandeElement::Reintegrer:
        return bBasculeFichier(sNom, eDemande == eDemandeElement::Extraire);
    case eDemandeElement::ActualiserCodeSQL:
        if (pclDocument)
            pclDocument->clGetDiagramme().MetAJourObjetCodeSQL();
        // True without a document too: there is then no diagram to bring up to date.
        return true;
    case eDemandeElement::NoterAbandon:
        if (pclRequete)
            pclRequete->SetNomAbandonne(sNom);
        return true;
    default:
        return false;
    }
}

bool CCode2TQR::bPrepareCodeSQL(TextView sNom)
{
    // The values are compared with the answer of nQuestionBoutons, and the last one also gives the
    // number of button lines, so Annuler must stay the highest.
    enum class eChoix
    {
        Sauver = 1,
        NePasSauver = 2,
        Annuler = 3
    };

    // An embedded query is refused with a message before any document is looked for.
    if (const CRequete* pclRequete = pclCherche(sNom); pclRequete && pclRequete->bEstIntegre())
    {
        MessageBoxRes(eTexte::CodeSQLRequeteIntegree);
        return false;
    }
    // A watch rather than a plain pointer, because the document can close while the question or
    // the save runs. That is why it is tested again after each of them.
    const docview::Watch<CDocRequete> pclDocument = m_clTemplate.pclChercheRequete(sNom);
    if (!pclDocument)
        return false;
    // The query is no longer graphical, so there is nothing to convert and nothing to ask.
    if (!pclDocument->clGetRequete().bEstGraphique())
        return true;
    if (!pclDocument->bEstModifiable() || !pclDocument->bAVues())
        return false;

    // Three lines for the buttons, then the question.
    constexpr int nBoutons = static_cast<int>(eChoix::Annuler);
    CTStringArray tabBoutons =
        tabDecoupe(clFormateMessageRes(eTexte::QuestionPassageCodeSQL, pclDocument->clGetRequete().GetNom()), u"\n");
    CTStringArray tabQuestion;
    // Copied before the resize, which discards these lines from tabBoutons.
    tabQuestion.assign(tabBoutons.begin() + nBoutons, tabBoutons.end());
    tabBoutons.resize(nBoutons);

    const auto eReponse = static_cast<eChoix>(nQuestionBoutons({}, tabQuestion.sJoint(u"\n"), tabBoutons));
    // Sauver goes on only if the save succeeds, NePasSauver goes on at once, and any other answer
    // gives up.
    const bool bPoursuit =
        pclDocument && (eReponse == eChoix::NePasSauver || (eReponse == eChoix::Sauver && pclDocument->DoFileSave()));
    return bPoursuit && pclDocument && pclDocument->clGetCommandes().PasseEnCodeSQL();
}

bool CCode2TQR::bChangeMode(TextView sNom, bool bEcriture)
{
    CDocRequete* pclDocument = m_clTemplate.pclChercheRequete(sNom);
    if (pclDocument)
        bEcriture ? pclDocument->PasseEnEcriture() : pclDocument->PasseEnLecture();
    // Reports that a document was there to receive the change, not the mode it ended up in.
    return pclDocument != nullptr;
}

bool CCode2TQR::bOuvreEditeur(eDemandeElement eDemande, TextView sNom)
{
    // To open, the name is cut at its first dot: "Req.Item" opens "Req". Without a dot, find gives
    // npos and substr keeps the whole name. The other requests use the name as it is.
    const TextView sRequete = eDemande == eDemandeElement::Ouvrir ? sNom.substr(0, sNom.find(u'.')) : sNom;
    auto* pclDocument = static_cast<CDocRequete*>(m_clTemplate.OuvreParNomLogique(sRequete, true, true));
    if (pclDocument && eDemande == eDemandeElement::Tester)
        pclDocument->clGetCommandes().OnTeste();
    else if (pclDocument && eDemande == eDemandeElement::Decrire)
        pclDocument->clGetCommandes().OnDescription();
    return pclDocument != nullptr;
}

bool CCode2TQR::bBasculeFichier(TextView sNom, bool bExtraction)
{
    // An open document does the switch itself. The code below serves a query that is loaded
    // without one, and needs the project's sharing service.
    if (CDocRequete* pclDocument = m_clTemplate.pclChercheRequete(sNom))
        return bExtraction ? pclDocument->bExtraitDocument(true) : pclDocument->bReintegreDocument();

    CRequete* pclRequete = pclCherche(sNom);
    IPartageProjet* piPartage = piGetServiceProjet() ? piGetServiceProjet()->partage() : nullptr;
    if (!pclRequete || !piPartage)
        return false;
    if (pclRequete->bBasculeFichier(bExtraction, *piPartage))
        return true;
    // Copied to the manager because sGetErreur reads the message there.
    m_clManip.clGetErreur() = pclRequete->clGetErreur();
    return false;
}

bool CCode2TQR::bPasseEnEcriture(TextView sNom, bool bRechargementAutorise)
{
    // Holds the query while the message box and the editor run, since either could otherwise let
    // go of the last reference.
    const TRef<CRequete> pclRequete = TRef(pclCherche(sNom));
    if (!pclRequete)
        return false;
    // The question is asked only when no document is open. Answering No continues without an
    // editor; answering Yes stops the operation only if the editor then fails to open.
    if (!bADocument(sNom) &&
        nMessageBoxRes(gui::Buttons::YesNo, eTexte::QuestionOuvrirEditeur, pclRequete->GetNom()) == gui::Answer::Yes &&
        !bOuvreEditeur(eDemandeElement::Ouvrir, sNom))
        return false;
    return pclRequete->stPasseEnEcriture(bRechargementAutorise).bSansErreur;
}

std::optional<stDroitsElement> CCode2TQR::stGetDroits(TextView sNom) const
{
    const CRequete* pclRequete = pclCherche(sNom);
    if (!pclRequete)
        return std::nullopt;
    // The first value is the reverse of write access: true means that the query is not open for
    // writing.
    return stDroitsElement{!pclRequete->bEstEnEcriture(), pclRequete->nGetValeurType()};
}

bool CCode2TQR::bLibereEcriture(TextView sNom)
{
    CRequete* pclRequete = pclCherche(sNom);
    return pclRequete && pclRequete->LibereEcriture();
}

IEdObjet* CCode2TQR::piGetObjet(TextView sNom) const
{
    // Gives a plain pointer and takes no reference, so it does not prolong the life of the query.
    return pclCherche(sNom);
}

IProjet* CCode2TQR::piGetProjetElement(TextView sNom) const
{
    const CRequete* pclRequete = pclCherche(sNom);
    return pclRequete ? pclRequete->piGetProjet() : nullptr;
}
