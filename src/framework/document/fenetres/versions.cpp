/*
 * Runs the window that lists the stored versions of an element, and the smaller one that takes or
 * shows a version's comment. RemplitTable fills the list from the version headers, and
 * nGetVersionChoisie turns the selected line back into a version number. Opening is only noted as
 * a number, which the caller reads once the window has closed, while a deletion acts on the
 * element at once and refills the list. A new version goes through the comment window, a save of
 * the document, then the save of the version.
 */
#include "framework/document/fenetres/versions.h"

#include "framework/document/document_objet_tq.h"
#include "framework/element/horodatage.h"
#include "lib/messages.h"
#include "textes/document.h"

namespace
{

constexpr TextView TABLE = u"TABLEVERSION";

// The host has a type of element whose older versions cannot be opened.
constexpr std::uint32_t TYPE_SANS_REOUVERTURE = 0x1001;

CTString sTexteDate(std::uint32_t dwDate)
{
    const os::DateTime stDate = stDateLocale(dwDate);
    return os::frenchDate(stDate) + u" " + os::frenchTime(stDate);
}

// Recovery and user versions show a fixed text from the resources; a version in another state
// shows the comment stored in its header.
CTString sDescription(const stEnteteObjet& stEntete)
{
    switch (stEntete.eGetEtat())
    {
    case eEtatVersion::Recuperation:
        return sChargeChaine(eTexte::VersionDeRecuperation);
    case eEtatVersion::Figee:
        return sChargeChaine(eTexte::VersionDeLUtilisateur);
    default:
        return stEntete.sCommentaire;
    }
}

}  // namespace

CFGestionversion::CFGestionversion(CDocumentObjetTQ& clDocument, gui::WindowHandle hParent)
    : CTQDialogPilot(u"GestionVersion", hParent), m_clDocument(clDocument)
{
    Associe(u"NOU", &CFGestionversion::NouvelleVersion);
    Associe(u"SUP", &CFGestionversion::SupprimeVersion);
}

void CFGestionversion::vInit()
{
    EcritChampTexte(u"RADTITRE", clFormateMessageRes(eTexte::TitreVersions, m_clDocument.pszGetNomRequete()));
    RemplitTable();
    CTQDialogPilot::vInit();
}

void CFGestionversion::RemplitTable()
{
    const CObjetTQ& clObjet = *m_clDocument.pclGetObjetTQ();
    const std::vector<std::optional<stEnteteObjet>> tabVersions = clObjet.tabLitEntetesVersions();

    // Under a recovery version lies the last save, which for the user is still the current one.
    const int nDerniere = static_cast<int>(tabVersions.size()) - (clObjet.bRecuperationEnCours() ? 1 : 0);
    // With five headers and a recovery in progress, nDerniere is 4: the loop lists 4 down to 1 and
    // leaves the recovery out. The table is emptied first because a deletion calls this method
    // again.
    SupprimeToutTable(TABLE);
    for (int nVersion = nDerniere; nVersion >= 1; --nVersion)
    {
        // Versions count from 1 and the vector from 0. An entry without a header is skipped, so
        // each line carries its own version number in the last column.
        if (const std::optional<stEnteteObjet>& stEntete = tabVersions[nVersion - 1])
            nAjouteLigneTable(TABLE, {sTexteDate(stEntete->dwDateSauvegarde), sDescription(*stEntete), nVersion});
    }
    SelectionneLigneTable(TABLE, 1);

    const bool bAvecLignes = nGetNbLignesTable(TABLE) > 0;
    const bool bModifiable = m_clDocument.bEstModifiable();
    ActiveChamp(TABLE, bAvecLignes);
    ActiveChamp(u"BTN_OUVRE", bAvecLignes && bModifiable && clObjet.nGetTypeFichier() != TYPE_SANS_REOUVERTURE);
    ActiveChamp(u"BTN_SUPP", bAvecLignes && bModifiable);
    ActiveChamp(u"BTN_NOUV", bModifiable);
}

std::optional<int> CFGestionversion::nGetVersionChoisie() const
{
    const int nLigne = nGetLigneSelectionTable(TABLE);
    if (nLigne < 1)
        return std::nullopt;
    // The line number cannot stand for the version: the newest comes first, and skipped headers
    // leave gaps.
    return nLitChampEntierInd(u"COL_VERSION", nLigne);
}

void CFGestionversion::RET()
{
    // The window closes with the same code as in ESC, so only this member tells the caller that a
    // version is to be opened. It stays empty when no line is selected.
    m_nVersionAOuvrir = nGetVersionChoisie();
    Termine(nNON_OUVERT);
}

void CFGestionversion::ESC()
{
    Termine(nNON_OUVERT);
}

void CFGestionversion::NouvelleVersion()
{
    if (!m_clDocument.bEstModifiable())
        return;
    CFCommentaireVersion clCommentaire({}, dwMaintenant(), true, hGetHWnd());
    // The comment comes first, so that cancelling it leaves the document unsaved. The version is
    // made only if the save succeeds.
    if (!clCommentaire.bOuvre() || !m_clDocument.DoFileSave())
        return;

    CObjetTQ& clObjet = *m_clDocument.pclGetObjetTQ();
    if (clObjet.bSauveVersion(clCommentaire.sGetCommentaire()))
        Termine(nANNULE);
    else
        AfficheErreurHote(clObjet.clGetErreur());
}

void CFGestionversion::SupprimeVersion()
{
    const std::optional<int> nVersion = nGetVersionChoisie();
    if (!nVersion || !m_clDocument.bEstModifiable())
        return;

    CObjetTQ& clObjet = *m_clDocument.pclGetObjetTQ();
    if (!clObjet.bSupprimeVersion(*nVersion))
        AfficheErreurHote(clObjet.clGetErreur());
    // The list is read again even after a failure, to show what the element holds now; the
    // selection returns to the first line.
    RemplitTable();
}

CFCommentaireVersion::CFCommentaireVersion(TextView sCommentaire, std::uint32_t dwDate, bool bModifiable,
                                           gui::WindowHandle hParent)
    : CTQDialogPilot(u"AjoutVersion", hParent), m_sCommentaire(sCommentaire), m_dwDate(dwDate),
      m_bModifiable(bModifiable)
{
    // sGetCommentaire returns this same member, so the link is what brings the typed text back to
    // the caller.
    Lie(u"Commentaire", m_sCommentaire);
}

void CFCommentaireVersion::vInit()
{
    EcritChampTexte(u"DATEHEURE", sTexteDate(m_dwDate));
    if (!m_bModifiable)
        ActiveChamp(u"COMMENTAIRE", false);
    // Editable, the window is for a new version, which takes its date when it is saved: the time shown keeps up
    // while the comment is typed.
    if (m_bModifiable)
        m_clHorloge.start(std::chrono::seconds(1),
                          [this]
                          {
                              if (!hGetHWnd().isAlive())
                                  return m_clHorloge.stop();
                              m_dwDate = dwMaintenant();
                              // A tick comes from the timer and not from an event of this window,
                              // so the window's context is made current for the write, and the
                              // former one is put back afterwards.
                              const HContexteElement hPrecedent = ReactiveContexte();
                              EcritChampTexte(u"DATEHEURE", sTexteDate(m_dwDate));
                              RestaureContexte(hPrecedent);
                          });
    CTQDialogPilot::vInit();
}
