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

// Has the host show an error, unless none was raised; while errors are retained, keeps it instead.
void AfficheErreurHote(const CXError& clErreur);
// Keeps the message while errors are retained; false when nobody retains them, and the caller shows it.
bool bRetientErreur(TextView sMessage);

// While one lives, the errors that a step would show are kept in it instead: a step done on another's behalf, such as
// the save of a union that follows its part, reports them as its own reasons, in one place.
class CErreursRetenues
{
public:
    CErreursRetenues();
    ~CErreursRetenues();
    CErreursRetenues(const CErreursRetenues&) = delete;
    CErreursRetenues& operator=(const CErreursRetenues&) = delete;

    // One line each, in the order they came; empty when none came.
    const Text& sGetMessages() const { return m_sMessages; }

private:
    friend bool bRetientErreur(TextView sMessage);

    Text m_sMessages;
    CErreursRetenues* m_pclEnglobante;
};
