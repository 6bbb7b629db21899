#pragma once

#include "lib/chaine.h"

namespace docview
{
struct DocumentKind;
}

class IProjet;

// The file dialog of Save As. It refuses the file of another element, and asks before replacing a file.
class CFileDialogObjetTQ
{
public:
    // The name is empty for an element that the project does not hold. The project may be null.
    CFileDialogObjetTQ(TextView sNomElement, IProjet* piProjet) : m_sNomElement(sNomElement), m_piProjet(piProjet) {}

    // Nothing when the user cancels.
    std::optional<CTString> sDemande(TextView sTitre, TextView sPropose, const docview::DocumentKind& stGenre);

private:
    bool bAccepte(TextView sChemin);

    CTString m_sNomElement;
    IProjet* m_piProjet;
};
