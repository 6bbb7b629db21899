/*
 * Frames the fields that a box class adds to its base record, the same function serving to store
 * and to load. A word comes first and tells a framed record, whose block carries a version, from
 * an older one that has bare fields.
 */
#include "editor/diagram/objets/boite.h"

#include "canvas/archive.h"
#include "lib/buffer/bloc.h"

namespace
{

constexpr std::uint16_t wMotEnregistrement = 0x0900;
constexpr std::uint32_t dwVersionMin = 900;

}  // namespace

void EchangeEnregistrement(CArchive& ar, eMotAncien eAncien, const std::function<void(std::uint32_t)>& EchangeChamps)
{
    using eCause = CArchiveException::eCause;
    const auto Champs = [&](std::uint32_t dwVersion)
    {
        if (EchangeChamps)
            EchangeChamps(dwVersion);
    };

    std::uint16_t wMot = wMotEnregistrement;
    ar.Echange(wMot);
    if (ar.IsStoring())
    {
        const CEcritureBloc clBloc(ar.clGetBuffer(), dwVersionEnregistrement, dwVersionMin);
        return Champs(dwVersionEnregistrement);
    }
    // Only the old word of this very class will do: 0x0602 where 0x0601 is expected ends in
    // BadSchema.
    if (wMot == static_cast<std::uint16_t>(eAncien))
        return Champs(dwVersionSansBloc);

    CArchive::Exige(wMot == wMotEnregistrement, eCause::BadSchema);
    CLectureBloc clBloc(ar.clGetBuffer(), dwVersionEnregistrement, dwVersionMin);
    CArchive::Exige(clBloc.bEstLisible(), eCause::BadSchema);
    Champs(clBloc.dwGetVersion());
    // Fields left unread mean that the record does not match what the class expects.
    CArchive::Exige(clBloc.bTermine(), eCause::EndOfFile);
}
