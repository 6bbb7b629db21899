/*
 * Runs the window that asks for a logical name: it refuses to open on a project that cannot be
 * modified, and on validation checks the name before keeping it. A refused entry only shows a
 * message, so the window stays up for another try.
 */
#include "framework/document/fenetres/ajout_projet.h"

#include "contract/projet/projet.h"
#include "framework/document/noms.h"
#include "lib/messages.h"
#include "textes/document.h"

CFAjoutProjet::CFAjoutProjet(IProjet& iProjet, bool bRenomme, TextView sNom, gui::WindowHandle hParent)
    : CTQDialogPilot(u"AjoutProjet", hParent), m_iProjet(iProjet), m_bRenomme(bRenomme), m_sNom(sNom)
{
}

void CFAjoutProjet::vInit()
{
    if (!m_iProjet.estModifiable())
    {
        MessageBoxRes(eTexte::AjoutProjetSansDroits);
        Termine(nANNULE);
        return;
    }
    AfficheChamp(u"LIBERREUR", m_bRenomme);
    EcritChampTexte(u"NOMLOGIQUE", m_sNom);
    CTQDialogPilot::vInit();
}

void CFAjoutProjet::RET()
{
    // The rights may have been withdrawn while the window was open.
    if (!m_iProjet.estModifiable())
        return Termine(nANNULE);

    // The cleaned name is the one compared with the project and kept, so it may differ from what
    // was typed.
    const CTString sSaisi = pszLitChampTexte(u"NOMLOGIQUE");
    const CTString sNom = sNettoieNom(sSaisi, eNettoyage::NomFichier);
    if (os::trimmed(sSaisi).empty())
        MessageBoxRes(eTexte::NomLogiqueVide);
    else if (bNomPrisDansProjet(&m_iProjet, sNom))
        MessageBoxRes(eTexte::NomLogiqueDejaUtilise);
    else
    {
        // Stored before the base class ends the window, so that the caller finds it in sGetNom.
        m_sNom = sNom;
        CTQDialogPilot::RET();
    }
}
