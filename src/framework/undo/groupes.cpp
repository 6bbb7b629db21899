/*
 * Lets several commands count as one step of the history. A group receives its children through
 * bAjouteFils as they finish, then replays them forwards to redo and backwards to undo. A pile
 * also holds a queue of commands, which it runs through the document in its own clDo, so that they
 * come back to it as children. The flag m_bDefait records the side the group is on and decides
 * which child gives the label.
 */
#include "framework/undo/groupes.h"

#include "framework/undo/doc_undo_redo.h"

namespace
{

constexpr std::uint32_t TAILLE_GROUPE = 16;
constexpr std::uint32_t TAILLE_GROUPEMENT = 28;
constexpr std::uint32_t TAILLE_PILE = 32;

// A child that fails does not stop the others: stopping half way would be worse.
template <class Iterateur>
bool bRejoue(CDocUndoRedo& clDocument, Iterateur itDebut, Iterateur itFin, bool (CFoncUtil::*pfnSens)(CDocUndoRedo&))
{
    // The former value is put back rather than false, so that a nested group leaves the outer one
    // still marked as busy.
    const bool bOccupe = clDocument.bSetOccupe(true);
    for (auto it = itDebut; it != itFin; ++it)
        ((**it).*pfnSens)(clDocument);
    clDocument.bSetOccupe(bOccupe);
    return true;
}

template <class Iterateur>
CTString sPremierLibelle(Iterateur itDebut, Iterateur itFin)
{
    for (auto it = itDebut; it != itFin; ++it)
    {
        if (CTString sLibelle = (**it).GetLibelleUndo(); !sLibelle.empty())
            return sLibelle;
    }
    return {};
}

}  // namespace

bool CGroupeFoncUtil::bUndo(CDocUndoRedo& clDocument)
{
    m_bDefait = true;
    return bRejoue(clDocument, m_tabFils.rbegin(), m_tabFils.rend(), &CFoncUtil::bUndo);
}

bool CGroupeFoncUtil::bRedo(CDocUndoRedo& clDocument)
{
    m_bDefait = false;
    return bRejoue(clDocument, m_tabFils.begin(), m_tabFils.end(), &CFoncUtil::bRedo);
}

CTString CGroupeFoncUtil::GetLibelleUndo() const
{
    // With children labelled "", "A" and "B", the group reads "A" while done and "B" once undone.
    return m_bDefait ? sPremierLibelle(m_tabFils.rbegin(), m_tabFils.rend())
                     : sPremierLibelle(m_tabFils.begin(), m_tabFils.end());
}

std::uint32_t CGroupeFoncUtil::nGetTaille() const
{
    return TAILLE_GROUPE;
}

std::uint64_t CGroupeFoncUtil::nGetTailleCumulee() const
{
    // For a plain group whose children weigh 10 and 20, this gives 16 + 30 = 46.
    return nGetTaille() + m_nTailleFils;
}

bool CGroupeFoncUtil::bAjouteFils(PFoncUtil& pclFils)
{
    // The weight must be read before the move, which leaves pclFils null.
    m_nTailleFils += pclFils->nGetTailleCumulee();
    m_tabFils.push_back(std::move(pclFils));
    return true;
}

void CGroupeFoncUtil::AbandonneFils(CDocUndoRedo& clDocument)
{
    // The qualified call bypasses overrides, so even a pile that keeps its order is taken back
    // newest first here.
    CGroupeFoncUtil::bUndo(clDocument);
    m_tabFils.clear();
    m_nTailleFils = 0;
}

CTString CFoncGroupement::GetLibelleUndo() const
{
    return m_sLibelle.empty() ? CGroupeFoncUtil::GetLibelleUndo() : m_sLibelle;
}

TextView CFoncGroupement::pszGetNom() const
{
    return u"GroupementFonctionnalite";
}

std::uint32_t CFoncGroupement::nGetTaille() const
{
    return TAILLE_GROUPEMENT;
}

CPileFoncUtil::CPileFoncUtil(TextView sLibelle, bool bGardeOrdre)
    : CFoncGroupement(sLibelle), m_bGardeOrdre(bGardeOrdre)
{
}

void CPileFoncUtil::AjouteFils(PFoncUtil pclFonc)
{
    m_tabAFaire.push_back(std::move(pclFonc));
}

// The manager files each command into the pile, which is the one running.
CIssue CPileFoncUtil::clDo(CDocUndoRedo& clDocument)
{
    bool bToutGarde = true;
    // The queue is emptied before the first command runs; after a failure, those not yet run are
    // destroyed with the temporary list.
    for (PFoncUtil& pclFonc : std::exchange(m_tabAFaire, {}))
    {
        CIssue clIssue = clDocument.clExecuteFonc(std::move(pclFonc));
        if (!clIssue.bReussie())
        {
            // Undoing the children restores the start only if each earlier command was Faite.
            // After a success of another kind, the children may not account for everything, so the
            // history is dropped instead.
            if (bToutGarde)
                AbandonneFils(clDocument);
            else
                clDocument.VideHistorique();
            return clIssue;
        }
        bToutGarde = bToutGarde && clIssue.eGetGenre() == CIssue::eGenre::Faite;
    }
    return CIssue::Faite();
}

bool CPileFoncUtil::bUndo(CDocUndoRedo& clDocument)
{
    // Children A, B, C are undone as C, B, A by default, and as A, B, C when the order is kept.
    if (!m_bGardeOrdre)
        return CFoncGroupement::bUndo(clDocument);
    m_bDefait = true;
    return bRejoue(clDocument, m_tabFils.begin(), m_tabFils.end(), &CFoncUtil::bUndo);
}

// Children run newest first and undone oldest first, unless the pile keeps their order.
CTString CPileFoncUtil::GetLibelleUndo() const
{
    if (CTString sLibelle = CFoncGroupement::sGetLibellePropre(); !sLibelle.empty())
        return sLibelle;
    if (m_tabFils.empty())
        return {};
    // Picks the child that the next replay starts with: for A, B, C in default order, C while done
    // and A once undone; with the order kept, A in both cases.
    const bool bPremier = m_bGardeOrdre || m_bDefait;
    return (bPremier ? m_tabFils.front() : m_tabFils.back())->GetLibelleUndo();
}

TextView CPileFoncUtil::pszGetNom() const
{
    return u"EmpileFonctionnalite";
}

std::uint32_t CPileFoncUtil::nGetTaille() const
{
    return TAILLE_PILE;
}
