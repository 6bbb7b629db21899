/*
 * Asks two linked questions, words them in the singular or plural by the number of files, and
 * turns the answers into the two flags that the caller reads after validation. The texts are set
 * before the base vInit.
 */
#include "dialogs/joins/choix_detection.h"

#include "lib/ressources.h"
#include "textes/fenetres_jointures.h"

namespace
{

constexpr TextView sCHOIX_SUPPRESSION = u"SEL_ChoixSuppression";
constexpr int nOUI = 1;
constexpr int nNON = 2;

CTString sAccorde(IdTexte eTexte, const stListeFichiers& stFichiers)
{
    return sFormateMotRessource(stFichiers.nNombre > 1 ? 1 : 0, eTexte, stFichiers.sNoms);
}

}  // namespace

CFenChoixDetectionJointure::CFenChoixDetectionJointure(gui::WindowHandle hParent, stListeFichiers stInutilises,
                                                       stListeFichiers stNonRelies)
    : CTQDialogPilot(u"FENChoixDetectionJointure", hParent), m_stInutilises(std::move(stInutilises)),
      m_stNonRelies(std::move(stNonRelies))
{
}

void CFenChoixDetectionJointure::vInit()
{
    EcritLibelle(u"LIB_Ajout", sAccorde(eTexte::QuestionDetecterJointures, m_stNonRelies));
    EcritLibelle(u"LIB_Suppression", sAccorde(eTexte::QuestionSupprimerFichiers, m_stInutilises));
    EcritLibelleInd(sCHOIX_SUPPRESSION, nOUI, sAccorde(eTexte::ChoixSupprimerFichiers, m_stInutilises));
    EcritLibelleInd(sCHOIX_SUPPRESSION, nNON, sAccorde(eTexte::ChoixLaisserFichiers, m_stInutilises));
    CTQDialogPilot::vInit();
}

void CFenChoixDetectionJointure::RET()
{
    m_bGardeFichiers = nLitChampEntier(sCHOIX_SUPPRESSION) != nOUI;
    // Asking for the removal forces the detection on: with nOUI chosen there, m_bGardeFichiers is
    // false and m_bDetecte is true whatever SEL_ChoixAjout holds. When the files stay, that second
    // answer decides.
    m_bDetecte = !m_bGardeFichiers || nLitChampEntier(u"SEL_ChoixAjout") == nOUI;
    CTQDialogPilot::RET();
}
