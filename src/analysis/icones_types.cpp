/*
 * Maps the type of an item to an icon number, that number to a picture name, and the kind of a
 * file to a background colour. eGetIcone settles the types that have an icon of their own, asks
 * eIconeDuContenu about binary memos, and leaves the rest to eIconeDeLaFamille.
 */
#include "analysis/icones_types.h"

#include "model/rubriques/types_rubrique.h"

namespace
{

// Nothing for an unknown content, which lets eGetIcone fall back on the family of the type.
std::optional<eIconeType> eIconeDuContenu(eContenuMemo eContenu)
{
    switch (eContenu)
    {
    case eContenuMemo::Image:
        return eIconeType::Image;
    case eContenuMemo::Son:
        return eIconeType::Son;
    case eContenuMemo::Objet:
        return eIconeType::Objet;
    case eContenuMemo::Binaire:
        return eIconeType::Binaire;
    default:
        return std::nullopt;
    }
}

eIconeType eIconeDeLaFamille(eQBTYPES eType)
{
    const std::optional<CInfoType> stInfo = bGetInfoTypeRubrique(eType);
    if (!stInfo || eType == eQBTYPES::Inconnu)
        return eIconeType::Inconnu;
    // Text is tested before numbers, so a type flagged as text or memo gets the text icon even if
    // it is also numeric. What remains is numeric: real or integer.
    if (stInfo->bA(CInfoType::dwTexte | CInfoType::dwMemo) || !stInfo->bEstNumerique())
        return eIconeType::Chaine;
    return stInfo->bA(CInfoType::dwReel) ? eIconeType::Reel : eIconeType::Entier;
}

}  // namespace

eIconeType IQBIcon::eGetIcone(eQBTYPES eType, eContenuMemo eContenu, bool bCle)
{
    switch (eType)
    {
    case eQBTYPES::Image:
        return eIconeType::Image;
    case eQBTYPES::Date6:
    case eQBTYPES::Date8:
    case eQBTYPES::DateHeure:
        return eIconeType::Date;
    case eQBTYPES::Heure:
        return eIconeType::Heure;
    case eQBTYPES::Monetaire:
        return eIconeType::Monetaire;
    case eQBTYPES::IdAuto4:
    case eQBTYPES::IdAuto8:
        return eIconeType::Identifiant;
    case eQBTYPES::ChaineBinaire:
        // The only type for which bCle matters.
        return bCle ? eIconeType::CleBinaire : eIconeType::Binaire;
    case eQBTYPES::MemoBinaire5:
    case eQBTYPES::MemoBinaire:
        return eIconeDuContenu(eContenu).value_or(eIconeDeLaFamille(eType));
    default:
        return eIconeDeLaFamille(eType);
    }
}

TextView IQBIcon::sGetImage(eIconeType eIcone)
{
    // Indexed by the values of eIconeType, so both must keep the same order: Identifiant is 6 and
    // finds "type_identifiant".
    static constexpr TextView tabImages[] = {
        u"type_texte",     u"type_entier",      u"type_reel",    u"type_heure",       u"type_date",
        u"type_monetaire", u"type_identifiant", u"type_binaire", u"type_cle_binaire", u"type_image",
        u"type_son",       u"type_objet",       u"type_inconnu"};
    // A negative number becomes a huge unsigned one, so the single comparison below rejects both
    // ends.
    const auto nIndice = static_cast<std::size_t>(eIcone);
    return nIndice < std::size(tabImages) ? tabImages[nIndice] : TextView();
}

gui::Color IQBIcon::crGetCouleurFichier(eGenreFichier eGenre, int nSousType)
{
    constexpr int nSOUS_TYPE_GRIS = 102;
    switch (eGenre)
    {
    case eGenreFichier::Normal:
    case eGenreFichier::Distant:
        return gui::Color::fromWord(0xF7E8C8);
    case eGenreFichier::Externe:
        // The subtype counts for external files only.
        return nSousType == nSOUS_TYPE_GRIS ? gui::Color::fromWord(0xC0C0C0) : gui::white;
    case eGenreFichier::Vue:
        return gui::Color::fromWord(0x4080FF);
    case eGenreFichier::Virtuel:
        return gui::Color::fromWord(0x8040FF);
    default:
        return gui::white;
    }
}
