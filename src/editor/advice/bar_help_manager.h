#pragma once

#include "editor/advice/bar_help.h"
#include "platform/gui/timer.h"

#include <map>
#include <mutex>

class CBarHelpFactory;
class CBarHelpWnd;

struct CHelpItem
{
    stBarHelpInfo stAide;
    eFamilleAide eFamille;
    int nDecompte = 0;  // passes before it shows; then, if it is ephemeral, before it goes

    bool bVisible(eFamilleAide eDeLaFenetre) const
    {
        return eDeLaFenetre == eFamille ? !stAide.bCacheeDansSaFamille : stAide.bVisibleAutreFamille;
    }
};

// The advice of one kind and one family that a strip shows: one of its cells.
struct CHelpGroupe
{
    stBarHelpDesc stGenre;
    std::vector<CHelpItem> tabItems;  // never empty
};

// Holds the advice of a document. Twice a second it takes in what was posted, shows what has waited long enough and
// drops what has expired.
class CBarHelpManager : public std::enable_shared_from_this<CBarHelpManager>
{
public:
    static constexpr gui::Milliseconds PERIODE{500};

    explicit CBarHelpManager(CBarHelpFactory& clFabrique) : m_clFabrique(clFabrique) {}

    CBarHelpFactory& clGetFabrique() const { return m_clFabrique; }

    // Borrowed until its family is emptied.
    void EnregistreCtrl(IBarHelpCtrl& iCtrl, eFamilleAide eFamille);
    IBarHelpCtrl* piGetCtrl(eFamilleAide eFamille) const;
    void VideFamille(eFamilleAide eFamille);

    // The strips belong to their frames.
    void AttacheFenetre(CBarHelpWnd& clFenetre) { m_tabFenetres.push_back(&clFenetre); }
    void DetacheFenetre(CBarHelpWnd& clFenetre) { m_tabFenetres.bRetire(&clFenetre); }
    void ArrangeFenetres();

    // From any thread.
    void MetEnFile(CHelpItem clItem, bool bRetrait);

    // One pass. Nothing changes under the user's mouse or during a question: the pass is then skipped.
    void Rafraichit();
    // Drops the advice that is now forbidden, or that its controller no longer accepts.
    void RevalideAides();

    // Copies, in the order in which the groups appeared.
    std::vector<CHelpGroupe> tabGetGroupes(eFamilleAide eDeLaFenetre) const;
    stTextesAide stGetTextes(const CHelpItem& clItem) const;

    // What the user can do with advice. Acting may close the frame, and destroy the strip that calls.
    void Active(CHelpItem clItem, const CBarHelpWnd& clOrigine);
    void InterditGroupe(const CHelpItem& clItem);
    void InterditType(const CHelpItem& clItem);

private:
    struct stEnvoi
    {
        CHelpItem clItem;
        bool bRetrait;
    };
    // What tells a group from another.
    struct stCleGroupe
    {
        int nIdType;
        eFamilleAide eFamille;

        explicit stCleGroupe(const CHelpItem& clItem) : nIdType(clItem.stAide.nIdType), eFamille(clItem.eFamille) {}
        bool operator==(const stCleGroupe&) const = default;
    };

    const stBarHelpDesc* pstGetGenre(const CHelpItem& clItem) const;
    bool bMemeItem(const CHelpItem& clTenu, const CHelpItem& clNouveau) const;
    bool bAccepte(CHelpItem& clItem) const;
    bool bConfirme(const CHelpItem& clItem);
    docview::Frame* pclGetCadre(eFamilleAide eFamille, const CBarHelpWnd& clOrigine) const;

    void TraiteFile();
    void Retire(const CHelpItem& clItem);
    void MontreEchus();
    void FaitVieillir();
    void SuitOrdreGroupes();

    CBarHelpFactory& m_clFabrique;
    std::map<eFamilleAide, IBarHelpCtrl*> m_clCtrls;
    CTTableauPtr<CBarHelpWnd> m_tabFenetres;

    std::mutex m_clVerrouFile;
    std::vector<stEnvoi> m_tabFile;

    std::vector<CHelpItem> m_tabEnAttente;
    std::vector<CHelpItem> m_tabMontres;
    std::vector<stCleGroupe> m_tabOrdreGroupes;  // of those that m_tabMontres holds, as they appeared
    int m_nVersionMontres = 0;                   // counts the changes to what is shown
    int m_nPasses = 0;
    bool m_bOccupe = false;
    gui::Timer m_clMinuterie;
};
