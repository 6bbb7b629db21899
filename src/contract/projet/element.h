#pragma once

#include "platform/os/text.h"

#include <cstdint>

class IProjet;

// The value is written in the header of the element's file.
enum class eTypeElement : std::uint32_t
{
    Aucun = 0,
    Requete = 5
};

// Names an element to the host. Logical names ignore case and accents, and are unique in a project.
struct stIdentElement
{
    Text sNom = {};
    eTypeElement eType = eTypeElement::Aucun;
    IProjet* piProjet = nullptr;  // null: the current project
    Text sChemin = {};            // empty for an element that has no file yet
};
