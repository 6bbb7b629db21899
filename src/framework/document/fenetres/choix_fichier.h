#pragma once

#include "lib/chaine.h"

namespace docview
{
struct DocumentKind;
}

class IProjet;

// Why no save may replace that existing file, whatever the user answers: it is the project's database, or no element
// of that file type. Nothing for a file that does not exist, or that a save may replace once the user agrees.
std::optional<CTString> sRefusRemplacement(TextView sChemin, std::uint32_t nTypeFichier, const IProjet* piProjet);

// The file dialog of Save As. It refuses the file of another element and any file that no save may replace, and asks
// before replacing a file.
class CFileDialogObjetTQ
{
public:
    // The name is empty for an element that the project does not hold. The project may be null.
    CFileDialogObjetTQ(TextView sNomElement, std::uint32_t nTypeFichier, IProjet* piProjet)
        : m_sNomElement(sNomElement), m_nTypeFichier(nTypeFichier), m_piProjet(piProjet)
    {
    }

    // Nothing when the user cancels.
    std::optional<CTString> sDemande(TextView sTitre, TextView sPropose, const docview::DocumentKind& stGenre);

private:
    bool bAccepte(TextView sChemin);

    CTString m_sNomElement;
    std::uint32_t m_nTypeFichier;
    IProjet* m_piProjet;
};
