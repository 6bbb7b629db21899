#include "framework/undo/doc_undo_redo.h"

#include "contract/hote/pilotage.h"
#include "lib/erreur.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/docview/frame.h"
#include "textes/annulation.h"

namespace
{

using docview::commands::EditRedo;
using docview::commands::EditUndo;

constexpr TextView NOM_MODULE = u"TQReq";
// A note names a step whole.
constexpr int LONGUEUR_NOTE = 0xFFFF;

// Null unless a script is being recorded, and the document is the user's. One opened without being shown, for the
// sake of a query that it uses, follows that query's save; the script's save of that query will do the same.
IJournalPilotage* piGetEnregistreur(const docview::Document& clDocument)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (!pclHote || !pclHote->journalPilotage().enregistre())
        return nullptr;
    const std::vector<docview::Frame*> tabCadres = clDocument.frames();
    return std::ranges::any_of(tabCadres, &docview::Frame::isShown) ? &pclHote->journalPilotage() : nullptr;
}

CTString sArgumentDeScript(TextView sTexte)
{
    CTString sEchappe = sTexte;
    sEchappe.Remplace(u"\\", u"\\\\");
    sEchappe.Remplace(u"\"", u"\\\"");
    return u'"' + sEchappe + u'"';
}

}  // namespace

CDocUndoRedo::CDocUndoRedo()
    : m_pclErreur(std::make_unique<CXError>()), m_clContremaitre(*this, CContremaitre::ePortee::Document),
      m_bSousControleDeSource(pclGetApplicationHote() && pclGetApplicationHote()->controleSourcesActif())
{
    onCommand(EditUndo, [this] { bUndo(); });
    onCommand(EditRedo, [this] { bRedo(); });

    for (const docview::CommandId nCommande : {EditUndo, ID_LISTE_UNDO, EditRedo, ID_LISTE_REDO})
    {
        onUpdate(nCommande,
                 [this, nCommande](docview::CommandState& stEtat)
                 {
                     const bool bAnnule = nCommande == EditUndo || nCommande == ID_LISTE_UNDO;
                     stEtat.enabled = bAnnule ? m_clContremaitre.bPeutUndo() : m_clContremaitre.bPeutRedo();
                     stEtat.text = commandTip(nCommande);
                 });
    }
}

CDocUndoRedo::~CDocUndoRedo() = default;

// What a command runs stays with the manager that runs that command.
CContremaitre& CDocUndoRedo::clGetDestinataire()
{
    return m_pclAuTravail ? *m_pclAuTravail : clGetContremaitreCourant();
}

void CDocUndoRedo::VideHistorique()
{
    clGetDestinataire().VideTout();
}

CIssue CDocUndoRedo::clExecuteFonc(PFoncUtil pclFonc)
{
    CIssue clIssue = CIssue::Faite();
    nExecuteFonc(std::move(pclFonc), &clIssue);
    return clIssue;
}

eExecution CDocUndoRedo::nExecuteFonc(PFoncUtil pclFonc, CIssue* pclIssue)
{
    const docview::Application::DeletionGuard clGarde;
    CContremaitre& clContremaitre = clGetDestinataire();
    const bool bAuSommet = !clContremaitre.bExecutionEnCours();

    IJournalPilotage* piEnregistreur = bAuSommet ? piGetEnregistreur(*this) : nullptr;
    const std::optional<CTString> sArguments = piEnregistreur ? pclFonc->sGetParametresPilotage() : std::nullopt;
    if (sArguments)
        piEnregistreur->ecritCommande(NOM_MODULE, pclFonc->pszGetNom(), *sArguments);

    CIssue clIssue = CIssue::Faite();
    const eExecution eResultat = clContremaitre.nExecuteFonc(std::move(pclFonc), &clIssue);
    // A window's own history is the window's business; a step of this one's that no line says is named instead.
    const bool bEtapeTaise = piEnregistreur && !sArguments && &clContremaitre == &m_clContremaitre;
    if (bEtapeTaise && clIssue.eGetGenre() == CIssue::eGenre::Faite && m_clContremaitre.pclPremiereFonc())
        piEnregistreur->etapeNonEnregistree(m_clContremaitre.pclPremiereFonc()->GetLibelleUndo());
    // Whoever asked for the outcome says why itself, as a window or a script does.
    if (eResultat == eExecution::Echouee && bAuSommet)
        AfficheErreur(pclIssue ? CTString() : clIssue.sGetRaison());
    if (pclIssue)
        *pclIssue = std::move(clIssue);
    return eResultat;
}

bool CDocUndoRedo::bUndo(int nEtapes)
{
    return bRejoue(nEtapes, true);
}

bool CDocUndoRedo::bRedo(int nEtapes)
{
    return bRejoue(nEtapes, false);
}

