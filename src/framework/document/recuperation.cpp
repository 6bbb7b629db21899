/*
 * Finds out which version of a file the document should load when the newest one is a recovery or
 * is damaged. The damaged case is tried first; otherwise the newest version and the one under it
 * are read and offered to the user through the host. The answer goes back to the caller as a
 * result code, for it to act on.
 */
#include "framework/document/recuperation.h"

#include "framework/element/fichier/elt_projet_file.h"
#include "framework/element/lecture_fichier.h"
#include "lib/buffer/buffer.h"
#include "lib/hote.h"
#include "lib/messages.h"
#include "platform/gui/message_box.h"
#include "textes/document.h"

namespace
{

struct stVersionLue
{
    stEnteteObjet stEntete;
    TRef<CTQBuffer> pclApercu;

    stVersionProposee stProposee() const
    {
        // The bytes are a view into the preview buffer, so this object must outlive the use of the
        // result. Without a preview the view is empty.
        return {pclApercu ? pclApercu->tabGetDonnees() : ByteView(), stEntete.dwDateSauvegarde};
    }
};

std::optional<stVersionLue> stLitVersion(CEltProjetFile& clFichier, int nVersion)
{
    // Version 0 is asked for when the file has a single version, hence the test before opening.
    // Header and preview are both read from the version just opened.
    const std::optional<stEnteteObjet> stEntete =
        nVersion >= 1 && clFichier.bOuvreVersion(nVersion) ? stLitEnteteFichier(clFichier) : std::nullopt;
    if (!stEntete)
        return std::nullopt;
    return stVersionLue{*stEntete, pclLitImageApercuFichier(clFichier)};
}

// Its header record and every part of it can be read.
bool bVersionLisible(CEltProjetFile& clFichier, int nVersion)
{
    const bool bLisible =
        clFichier.bOuvreVersion(nVersion) && stLitEnteteFichier(clFichier) && clFichier.tabCopieParties().has_value();
    // A failed probe is an expected answer here. Its error is cleared so that it does not stay on
    // the file object, which the next reads use again.
    clFichier.clGetErreur().Reinit();
    return bLisible;
}

eRecuperation eRevientAvantVersionEndommagee(CEltProjetFile& clFichier, TextView sChemin)
{
    const int nDerniere = clFichier.nGetNombreVersions();
    // With three versions, 3 must be unreadable and 2 readable for the question to be asked. In
    // this function Ignoree means that the case does not apply, and the caller goes on.
    if (nDerniere < 2 || bVersionLisible(clFichier, nDerniere) || !bVersionLisible(clFichier, nDerniere - 1))
        return eRecuperation::Ignoree;

    const gui::Message stQuestion{clFormateMessageRes(eTexte::DerniereVersionEndommagee, sChemin), gui::Buttons::YesNo,
                                  gui::Severity::Question, gui::Answer::Yes};
    return gui::messageBox(stQuestion) == gui::Answer::Yes ? eRecuperation::Reglee : eRecuperation::Annulee;
}

}  // namespace

eRecuperation eRegleRecuperation(TextView sChemin, std::uint32_t dwType)
{
    CEltProjetFile clFichier(dwType);
    IApplicationHote* pclHote = pclGetApplicationHote();
    if (!pclHote || !clFichier.bOuvreEnEcriture(sChemin))
        return eRecuperation::Ignoree;
    if (const eRecuperation eResultat = eRevientAvantVersionEndommagee(clFichier, sChemin);
        eResultat != eRecuperation::Ignoree)
        return eResultat;

    // With four versions, 4 is taken as the recovery and 3 as the last save. With none, version 0
    // is asked for, nothing is read and the result is Ignoree.
    const int nVersionSauvee = clFichier.nGetNombreVersions() - 1;
    const std::optional<stVersionLue> stRecuperee = stLitVersion(clFichier, nVersionSauvee + 1);
    const std::optional<stVersionLue> stSauvee = stLitVersion(clFichier, nVersionSauvee);
    if (!stRecuperee)
        return eRecuperation::Ignoree;

    // When no earlier save can be read there is nothing to choose between, and the recovery is
    // taken without asking.
    const eChoixRecuperation eChoix =
        stSauvee ? pclHote->choisitRecuperation(sChemin, stRecuperee->stEntete.sNomLogique, stRecuperee->stProposee(),
                                                stSauvee->stProposee())
                 : eChoixRecuperation::VersionRecuperee;
    if (eChoix == eChoixRecuperation::Annuler)
        return eRecuperation::Annulee;

    // Until the user saves, his last save stays the element: the recovery is only loaded as changes. Going back to the
    // save is as much a choice of what to read, and the file is not written for it either.
    return eChoix == eChoixRecuperation::VersionRecuperee ? eRecuperation::Reprise : eRecuperation::Ecartee;
}
