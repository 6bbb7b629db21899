#pragma once

#include "platform/os/text.h"

// What the host's language accepts in an identifier: letters, "!#$@_°" and, after the first character, digits.
bool bCaractereDebutIdentifiant(char16_t cCaractere);
bool bCaractereSuiteIdentifiant(char16_t cCaractere);
bool bEstIdentifiant(TextView sTexte);
