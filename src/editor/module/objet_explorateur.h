#pragma once

#include "framework/element/faces_objet.h"

class CRequete;

// A query as the project explorer sees it.
class CObjetRequeteForExplorateur : public CObjetTQForExplorateur
{
public:
    explicit CObjetRequeteForExplorateur(CRequete& clRequete);

    // Drags, as lines of text, those of the names that are result items.
    bool bGlisseRubriques(const std::vector<Text>& tabNoms) override;

    // That text; empty when there is nothing to drag, or when a name is another element's.
    CTString sTexteGlisse(const std::vector<Text>& tabNoms) const;
};
