/*
 * Shows one row for each query and, on validation, collects the names of the rows whose Modifiee
 * column is not 0.
 */
#include "dialogs/joins/conversion_jointures.h"

namespace
{
constexpr TextView sTABLE = u"Table_ListeRequete";
}

CFenConvertionJointure16En17::CFenConvertionJointure16En17(CTStringArray tabRequetes, gui::WindowHandle hParent)
    : CTQDialogRequete(u"FENConvertionJointure16En17", true, hParent), m_tabRequetes(std::move(tabRequetes))
{
}

void CFenConvertionJointure16En17::vInit()
{
    CTQDialogRequete::vInit();
    for (int nIndice = 0; nIndice < std::ssize(m_tabRequetes); ++nIndice)
        nAjouteLigneTable(sTABLE, {1, m_tabRequetes[nIndice], nIndice});
}

void CFenConvertionJointure16En17::RET()
{
    for (int nLigne = 1; nLigne <= nGetNbLignesTable(sTABLE); ++nLigne)
    {
        // The row's stored index, not its number, leads back to m_tabRequetes, so the right name
        // is found even if the rows have changed places.
        if (nLitChampEntierInd(u"Table_ListeRequete.Modifiee", nLigne) != 0)
            m_tabCochees.push_back(m_tabRequetes.at(nLitChampEntierInd(u"Table_ListeRequete.Indice", nLigne)));
    }
    CTQDialogRequete::RET();
}
