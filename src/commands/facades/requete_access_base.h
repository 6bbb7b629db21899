#pragma once

// The windows that edit a query never touch its model: they work on a facade. It lists the rows that the window shows,
// describes the selected one, and turns each action of the user into commands, kept in a history of its own.
// OK hands that history to the document as one undo step (ValideModifications); Cancel undoes it (bAnnuleTout).
//
//   CRequeteAccessBase ── CRequeteAccessCondition ── CRequeteAccessResultat ─┬─ CRequeteAccess
//                     └── CRequeteAccessMultiJointure                        └─ CRequeteAccessUnion

#include "commands/document_requete.h"
#include "framework/undo/contremaitre.h"

class CRequeteAccessBase
{
public:
    // nLangue is the language of the captions that stand for names; 0 shows the names.
    CRequeteAccessBase(IDocumentRequete& iDocument, int nLangue);
    CRequeteAccessBase(const CRequeteAccessBase&) = delete;
    CRequeteAccessBase& operator=(const CRequeteAccessBase&) = delete;
    virtual ~CRequeteAccessBase() = default;

    // The host's language in the end-user reports product, else 0.
    static int nGetLangueAffichage();

    IDocumentRequete& iGetDocument() const { return m_iDocument; }
    CRequete& clGetRequete() const { return m_iDocument.clGetRequete(); }
    // Null when the query has none.
    IGlobalAnalyse* pclGetAnalyse() const { return m_iDocument.piGetAnalyse(); }
    CContremaitre* pclGetContremaitre() { return &m_clContremaitre; }
    int nGetLangue() const { return m_nLangue; }

    // The history

    // False only when the command was refused: having nothing to do is no failure.
    bool bExecuteFonc(PFoncUtil pclFonc);

    // clFacade.bExecute<CFoncRenommeRequete>(sNom)
    template <class TFonc, class... Arguments>
    bool bExecute(Arguments&&... arguments)
    {
        return bExecuteFonc(std::make_unique<TFonc>(std::forward<Arguments>(arguments)...));
    }

    // What the last command came to, or the facade itself, and why it was refused; a window shows that reason.
    const CIssue& clGetDerniereIssue() const { return m_clDerniereIssue; }
    // Before an operation that may run no command at all: what is then read above is that operation's own.
    void OublieDerniereIssue()
    {
        m_clDerniereIssue = CIssue::Faite();
        m_bIssueConnue = false;
    }
    // Whether a command ran, or the facade gave its own outcome, since then. An operation that answers false with
    // neither has turned the change down without saying why.
    bool bIssueConnue() const { return m_bIssueConnue; }

    // Back to the undo limit, if one is set. The document does not refresh meanwhile.
    bool bAnnuleTout();
    eExecution ValideModifications();

    // The query in French, or what to do first while it is empty. Rich text.
    CTString sGetDescription() const;

    // The rows

    // Reads the rows again from the query; there are none before the first call. Select a row again afterwards.
    virtual void Charge() = 0;
    virtual int nGetNbLignes() const = 0;

    // False, with nothing selected, when there is no such row.
    bool bSelectionne(int nLigne);
    void AnnuleSelection();
    // -1 when no row is selected.
    int nGetLigneCourante() const { return m_nLigneCourante; }

protected:
    // A change that the facade itself turns down, before any command: return bRefuse(CIssue::Refus(eTexte::...)).
    bool bRefuse(CIssue clRefus)
    {
        m_clDerniereIssue = std::move(clRefus);
        m_bIssueConnue = true;
        return false;
    }
    // What is asked is so already: the operation answers false, and nothing is refused.
    bool bRienAFaire()
    {
        m_clDerniereIssue = CIssue::RienAFaire();
        m_bIssueConnue = true;
        return false;
    }

    virtual void SelectionneLigne(int nLigne) = 0;
    virtual void Deselectionne() = 0;
    // A command has run: what is said of the selection may be out of date.
    virtual void ActualiseSelection() = 0;
    // The help that stands for the description, when there is nothing to describe yet.
    virtual std::optional<IdTexte> eGetAide() const { return std::nullopt; }

private:
    IDocumentRequete& m_iDocument;
    CContremaitre m_clContremaitre;
    CIssue m_clDerniereIssue = CIssue::Faite();
    bool m_bIssueConnue = false;
    int m_nLangue;
    int m_nLigneCourante = -1;
};
