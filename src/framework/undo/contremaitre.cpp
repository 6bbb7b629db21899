/*
 * Runs commands on a document and keeps the done ones in an undo stack and the undone ones in a
 * redo stack, the newest at the back of each. A command passes through nExecuteFonc, which asks
 * for the right to modify, runs it and hands it to Range; Range gives it to a parent command, to
 * the open group or to the history. bUndo and bRedo replay a step and move it across only if it
 * succeeded. The saved position is a count of undo steps, so whatever changes the stacks must keep
 * it, and the undo limit, in step.
 */
#include "framework/undo/contremaitre.h"

#include "contract/projet/gestion_sources.h"
#include "contract/projet/service_projet.h"
#include "framework/undo/doc_undo_redo.h"
#include "framework/undo/groupes.h"
#include "lib/erreur.h"
#include "lib/hote.h"
#include "lib/ressources.h"
#include "platform/docview/application.h"
#include "platform/gui/application.h"
#include "platform/os/memory.h"
#include "textes/annulation.h"

#include <algorithm>

namespace
{

IGestionSources* piGetGestionSources()
{
    IServiceProjet* piService = piGetServiceProjet();
    return piService ? piService->gestionSources() : nullptr;
}

}  // namespace

// While it lives, what is run through the document comes to this manager, and the document is not deleted.
class CContremaitre::CAuTravail
{
public:
    // The previous manager is kept and restored by the destructor, so these objects may be nested
    // if they end in reverse order. m_clDocument must stay declared before m_pclPrecedent, whose
    // initialiser uses it.
    explicit CAuTravail(CContremaitre& clContremaitre)
        : m_clDocument(clContremaitre.m_clDocument),
          m_pclPrecedent(std::exchange(m_clDocument.m_pclAuTravail, &clContremaitre))
    {
    }
    CAuTravail(const CAuTravail&) = delete;
    CAuTravail& operator=(const CAuTravail&) = delete;
    ~CAuTravail() { m_clDocument.m_pclAuTravail = m_pclPrecedent; }

private:
    // Declared first, the guard is released last, once the destructor has finished writing to the
    // document.
    docview::Application::DeletionGuard m_clGarde;
    CDocUndoRedo& m_clDocument;
    CContremaitre* m_pclPrecedent;
};

CContremaitre::CContremaitre(CDocUndoRedo& clDocument, ePortee ePorteeVoulue)
    : m_clDocument(clDocument), m_ePortee(ePorteeVoulue)
{
}

CContremaitre::~CContremaitre() = default;

bool CContremaitre::bElementModifiable() const
{
    IGestionSources* piSources = piGetGestionSources();
    // Source management has no say over a private manager or a document without a path.
    if (bPrive() || m_clDocument.pathName().empty() || !piSources)
        return true;

    const eEtatSource eEtat = piSources->etat(m_clDocument.pathName());
    // A file unknown to source management may be modified just like one that is checked out.
    return eEtat == eEtatSource::Inconnu || eEtat == eEtatSource::Extrait;
}

eExecution CContremaitre::nAutoriseModification()
{
    if (!m_clDocument.bSousControleDeSource() || bElementModifiable())
        return eExecution::Faite;

    // The question lets events run, and one of them may close the document that owns this manager.
    const docview::Application::DeletionGuard clGarde;
    // The service and the path need no test here: bElementModifiable answers false only when both
    // exist.
    const eDroitModification eDroit = piGetGestionSources()->demandeModification(m_clDocument.pathName());
    if (eDroit == eDroitModification::Accorde)
        gui::processEvents();

    // The guard keeps the document alive, so isClosed() can still be asked after events have run.
    // A closed document gets the same answer as one checked out meanwhile, and nFusionne then
    // undoes nothing.
    if (eDroit == eDroitModification::ExtraitEntreTemps || m_clDocument.isClosed())
        return eExecution::RefuseeApresExtraction;
    return eDroit == eDroitModification::Accorde ? eExecution::Faite : eExecution::Refusee;
}

// Stricter than nAutoriseModification: an element that cannot be modified is refused here when the
// document is not under source control, where the other method would accept it.
eExecution CContremaitre::nVerifieExtraction()
{
    if (bElementModifiable())
        return eExecution::Faite;
    return m_clDocument.bSousControleDeSource() ? nAutoriseModification() : eExecution::Refusee;
}

