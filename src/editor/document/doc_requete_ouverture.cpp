// How a query document gets its query: a new one, or one read from an element.

#include "editor/document/doc_requete.h"

#include "contract/projet/projet.h"
#include "editor/diagram/diagramme_requete.h"
#include "editor/document/options_ouverture.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "model/chargement.h"
#include "model/global_analyse.h"
#include "model/services.h"
#include "textes/document_requete.h"

namespace
{

// The error is taken by value: the loading message is added to a copy, and the object that failed
// keeps its own error unchanged.
void SignaleEchecChargement(CXError clErreur, TextView sChemin)
{
    clErreur.Leve(eTexte::ErreurChargementRequete, sChemin);
    AfficheErreurHote(clErreur);
}

// Drops the analysis items that nothing uses, and the files that they were the last to use.
void SupprimeRubriquesInutilisees(CRequete& clRequete)
{
    // Goes backwards because a removal shifts the items after it: removing item 2 of 4 leaves
    // items 1 and 0, still to be seen, in place.
    for (int nIndice = clRequete.nGetNbRubriquesAnalyse() - 1; nIndice >= 0; --nIndice)
    {
        const CRubAnalyse* pclRubrique = clRequete.pclGetRubriqueAnalyse(nIndice);
        if (clRequete.bRubriqueAnalyseUtilisee(pclRubrique))
            continue;

        // The only file of a DELETE or of a COUNT(*) needs no item to matter.
        const TRef<CFicSrc> pclFichier = TRef(pclRubrique->pclGetFichier());
        clRequete.SupprimeRubriqueAnalyse(nIndice);
        // The number of files is read again at each turn. Of two unused files, the first is
        // dropped and the second stays, since the count is then 1.
        if (pclFichier && clRequete.nGetNbFichiersSource() > 1 && !clRequete.bFichierSourceUtilise(pclFichier, true))
            clRequete.SupprimeFichierSource(pclFichier);
    }
}

// Identical strings and unrelated names both give false. An alias that is not a spelling of the
// file's name is therefore left alone.
bool bAutreGraphie(TextView sNom, TextView sNomAnalyse)
{
    return sNom != sNomAnalyse && bMemeNom(sNom, sNomAnalyse);
}

// True when a name changed.
bool bPrendGraphieAnalyse(CRubAnalyse& clRubrique, IAnalyse& iAnalyse)
{
    CFicSrc* pclSource = clRubrique.pclGetFichier();
    // An item without a file, or whose file the analysis does not know, keeps its names.
    const TRef<IFichierGenerique> piFichier = pclSource ? iAnalyse.piGetFichierParNom(pclSource->sGetNom()) : nullptr;
    if (!piFichier)
        return false;

    const bool bFichierChange = bAutreGraphie(pclSource->sGetAliasOuNom(), piFichier->pszGetNom());
    if (bFichierChange)
        pclSource->SetNom(piFichier->pszGetNom());

    const TRef<IRubriqueGenerique> piRubrique = piFichier->piGetRubrique(clRubrique.sGetNom());
    const bool bRubriqueChangee = piRubrique && bAutreGraphie(clRubrique.sGetNom(), piRubrique->pszGetNom());
    if (bRubriqueChangee)
        clRubrique.SetNom(piRubrique->pszGetNom());
    return bFichierChange || bRubriqueChangee;
}

}  // namespace

bool CDocRequete::bCreeRequete(bool bAnalyse, eModeOuverture eMode)
{
    IProjet* piProjet = COptionsOuverture::stEnCours().piProjet;
    // The project named in the opening options wins over the current one.
    if (!piProjet)
        piProjet = piGetProjetCourant();

    const TRef<CRequete> pclRequete = clCree<CRequete>(&clGetManipRequete(), piProjet);
    if (!pclRequete->Init(title(), eMode) || !clGetManipRequete().bEnregistreObjet(*pclRequete))
        return false;

    // Stored only once initialised and registered, so an earlier failure leaves the document as it
    // was. It must be set before bChercheAnalyse, which reads it.
    m_pclRequete = pclRequete;
    PrendCheminAnalyseDuProjet();
    m_pclRequete->NotifieModificationHote();
    if (bAnalyse && !bChercheAnalyse())
        m_pclRequete = nullptr;
    return bARequete();
}

// bCreeRequete must have succeeded first: the query is used at once, without a test.
bool CDocRequete::OnNewDocument()
{
    SetTitle(m_pclRequete->GetNom());
    m_pclRequete->VerifieAnalyse(m_piAnalyse, true);
    NotifieProjet();
    // Only noted here; ApresAffichage opens the code once the frame is shown.
    m_bCodeAOuvrir = !m_pclRequete->bEstGraphique();

    if (bAVues())
        m_pclDiagramme->CreeDiagramme();
    else
        m_pclRequete->SetDiagrammeGenere(false);
    return CDocumentObjetTQ::OnNewDocument();
}

bool CDocRequete::bOuvreDocumentObjet(TextView sChemin, int nVersion, bool bLectureEcriture)
{
    return bChargeObjet({}, sChemin, nVersion, bLectureEcriture);
}

