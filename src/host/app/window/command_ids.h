/*
 * Gives fixed numbers to the main window's commands, as compile-time constants that menus,
 * shortcuts and handlers can share.
 */
#pragma once

#include "host/project/module_commands.h"

// The commands of the main window itself, beside the standard ones of docview.
namespace host::commands
{

// A range with both ends included: 57616 to 57631 makes sixteen numbers.
inline constexpr docview::CommandId FirstRecentProject = 57616;
inline constexpr docview::CommandId LastRecentProject = 57631;
inline constexpr docview::CommandId About = 57664;
inline constexpr docview::CommandId Quit = 57665;
// Both ends included, this makes twenty numbers. RecordScript takes the next one, 59020, so the
// range cannot grow in place.
inline constexpr docview::CommandId FirstPane = 59000;
inline constexpr docview::CommandId LastPane = 59019;
inline constexpr docview::CommandId RecordScript = 59020;
inline constexpr docview::CommandId AuditProject = 59030;
inline constexpr docview::CommandId FollowSchema = 59040;
inline constexpr docview::CommandId SearchProject = 59050;
inline constexpr docview::CommandId ConvertJoins = 59051;
inline constexpr docview::CommandId HelpGuide = 59060;
inline constexpr docview::CommandId HelpKeys = 59061;
inline constexpr docview::CommandId HelpParameters = 59062;
inline constexpr docview::CommandId HelpScripts = 59063;

}  // namespace host::commands
