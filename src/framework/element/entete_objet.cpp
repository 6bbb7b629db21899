#include "framework/element/entete_objet.h"

#include "lib/buffer/buffer.h"
#include "textes/element.h"

#include <algorithm>

namespace
{

// The record version that brought each field.
constexpr std::uint32_t VERSION_MINIMALE = 1;
constexpr std::uint32_t VERSION_ETAT = 2;
constexpr std::uint32_t VERSION_MOTS_RESERVES = 3;
constexpr std::uint32_t VERSION_BLOC_RESERVE = 4;
constexpr std::uint32_t VERSION_DOSSIER_PROJET = 6;
constexpr std::uint32_t VERSION_MAXIMALE = 0xFFFF;

// The start mark of a string record. Older records hold 8-bit text instead, but a record that starts with the mark and
// is damaged further on must not be read as such text.
constexpr std::uint32_t MARQUE_CHAINE = 0xF188CEFF;

void LitTexte(CTQBuffer& clBuffer, CTString& sTexte)
{
    const ByteView tabSuite = clBuffer.tabGetDonnees().subspan(clBuffer.nGetPosition());
    const bool bMarque = tabSuite.size() >= sizeof MARQUE_CHAINE &&
                         CTQBuffer(tabSuite.first(sizeof MARQUE_CHAINE)).dwLitDWord() == MARQUE_CHAINE;
    clBuffer.bLitChaine(sTexte, bMarque ? eModeChaine::Marque : eModeChaine::MarqueOuCodePage);
}

void LitChamps(CTQBuffer& clBuffer, stEnteteObjet& stEntete)
{
    LitTexte(clBuffer, stEntete.sNomLogique);
    LitTexte(clBuffer, stEntete.sLibelle);
    clBuffer.LitDWord(stEntete.dwDateSauvegarde);
    LitTexte(clBuffer, stEntete.sCommentaire);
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
        LitTexte(clBuffer, stEntete.sDossierProjet);
}

}  // namespace

// A damaged string record is read as 8-bit text, and bad UTF-8 as U+FFFD; a record whose first byte is lost reads as
// an empty text. Taking such a name would let a damaged file rename its element in the project. A label is free text,
// and its damage does no harm.
bool bNomLisible(TextView sNom)
{
    return !sNom.empty() && std::ranges::none_of(sNom, [](char16_t cCar)
                                                 { return cCar < u' ' || cCar == u'\x7F' || cCar == u'\uFFFD'; });
}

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
    const bool bLu = bVersionConnue && !clBuffer.bEstEnEchec();
    if (bLu && bNomLisible(stEntete.sNomLogique))
        return stEntete;
    if (!pclErreur)
        return std::nullopt;

    pclErreur->SetNiveau(eNiveauErreur::Avertissement);
    if (bVersionConnue)
    {
        if (bLu)
            pclErreur->AjouteTrace(u"##(CObjetTQ)-Nom logique illisible##");
        pclErreur->InsereMessageRessource(eTexte::LecturePartieImpossible, 0);
        return std::nullopt;
    }
    pclErreur->InsereMessageRessource(eTexte::EnteteObjetIncompatible);
    pclErreur->AjouteTrace(u"##(CObjetTQ)-Mauvaise version : lu<%u> attendu<%u> min<%u>##", stEntete.dwVersionLue,
                           stEnteteObjet::VERSION, VERSION_MINIMALE);
    return std::nullopt;
}
