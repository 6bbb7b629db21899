#pragma once

// Reads the blocks described in contract/hote/formats.h. They come from other programs: nothing in them is trusted.

#include "contract/projet/element.h"
#include "lib/chaine.h"
#include "platform/os/file.h"

enum class eGenreOleAnalyse : std::uint16_t
{
    Aucun = 0,
    Fichier = 1,
    Rubrique = 2
};

// A data file or an item. The three other texts only matter to the editors that write them.
struct COleAnalyse
{
    eGenreOleAnalyse eGenre = eGenreOleAnalyse::Aucun;
    CTString sPremier;
    CTString sFichier;
    CTString sRubrique;
    CTString sQuatrieme;
    CTString sCinquieme;
};

class COleAnalyseRead
{
public:
    // False, with no entry, for a block that is too old or that ends too soon.
    bool bLit(ByteView tabBloc);
    const std::vector<COleAnalyse>& tabGetEntrees() const { return m_tabEntrees; }

private:
    std::vector<COleAnalyse> m_tabEntrees;
};

// Both answer nothing for a damaged block.
std::optional<CTString> sLitNomRequete(ByteView tabBloc);
std::optional<std::vector<stIdentElement>> tabLitGroupeExplorateur(ByteView tabBloc);
