#pragma once

// How the editor pictures the type of an item and the kind of a data file.

#include "contract/analyse.h"
#include "platform/gui/color.h"

// The numbers are those by which the host asks for a picture.
enum class eIconeType
{
    Chaine = 0,
    Entier = 1,
    Reel = 2,
    Heure = 3,
    Date = 4,
    Monetaire = 5,
    Identifiant = 6,
    Binaire = 7,
    CleBinaire = 8,
    Image = 9,
    Son = 10,
    Objet = 11,
    Inconnu = 12,
};

// What a binary memo holds.
enum class eContenuMemo
{
    Inconnu = 0,
    Image = 1,
    Son = 2,
    Objet = 3,
    Binaire = 4,
};

class IQBIcon
{
public:
    static eIconeType eGetIcone(eQBTYPES eType, eContenuMemo eContenu = eContenuMemo::Inconnu, bool bCle = false);
    // The name of the picture, which is sharp at any size (platform/gui/pictures.h). Empty for a number that is none.
    static TextView sGetImage(eIconeType eIcone);

    // The background of a file's box in the diagram.
    static gui::Color crGetCouleurFichier(eGenreFichier eGenre, int nSousType);
};