bool CDocRequete::bChargeObjet(TextView sNom, TextView sChemin, int nVersion, bool bLectureEcriture)
{
    // A name without a path needs no preparation. An empty result means that the opening was
    // refused.
    const std::optional<stPreparationOuverture> stPreparation =
        sChemin.empty() ? stPreparationOuverture{}
                        : stPrepareOuverture(sChemin, nVersion, COptionsOuverture::stEnCours().piProjet);
    if (!stPreparation)
        return false;

    // Writing takes the request, the permission and the working version together: version 3 asked
    // for in read-write still opens read-only.
    const bool bEcriture = bLectureEcriture && stPreparation->bEcriturePermise() && nVersion == 0;
    m_pclRequete = pclOuvreElement(sNom, sChemin, nVersion, bEcriture, *stPreparation);
    if (!m_pclRequete || !bChercheAnalyse())
    {
        m_pclRequete = nullptr;
        return false;
    }

    // Needs the analysis found just above, which a union is synchronised with.
    AjusteAuxRequetesUtilisees();
    const CTString sCheminOuvert =
        stPreparation->sRedirection.empty() ? CTString(sChemin) : stPreparation->sRedirection;
    // The base class may leave the document closed even when it succeeds; nothing more is done
    // with it then.
    if (!CDocumentObjetTQ::bOuvreDocumentObjet(sCheminOuvert, nVersion, bEcriture) || isClosed())
        return false;

    // Comes before NotifieProjet, so that the host's text already has the names as the analysis
    // spells them.
    VerifieAOuverture();
    m_pclRequete->VerifieAnalyse(m_piAnalyse);
    NotifieProjet();
    if (bAVues())
        ChargeDiagramme();

    // Emptied after the adjustments above, so that undo cannot go back to before the opening.
    clGetContremaitre().VideTout();
    if (stPreparation->bModifieApres)
        SetModifiedFlag();
    SignaleJointuresConverties();
    return true;
}

TRef<CRequete> CDocRequete::pclOuvreElement(TextView sNom, TextView sChemin, int nVersion, bool bLectureEcriture,
                                            const stPreparationOuverture& stPreparation)
{
    stDemandeOuverture stDemande{.sNomLogique = sNom,
                                 .sChemin = sChemin,
                                 .stAcces = {.bLectureEcriture = bLectureEcriture,
                                             .nVersion = nVersion,
                                             .bSousLaDerniere = stPreparation.bSousLaDerniere},
                                 .piProjet = COptionsOuverture::stEnCours().piProjet};
    // The two paths change places: for path A redirected to B, the request opens B and carries A
    // as sCheminRedirection.
    if (!stPreparation.sRedirection.empty())
        stDemande.stAcces.sCheminRedirection = std::exchange(stDemande.sChemin, stPreparation.sRedirection);

    const TRef<CObjetTQ> pclObjet = clGetManipRequete().pclOuvreObjet(stDemande);
    if (!pclObjet)
    {
        if (bAVues())
            SignaleEchecChargement(clGetManipRequete().clGetErreur(), stDemande.sChemin);
        return nullptr;
    }

    auto& clRequete = static_cast<CRequete&>(*pclObjet);
    clRequete.SetProjet(clRequete.piGetProjetElement());
    // Only the working version keeps its file open.
    if (nVersion > 0)
        clRequete.bFermeFichier();
    if (!bVerifieOuverture(clRequete))
        return nullptr;

    // A query whose model is already loaded is not read again. Without a view, a failure is
    // answered by null alone, with no message.
    if (!clRequete.bModeleCharge() && !clRequete.bChargeElement())
    {
        if (bAVues())
            SignaleEchecChargement(clRequete.clGetErreur(), stDemande.sChemin);
        return nullptr;
    }
    return TRef(&clRequete);
}

bool CDocRequete::bChercheAnalyse()
{
    m_piAnalyse = piGetAnalyseRequete(m_pclRequete);
    // Success does not mean that there is an analysis: when the options make it optional,
    // m_piAnalyse may be null and later steps must test it.
    if (m_piAnalyse || COptionsOuverture::stEnCours().bAnalyseFacultative)
        return true;
    if (bAVues())
        pclGetApplicationHote()->afficheErreur(
            clFormateMessageRes(eTexte::AnalyseIntrouvable, m_pclRequete->GetChemin(), u""));
    return false;
}

void CDocRequete::AjusteAuxRequetesUtilisees()
{
    // A typed query is left as written. Among diagrams, only unions and SELECT queries are
    // adjusted.
    if (COptionsOuverture::stEnCours().bSansAjustement || !m_pclRequete->bEstGraphique())
        return;
    if (m_pclRequete->eGetType() == eTypeRequete::Union)
        m_pclRequete->bSynchroniseUnion(m_piAnalyse);
    else if (m_pclRequete->eGetType() == eTypeRequete::Select)
        m_pclRequete->SynchroniseParametres();
}

void CDocRequete::VerifieAOuverture()
{
    if (!bAutoriseModification())
        return;
    // Needs no analysis, so it comes before the test on m_piAnalyse; the spelling of names does
    // need one.
    if (m_pclRequete->bEstGraphique())
        SupprimeRubriquesInutilisees(*m_pclRequete);
    if (!m_piAnalyse)
        return;

    bool bNomChange = false;
    // The |= calls the function for every item. With || the loop would stop correcting names after
    // the first change.
    for (CRubAnalyse* pclRubrique : m_pclRequete->tabGetRubriquesAnalyse())
        bNomChange |= bPrendGraphieAnalyse(*pclRubrique, *m_piAnalyse);
    // Rebuilt once, after all the renaming, because the table was made with the former names.
    if (bNomChange)
        m_pclRequete->ReconstruitHashRubriquesAnalyse();
}

void CDocRequete::SignaleJointuresConverties()
{
    // When any of these conditions stops the message, the conversion mark stays on the query.
    if (COptionsOuverture::stEnCours().bSansMessage || !bAVues() || !m_pclRequete->bEstEnEcriture() ||
        !m_pclRequete->bJointuresConverties())
        return;

    gui::messageBox({.text = clFormateMessageRes(eTexte::JointuresConverties, m_pclRequete->GetNom())});
    // Cleared so that the message is not repeated, while the conversion itself counts as a change
    // to save.
    m_pclRequete->SetJointuresConverties(false);
    SetModifiedFlag();
}
