#pragma once

#include "framework/undo/fonc_util.h"

#include <vector>

// A command that owns the commands run while it is running or open, and undoes them with itself.
class CGroupeFoncUtil : public CFoncUtil
{
public:
    // The children have already run, one by one.
    CIssue clDo(CDocUndoRedo&) override { return CIssue::Faite(); }
    bool bUndo(CDocUndoRedo& clDocument) override;
    bool bRedo(CDocUndoRedo& clDocument) override;

    // The label of a child: while done, of the oldest that has one; once undone, of the newest that has one, which is
    // the first that a redo would see.
    CTString GetLibelleUndo() const override;
    std::uint32_t nGetTaille() const override;
    std::uint64_t nGetTailleCumulee() const override;
    bool bAjouteFils(PFoncUtil& pclFils) override;

    bool bEstVide() const { return m_tabFils.empty(); }

protected:
    // Undoes the children and forgets them: the way back from a run that failed.
    void AbandonneFils(CDocUndoRedo& clDocument);

    std::vector<PFoncUtil> m_tabFils;  // oldest first
    bool m_bDefait = false;            // undone last, rather than done or redone

private:
    std::uint64_t m_nTailleFils = 0;
};

// The labelled group that CContremaitre::nDebutGroupe opens.
class CFoncGroupement : public CGroupeFoncUtil
{
public:
    explicit CFoncGroupement(TextView sLibelle) : m_sLibelle(sLibelle) {}

    CTString GetLibelleUndo() const override;
    TextView pszGetNom() const override;
    std::uint32_t nGetTaille() const override;

protected:
    const CTString& sGetLibellePropre() const { return m_sLibelle; }

private:
    CTString m_sLibelle;
};

// A prepared list of commands that run as one step: all of them, or none.
class CPileFoncUtil : public CFoncGroupement
{
public:
    // With bGardeOrdre the commands are undone in the order they ran, not newest first.
    explicit CPileFoncUtil(TextView sLibelle, bool bGardeOrdre = false);

    // The first one added runs first.
    void AjouteFils(PFoncUtil pclFonc);

    // A child that has nothing to do is not kept, so the pile can no longer undo what it ran: when a later one fails,
    // what ran stays, and the history, which no longer leads back to the document as it was, is emptied.
    CIssue clDo(CDocUndoRedo& clDocument) override;
    bool bUndo(CDocUndoRedo& clDocument) override;
    // Its own label; without one, that of the child that an undo would take first, or a redo once undone.
    CTString GetLibelleUndo() const override;
    bool bAModifie() const override { return !bEstVide(); }
    TextView pszGetNom() const override;
    std::uint32_t nGetTaille() const override;

private:
    std::vector<PFoncUtil> m_tabAFaire;
    bool m_bGardeOrdre;
};
