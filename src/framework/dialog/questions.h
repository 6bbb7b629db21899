#pragma once

// Questions whose buttons have captions of their own. The answer is the number of the button, from 1, or 0 when the
// user closes the window. nDefaut is the button that Enter presses, from 1; 0 also means the first.

#include "lib/ressources.h"
#include "platform/gui/window_handle.h"

// Two to five buttons; any other count answers 1 without asking. An empty title is the host's.
int nQuestionBoutons(TextView sTitre, TextView sQuestion, const CTStringArray& tabBoutons, int nDefaut = 0);

// The lines of a question of the string table are its title, its nBoutons captions, then the question itself.
int nQuestionRes(int nBoutons, int nDefaut, IdTexte eMessage, os::FormatArguments tabInserts);

template <class... Inserts>
int nQuestionResV(int nBoutons, int nDefaut, IdTexte eMessage, const Inserts&... inserts)
{
    return nQuestionRes(nBoutons, nDefaut, eMessage, {os::FormatArgument(inserts)...});
}

template <class... Inserts>
int nQuestionResSimple(int nBoutons, IdTexte eMessage, const Inserts&... inserts)
{
    return nQuestionResV(nBoutons, 0, eMessage, inserts...);
}

// The answer of an unattended host, or 0 when there is a user to ask.
int nReponseAutomatique(TextView sQuestion, gui::WindowHandle hParent = {}, int nDefaut = 0);
