#pragma once

// The pictures of table cells and the input masks of values. A picture's name is empty for none.

#include "contract/type_rubrique.h"
#include "framework/dialog/champs.h"
#include "model/codes.h"

enum class eImageCle
{
    Composee = 0,
    AvecDoublons = 1,
};

TextView pszGetImageCoche(bool bCochee);
TextView pszGetImageOeil(bool bVisible);
TextView pszGetImageTri(eSensTri eSens);
TextView pszGetImageCle(eImageCle eCle);
// For an image cell: the arrow of a sort, and its rank from 1.
CTString FormateCelluleTri(eSensTri eSens, int nRang);

// In the language of the string table.
TextView pszGetMasqueDate(bool bAnneeCourte);
TextView pszGetMasqueDateHeure();

// The control keeps its value, and shows it under the new mask.
void AppliqueMasqueSaisie(TextView sChamp, eTypeSaisie eType, TextView sMasque, TextView sFormatMemorise = {});
// The mask of a date or a time; none for any other type.
void AppliqueMasqueType(eQBTYPES eType, TextView sChamp, TextView sSecondChamp = {});
