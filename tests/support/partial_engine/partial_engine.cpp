// An engine that can only start: every other entry point is missing. The module must answer as it does without an
// engine, rather than call what is not there.

#include "contract/moteur.h"

eCodeRV nRVEInitEx(stContexteRV&, std::uint16_t version)
{
    return version == nVERSION_MOTEUR ? eCodeRV::Succes : eCodeRV::VersionIncompatible;
}
