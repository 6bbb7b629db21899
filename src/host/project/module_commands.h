#pragma once

#include "platform/docview/command.h"

// The module's commands that the host sends of its own accord, or must know of.
namespace host::commands
{

inline constexpr docview::CommandId ToggleGrid = 1848;
inline constexpr docview::CommandId ReloadIfChanged = 28554;
inline constexpr docview::CommandId ShowCode = 32832;
inline constexpr docview::CommandId ListUndoSteps = 32907;
inline constexpr docview::CommandId ListRedoSteps = 32908;
inline constexpr docview::CommandId TestQuery = 33326;
inline constexpr docview::CommandId SaveRecoveryVersion = 33710;
inline constexpr docview::CommandId CreateReport = 33932;  // hands the query to the host's report service
inline constexpr docview::CommandId OptimiseProject = 34113;
inline constexpr docview::CommandId ConfigureAdvice = 34308;
inline constexpr docview::CommandId RightsChanged = 34596;
inline constexpr docview::CommandId NewQuery = 34767;
inline constexpr docview::CommandId ImportQueries = 34768;

}  // namespace host::commands
