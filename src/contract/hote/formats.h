#pragma once

#include "platform/os/text.h"

// The blocks that the clipboard and drags carry between the module and the host's other windows.
// Integers are little-endian.
namespace eFormat
{

// The logical name of a query: UTF-16, ended by a zero.
inline constexpr TextView NomRequete = u"Korvan Requete";

// Data files and items. A 16-bit version, 3 or more, and a 32-bit count; then for each entry a 16-bit kind and four
// texts, or five from version 4, in code page 1252 and ended by a zero. The second is the file, the third the item.
// In version 5 the texts are in UTF-8, since a table may have any name.
inline constexpr TextView Analyse = u"CF_TQANALYSE";

// Whole elements: see IGroupeTransfert.
inline constexpr TextView Groupe = u"CF_TQGROUP6";

// Elements of the project, by name. A 32-bit count, then records of 1552 bytes: a 32-bit element type, then the name
// in UTF-16, ended by a zero.
inline constexpr TextView GroupeExplorateur = u"TQGROUPEXP";

}  // namespace eFormat