CIssue CContremaitre::clExecuteFonc(PFoncUtil pclFonc)
{
    CIssue clIssue = CIssue::Faite();
    nExecuteFonc(std::move(pclFonc), &clIssue);
    return clIssue;
}

eExecution CContremaitre::nExecuteFonc(PFoncUtil pclFonc, CIssue* pclIssue)
{
    // The refusal is set in advance for the early return below; once the command has run, its own
    // result replaces it.
    if (pclIssue)
        *pclIssue = CIssue::Refus(eTexte::RefusDocumentNonModifiable);
    std::optional<gui::WaitCursor> clSablier;
    // Only an outermost command asks for the right, resets the error and shows the wait cursor.
    // Doing so again for a nested one would wipe an error its parent may have raised.
    if (m_tabEnCours.empty() && !m_bRejoue)
    {
        if (const eExecution eDroit = nAutoriseModification(); eDroit != eExecution::Faite)
            return eDroit;
        m_clDocument.clGetErreur().Reinit();
        clSablier.emplace();
    }

    const CAuTravail clAuTravail(*this);
    m_tabEnCours.push_back(pclFonc.get());
    CIssue clIssue = pclFonc->clDo(m_clDocument);
    // The command leaves the stack before Range is called, so that back() there is its parent and
    // not itself.
    m_tabEnCours.pop_back();
    const bool bReussi = clIssue.bReussie();
    // A success that changed nothing is reported as such in the issue, while the return value
    // stays Faite and no step is stored.
    if (bReussi && !pclFonc->bAModifie())
        clIssue = CIssue::RienAFaire();
    if (pclIssue)
        *pclIssue = std::move(clIssue);
    if (!bReussi)
        return eExecution::Echouee;

    // What an undo or a redo sets off belongs to it: a new step would cut the history under its feet.
    if (pclFonc->bAModifie() && !m_bRejoue)
        Range(std::move(pclFonc));
    return eExecution::Faite;
}

// A done command goes to the command that ran it, else to the open group, else to the history.
void CContremaitre::Range(PFoncUtil pclFonc)
{
    // bAjouteFils takes the command only when it answers true; otherwise the pointer must still be
    // valid for the next candidate.
    if (!m_tabEnCours.empty() && m_tabEnCours.back()->bAjouteFils(pclFonc))
        return;
    if (m_pclGroupeOuvert && m_pclGroupeOuvert->bAjouteFils(pclFonc))
        return;

    // This must come before the push. With 5 steps, saved at 5, one undo leaves 4: here 5 > 4
    // drops the saved position. After the push, 5 > 5 would be false and a different state would
    // pass for the saved one.
    VideRedo();
    m_tabUndo.push_back(std::move(pclFonc));
    // The history is what makes the heap of a long edit large.
    os::offerLargePages();
    if (bPrive())
        return;  // nor is it trimmed: Cancel needs every step

    AppliqueLimiteMemoire();
    m_clDocument.SetModifiedFlag(true);
}

// The newest step always stays, however heavy.
void CContremaitre::AppliqueLimiteMemoire()
{
    std::uint64_t nTotal = 0;
    for (const PFoncUtil& pclFonc : m_tabUndo)
        nTotal += pclFonc->nGetTailleCumulee();

    // Steps weighing 60, 30 and 20 with a limit of 70 total 110: dropping the oldest leaves 50,
    // and the loop stops.
    while (m_tabUndo.size() > 1 && nTotal > m_clDocument.nGetTailleMaxUndo())
    {
        nTotal -= m_tabUndo.front()->nGetTailleCumulee();
        OublieLaPlusAncienne();
    }
}

void CContremaitre::OublieLaPlusAncienne()
{
    // The limit is a bare pointer to a step and must not outlast it.
    if (m_tabUndo.front().get() == m_pclLimiteUndo)
        m_pclLimiteUndo = nullptr;
    m_tabUndo.pop_front();

    // Positions shift with the front: saved at 3 becomes 2. At 0 the saved state lay before the
    // dropped step, so undo can no longer reach it and the position is cleared.
    if (m_nPositionSauvee.value_or(0) > 0)
        --*m_nPositionSauvee;
    else
        m_nPositionSauvee.reset();
}

