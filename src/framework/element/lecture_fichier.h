#pragma once

// Looking into an element file without opening the element.

#include "contract/ref.h"
#include "framework/element/emplacement.h"
#include "framework/element/entete_objet.h"

class CEltProjetFile;
class IProjet;

struct stResumeFichier
{
    std::uint32_t dwTypeFichier = 0;
    stEnteteObjet stEntete;
    stInfoEmplacement stEmplacement;
};

// Nothing when the file is not a readable element file. With a project, the location follows that project.
std::optional<stResumeFichier> stLitEnteteFichier(TextView sChemin, int nVersion = 0,
                                                  const IProjet* piProjet = nullptr);

// Nothing when the file cannot be read; an invalid record when the element is not checked out.
std::optional<stInfoEmplacement> stLitEmplacementFichier(TextView sChemin, const IProjet* piProjet,
                                                         CXError* pclErreur = nullptr);

// A whole BMP file, already decoded; null when that version has no preview.
TRef<CTQBuffer> pclLitImageApercuFichier(TextView sChemin, int nVersion = 0);

// The same, of the version at which a file is open.
std::optional<stEnteteObjet> stLitEnteteFichier(CEltProjetFile& clFichier);
std::optional<stInfoEmplacement> stLitEmplacementFichier(CEltProjetFile& clFichier, const IProjet* piProjet);
TRef<CTQBuffer> pclLitImageApercuFichier(CEltProjetFile& clFichier);

// Changes who is said to have written the version at which a file is open. Refused for a record in another form.
bool bMarqueVersion(CEltProjetFile& clFichier, eEtatVersion eEtat);