// The recorded script has no line for the steps that it does not know, nor for their undoing: it names each.
bool CDocUndoRedo::bRejoue(int nEtapes, bool bAnnule)
{
    IJournalPilotage* piEnregistreur = piGetEnregistreur(*this);
    if (!piEnregistreur)
        return bAnnule ? m_clContremaitre.bUndo(nEtapes) : m_clContremaitre.bRedo(nEtapes);

    for (int nFaites = 0; nFaites != nEtapes; ++nFaites)
    {
        const CFoncUtil* pclAvant = m_clContremaitre.pclPremiereFonc();
        const bool bRedoAvant = m_clContremaitre.bPeutRedo();
        if (!(bAnnule ? m_clContremaitre.bUndo() : m_clContremaitre.bRedo()))
            return false;
        // An open group is closed, then undone, and the undo list may be as empty as before.
        if (m_clContremaitre.pclPremiereFonc() == pclAvant && m_clContremaitre.bPeutRedo() == bRedoAvant)
            break;

        const std::optional<CContremaitre::stEtape> stEtape = bAnnule
                                                                  ? m_clContremaitre.stGetEtapeRedo(0, LONGUEUR_NOTE)
                                                                  : m_clContremaitre.stGetEtapeUndo(0, LONGUEUR_NOTE);
        if (stEtape)
            piEnregistreur->etapeNonEnregistree(
                clFormateMessageRes(bAnnule ? eTexte::AnnulerEtape : eTexte::RetablirEtape, stEtape->sLibelle));
    }
    return true;
}

void CDocUndoRedo::AfficheErreur(TextView sRaison)
{
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (pclHote && m_pclErreur->bEstLevee())
        pclHote->afficheErreur(m_pclErreur->sGetMessage(), m_pclErreur->sGetTrace());
    else if (pclHote && !sRaison.empty())
        pclHote->afficheErreur(sRaison);
}

std::optional<Text> CDocUndoRedo::commandTip(docview::CommandId nCommande)
{
    if (nCommande == EditUndo || nCommande == ID_LISTE_UNDO)
    {
        const auto stEtape = m_clContremaitre.stGetEtapeUndo(0);
        return stEtape ? clFormateMessageRes(eTexte::AnnulerEtape, stEtape->sLibelle)
                       : sChargeChaine(eTexte::RienAAnnuler);
    }
    if (nCommande == EditRedo || nCommande == ID_LISTE_REDO)
    {
        const auto stEtape = m_clContremaitre.stGetEtapeRedo(0);
        return stEtape ? clFormateMessageRes(eTexte::RetablirEtape, stEtape->sLibelle)
                       : sChargeChaine(eTexte::RienARetablir);
    }
    return std::nullopt;
}

void CDocUndoRedo::SetModifiedFlag(bool bModifie)
{
    if (!bModifie)
        m_clContremaitre.MarqueSauvegarde();
    if (bModifie == Document::IsModified())
        return;

    Document::SetModifiedFlag(bModifie);
    UpdateFrameCounts();
}

void CDocUndoRedo::TraceSauvegarde(TextView sChemin) const
{
    if (IJournalPilotage* piEnregistreur = piGetEnregistreur(*this))
        piEnregistreur->ecritCommande(NOM_MODULE, u"SauveDocument",
                                      sChemin.empty() ? CTString() : sArgumentDeScript(sChemin));
}

CTablePilotage CDocUndoRedo::clGetTablePilotage(int nTable)
{
    return nTable == 0 ? clTablePilotage(this) : CTablePilotage();
}

CTablePilotage CDocUndoRedo::clTablePilotage(CDocUndoRedo* pclDocument)
{
    return {
        {u"Undo", [pclDocument](ICommandePilotage& clCommande) { return pclDocument->bPiloteUndo(clCommande); }},
        {u"Redo", [pclDocument](ICommandePilotage& clCommande) { return pclDocument->bPiloteRedo(clCommande); }},
        {u"DebutGroupe", [pclDocument](ICommandePilotage& clCommande)
         { return pclDocument->m_clContremaitre.nDebutGroupe(clCommande.texte(0)) == eExecution::Faite; }},
        {u"FinGroupe",
         [pclDocument](ICommandePilotage&)
         {
             pclDocument->m_clContremaitre.bFinGroupe();
             return true;
         }},
        {u"SauveDocument",
         [pclDocument](ICommandePilotage& clCommande) { return pclDocument->bPiloteSauvegarde(clCommande); }},
    };
}

// A script that asks for a step that is not there has not got what it asked for: the command fails, with the reason.
bool CDocUndoRedo::bPiloteUndo(ICommandePilotage& clCommande)
{
    if (!m_clContremaitre.bPeutUndo())
    {
        clCommande.setReponse(u"Pas de undo disponible");
        return false;
    }
    return bUndo();
}

bool CDocUndoRedo::bPiloteRedo(ICommandePilotage& clCommande)
{
    if (!m_clContremaitre.bPeutRedo())
    {
        clCommande.setReponse(u"Pas de redo disponible");
        return false;
    }
    return bRedo();
}

bool CDocUndoRedo::bPiloteSauvegarde(ICommandePilotage& clCommande)
{
    return clCommande.nombreArguments() > 0 ? DoSave(clCommande.texte(0), true) : DoFileSave();
}
