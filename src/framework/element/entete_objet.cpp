#include "framework/element/entete_objet.h"

#include "lib/buffer/buffer.h"
#include "textes/element.h"

namespace
{

// The record version that brought each field.
constexpr std::uint32_t VERSION_MINIMALE = 1;
constexpr std::uint32_t VERSION_ETAT = 2;
constexpr std::uint32_t VERSION_MOTS_RESERVES = 3;
constexpr std::uint32_t VERSION_BLOC_RESERVE = 4;
constexpr std::uint32_t VERSION_DOSSIER_PROJET = 6;
constexpr std::uint32_t VERSION_MAXIMALE = 0xFFFF;

void LitChamps(CTQBuffer& clBuffer, stEnteteObjet& stEntete)
{
    clBuffer >> stEntete.sNomLogique >> stEntete.sLibelle;
    clBuffer.LitDWord(stEntete.dwDateSauvegarde);
    clBuffer >> stEntete.sCommentaire;
    clBuffer.LitDWord(stEntete.dwPartieImage);
    if (stEntete.dwVersionLue >= VERSION_ETAT)
        clBuffer.LitDWord(stEntete.dwEtat);
    if (stEntete.dwVersionLue >= VERSION_MOTS_RESERVES)
    {
        for (std::uint16_t& wMot : stEntete.tabReserve)
            clBuffer.LitWord(wMot);
    }
    if (stEntete.dwVersionLue >= VERSION_BLOC_RESERVE)
        clBuffer.tabLit(clBuffer.nLitByte());
    if (stEntete.dwVersionLue >= VERSION_DOSSIER_PROJET)
        clBuffer >> stEntete.sDossierProjet;
}

}  // namespace

void EcritEnteteObjet(CTQBuffer& clBuffer, const stEnteteObjet& stEntete)
{
    clBuffer.EcritDWord(stEnteteObjet::VERSION);
    clBuffer << stEntete.sNomLogique << stEntete.sLibelle;
    clBuffer.EcritDWord(stEntete.dwDateSauvegarde);
    clBuffer << stEntete.sCommentaire;
    clBuffer.EcritDWord(stEntete.dwPartieImage);
    clBuffer.EcritDWord(stEntete.dwEtat);
    for (const std::uint16_t wMot : stEntete.tabReserve)
        clBuffer.EcritWord(wMot);
    clBuffer.EcritByte(0);  // the length of the reserved block
    clBuffer << stEntete.sDossierProjet;
}

std::optional<stEnteteObjet> stLitEnteteObjet(CTQBuffer& clBuffer, CXError* pclErreur)
{
    stEnteteObjet stEntete;
    clBuffer.SeekLecture(0);
    stEntete.dwVersionLue = clBuffer.dwLitDWord();
    const bool bVersionConnue = stEntete.dwVersionLue >= VERSION_MINIMALE && stEntete.dwVersionLue <= VERSION_MAXIMALE;
    if (bVersionConnue)
        LitChamps(clBuffer, stEntete);
    if (bVersionConnue && !clBuffer.bEstEnEchec())
        return stEntete;
    if (!pclErreur)
        return std::nullopt;

    pclErreur->SetNiveau(eNiveauErreur::Avertissement);
    if (bVersionConnue)
    {
        pclErreur->InsereMessageRessource(eTexte::LecturePartieImpossible, 0);
        return std::nullopt;
    }
    pclErreur->InsereMessageRessource(eTexte::EnteteObjetIncompatible);
    pclErreur->AjouteTrace(u"##(CObjetTQ)-Mauvaise version : lu<%u> attendu<%u> min<%u>##", stEntete.dwVersionLue,
                           stEnteteObjet::VERSION, VERSION_MINIMALE);
    return std::nullopt;
}
