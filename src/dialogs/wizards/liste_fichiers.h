#pragma once

#include "lib/chaine.h"
#include "model/codes.h"

class IGlobalAnalyse;

// The combo of the data files that a query may change, with the items of the one that is selected.
class CTQListeAnalyseFichier
{
public:
    // Those to which that kind of query can write. The analysis is borrowed.
    void RemplitFichiers(IGlobalAnalyse& iAnalyse, eTypeRequete eType);
    std::optional<CTString> bGetFichierSelection() const;
    void OnChangeFichier() const;

private:
    IGlobalAnalyse* m_piAnalyse = nullptr;
    CTStringArray m_tabNoms;  // one for each entry of the combo
};
