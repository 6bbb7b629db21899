#pragma once

#include "lib/ressources.h"
#include "platform/gui/message_box.h"

// Message boxes that show a text of the string table.

template <class... Inserts>
gui::Answer nMessageBoxRes(gui::Buttons eBoutons, IdTexte eId, const Inserts&... inserts)
{
    const gui::Severity eGravite = eBoutons == gui::Buttons::Ok ? gui::Severity::Information : gui::Severity::Question;
    return gui::messageBox({clFormateMessageRes(eId, inserts...), eBoutons, eGravite});
}

template <class... Inserts>
void MessageBoxRes(IdTexte eId, const Inserts&... inserts)
{
    nMessageBoxRes(gui::Buttons::Ok, eId, inserts...);
}

class CXError;

// Has the host show an error, unless none was raised.
void AfficheErreurHote(const CXError& clErreur);