void CContremaitre::VideRedo()
{
    m_tabRedo.clear();
    // A position beyond the undo count could only be reached through the redo steps just cleared.
    // An empty optional compares as less than any number, so it passes unchanged.
    if (m_nPositionSauvee > m_tabUndo.size())
        m_nPositionSauvee.reset();
}

// The steps are forgotten, not undone: the document keeps its content.
void CContremaitre::VideTout()
{
    VideRedo();
    while (!m_tabUndo.empty())
        OublieLaPlusAncienne();
}

bool CContremaitre::bPeutUndo() const
{
    // A group with content counts, because bUndo closes it into a step before it starts.
    return !m_tabUndo.empty() || (m_pclGroupeOuvert && !m_pclGroupeOuvert->bEstVide());
}

bool CContremaitre::bRejoue(CFoncUtil& clFonc, bool (CFoncUtil::*pfnSens)(CDocUndoRedo&))
{
    const gui::WaitCursor clSablier;
    const CAuTravail clAuTravail(*this);
    // While this flag is set, commands run by the step ask for no right and are not stored as new
    // steps.
    m_bRejoue = true;
    m_clDocument.DebutMAJ(this);
    const bool bReussi = (clFonc.*pfnSens)(m_clDocument);
    m_clDocument.FinMAJ(this);
    m_bRejoue = false;
    os::offerLargePages();
    return bReussi;
}

bool CContremaitre::bUndo(int nEtapes)
{
    // A running command or replay cannot start another one, which would move the stacks it is
    // using.
    if (!m_tabEnCours.empty() || m_bRejoue)
        return false;

    bFinGroupe();
    // The test is for inequality, so a negative count means going on until the stack is empty or
    // the limit is reached.
    for (int nFaites = 0; nFaites != nEtapes && !m_tabUndo.empty() && pclPremiereFonc() != m_pclLimiteUndo; ++nFaites)
    {
        // Asking for the right may let events run, so the stack is tested again before back(). If
        // the replay fails, the step stays where it was and the steps already undone stay undone.
        if (nAutoriseModification() != eExecution::Faite || m_tabUndo.empty() ||
            !bRejoue(*m_tabUndo.back(), &CFoncUtil::bUndo))
            return false;

        m_tabRedo.push_back(std::move(m_tabUndo.back()));
        m_tabUndo.pop_back();
        SuitPositionSauvee();
    }
    return true;
}

bool CContremaitre::bRedo(int nEtapes)
{
    if (!m_tabEnCours.empty() || m_bRejoue)
        return false;

    // The undo limit does not apply here; as in bUndo, a negative count replays everything.
    for (int nFaites = 0; nFaites != nEtapes && !m_tabRedo.empty(); ++nFaites)
    {
        if (nAutoriseModification() != eExecution::Faite || m_tabRedo.empty() ||
            !bRejoue(*m_tabRedo.back(), &CFoncUtil::bRedo))
            return false;

        m_tabUndo.push_back(std::move(m_tabRedo.back()));
        m_tabRedo.pop_back();
        SuitPositionSauvee();
    }
    return true;
}

// Saved at 3, the document is modified with 2 steps and unmodified again with 3. With no saved
// position the comparison always differs, so it stays modified.
void CContremaitre::SuitPositionSauvee()
{
    if (!bPrive())
        m_clDocument.SetModifiedFlag(m_nPositionSauvee != m_tabUndo.size());
}

void CContremaitre::MarqueSauvegarde()
{
    // The middle of a group is no place that undo or redo can come back to.
    if (m_pclGroupeOuvert && !m_pclGroupeOuvert->bEstVide())
        m_nPositionSauvee.reset();
    else
        m_nPositionSauvee = m_tabUndo.size();
}

eExecution CContremaitre::nDebutGroupe(TextView sLibelle)
{
    if (const eExecution eDroit = nAutoriseModification(); eDroit != eExecution::Faite)
        return eDroit;

    // If a group is already open it is kept with its first label, and a single bFinGroupe closes
    // it.
    if (!m_pclGroupeOuvert)
    {
        VideRedo();
        m_pclGroupeOuvert = std::make_unique<CFoncGroupement>(sLibelle);
    }
    return eExecution::Faite;
}

eExecution CContremaitre::nDebutGroupeId(IdTexte eLibelle)
{
    return nDebutGroupe(sChargeChaine(eLibelle));
}

