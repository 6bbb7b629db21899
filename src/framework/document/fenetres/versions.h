#pragma once

#include "framework/dialog/dialogue_pilote.h"
#include "platform/gui/timer.h"

class CDocumentObjetTQ;

// Lists the older versions of a document's element, deletes one, or saves a new one.
class CFGestionversion : public CTQDialogPilot
{
public:
    CFGestionversion(CDocumentObjetTQ& clDocument, gui::WindowHandle hParent);

    // The version that the user asked to open, once the window has closed.
    std::optional<int> nGetVersionAOuvrir() const { return m_nVersionAOuvrir; }

protected:
    void vInit() override;
    void RET() override;
    void ESC() override;
    TextView pszGetEvenementDefaut() const override { return u"ESC"; }

private:
    void RemplitTable();
    std::optional<int> nGetVersionChoisie() const;
    void NouvelleVersion();
    void SupprimeVersion();

    CDocumentObjetTQ& m_clDocument;
    std::optional<int> m_nVersionAOuvrir;
};

// Asks for the comment of a new version; or only shows that of a version, when it may not be edited.
class CFCommentaireVersion : public CTQDialogPilot
{
public:
    CFCommentaireVersion(TextView sCommentaire, std::uint32_t dwDate, bool bModifiable, gui::WindowHandle hParent);

    const CTString& sGetCommentaire() const { return m_sCommentaire; }

protected:
    void vInit() override;

private:
    CTString m_sCommentaire;
    std::uint32_t m_dwDate;
    bool m_bModifiable;
    gui::Timer m_clHorloge;
};
