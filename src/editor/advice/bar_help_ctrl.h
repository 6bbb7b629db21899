#pragma once

#include "editor/advice/bar_help.h"
#include "editor/advice/thread_nux.h"

class CDocRequete;

// A query's advice: that keys would make it faster. Its task runs for as long as it lives, or until ArreteTache.
class CBarHelpCtrl final : public IBarHelpCtrl
{
public:
    explicit CBarHelpCtrl(CDocRequete& clDocument);

    // Hands the task the query as it now is, whose SQL may be already written. With bForce it looks again even at
    // the same text.
    void MajTexteSQL(bool bForce, CTString sSQL = {});
    void ArreteTache() { m_pclTache.reset(); }

    std::span<const stBarHelpDesc> GetDescripteurs() const override;
    gui::Color crGetCouleur() const override;
    stTextesAide GetTextes(const stBarHelpInfo& stAide) const override;
    bool bActive(const stBarHelpInfo& stAide, docview::Frame* pclCadre) override;

private:
    CDocRequete& m_clDocument;
    std::unique_ptr<CThreadNUXReq> m_pclTache;  // null where no advice is given
};