bool CContremaitre::bFinGroupe()
{
    // The group is moved out of the member first; otherwise Range would find it still open and try
    // to add it to itself. An empty group is simply discarded.
    std::unique_ptr<CGroupeFoncUtil> pclGroupe = std::move(m_pclGroupeOuvert);
    if (!pclGroupe || pclGroupe->bEstVide())
        return false;

    Range(std::move(pclGroupe));
    return true;
}

eExecution CContremaitre::nFusionne(CContremaitre& clAutre, bool bGroupe, IdTexte eLibelle)
{
    // The other manager's open group becomes a step, so that it is merged with the rest.
    clAutre.bFinGroupe();
    clAutre.VideRedo();
    clAutre.m_pclLimiteUndo = nullptr;
    if (clAutre.m_tabUndo.empty())
        return eExecution::Faite;

    if (const eExecution eDroit = nAutoriseModification(); eDroit != eExecution::Faite)
    {
        // After a plain refusal the other manager's changes are undone in the document; after any
        // other answer they are only forgotten.
        if (eDroit == eExecution::Refusee)
            clAutre.bUndoTout();
        clAutre.VideTout();
        return eDroit;
    }

    std::deque<PFoncUtil> tabEtapes = std::exchange(clAutre.m_tabUndo, {});
    // A single step is passed on as it is and keeps its own label instead of taking eLibelle.
    if (bGroupe && tabEtapes.size() > 1)
    {
        auto pclGroupe = std::make_unique<CFoncGroupement>(sChargeChaine(eLibelle));
        for (PFoncUtil& pclEtape : tabEtapes)
            pclGroupe->bAjouteFils(pclEtape);
        Range(std::move(pclGroupe));
    }
    else
    {
        // The steps go from oldest to newest, so that undo takes them back in the right order.
        for (PFoncUtil& pclEtape : tabEtapes)
            Range(std::move(pclEtape));
    }
    return eExecution::Faite;
}

const CFoncUtil* CContremaitre::pclPremiereFonc() const
{
    return m_tabUndo.empty() ? nullptr : m_tabUndo.back().get();
}

// A command that is not in the undo stack, null included, removes the limit. The former limit is
// returned so that the caller can put it back.
const CFoncUtil* CContremaitre::pclSetLimiteUndo(const CFoncUtil* pclFonc)
{
    const bool bFaite = std::ranges::find(m_tabUndo, pclFonc, &PFoncUtil::get) != m_tabUndo.end();
    return std::exchange(m_pclLimiteUndo, bFaite ? pclFonc : nullptr);
}

std::optional<CContremaitre::stEtape> CContremaitre::stGetEtapeUndo(int nIndice, int nLongueur) const
{
    if (nIndice < 0 || nIndice >= std::ssize(m_tabUndo))
        return std::nullopt;

    // Index 0 is the newest step, the next one to be undone.
    const CFoncUtil& clFonc = *m_tabUndo.rbegin()[nIndice];
    return stEtape{TronqueLibelle(clFonc.GetLibelleUndo(), nLongueur), &clFonc == m_pclLimiteUndo};
}

std::optional<CContremaitre::stEtape> CContremaitre::stGetEtapeRedo(int nIndice, int nLongueur) const
{
    if (nIndice < 0 || nIndice >= std::ssize(m_tabRedo))
        return std::nullopt;
    return stEtape{TronqueLibelle(m_tabRedo.rbegin()[nIndice]->GetLibelleRedo(), nLongueur)};
}

// A label is left alone unless the dots make it shorter, or at least no longer.
CTString CContremaitre::TronqueLibelle(TextView sLibelle, int nLongueur)
{
    const std::size_t nGardes = nLongueur > 0 ? nLongueur : LONGUEUR_LIBELLE;
    // With a length of 10, a label of 12 characters is kept whole, while one of 13 becomes 10 plus
    // three dots, again 13. A length of 0 or less uses the default.
    if (sLibelle.size() <= nGardes + 2)
        return sLibelle;
    return Text(sLibelle.substr(0, nGardes)) + u"...";
}

// The former value is returned so that nested callers can restore it.
bool CContremaitre::bSetOccupe(bool bOccupe)
{
    return std::exchange(m_bOccupe, bOccupe);
}

bool CContremaitre::bExecutionEnCours() const
{
    // An open group counts even while it is still empty.
    return !m_tabEnCours.empty() || m_bOccupe || m_bRejoue || m_pclGroupeOuvert;
}
