// Any bytes, as a compressed stream and as nested blocks of strings; and as input for a round trip.

#include "lib/buffer/bloc.h"
#include "lib/buffer/compresseur.h"

#include <cstdlib>

namespace
{

constexpr int nProfondeurMax = 8;

void Exige(bool bCondition)
{
    if (!bCondition)
        std::abort();
}

// Each field starts with a byte that says how to read it.
void LitBloc(CTQBuffer& clBuffer, int nProfondeur)
{
    CLectureBloc clBloc(clBuffer, 4, 2);
    while (clBloc.bEstLisible() && clBloc.bResteDesChamps() && !clBuffer.bEstEnEchec())
    {
        Text sTexte;
        const int nGenre = clBuffer.nLitByte();
        if (nGenre <= static_cast<int>(eModeChaine::UTF8))
            clBuffer.bLitChaine(sTexte, static_cast<eModeChaine>(nGenre));
        else if (nGenre == 'B' && nProfondeur < nProfondeurMax)
            LitBloc(clBuffer, nProfondeur + 1);
        else
            clBuffer.tabLit(clBuffer.dwLitDWord());
    }
    clBloc.bTermine();
    Exige(clBuffer.nGetPosition() <= clBuffer.nGetTailleDonnees());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* pOctets, std::size_t nTaille)
{
    const Bytes tabOctets(pOctets, pOctets + nTaille);
    for (const eCompression eMode : {eCompression::Aucune, eCompression::LZW})
    {
        CTQBuffer clBuffer(eMode);
        clBuffer.SetDonneesEncodees(tabOctets);
        LitBloc(clBuffer, 0);
    }
    Exige(CZLWCompresseur::tabDecompresse(CZLWCompresseur::tabCompresse(tabOctets)) == tabOctets);
    return 0;
}
