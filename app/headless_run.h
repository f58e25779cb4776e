#pragma once
// Plays without a window: the autoplayer plays frame by frame on the manual clock (so a seed
// always gives the same run), a line is printed per finished level and a summary at the end.

#include <cstdio>

#include "app/app_options.h"

namespace Zephlark::App {

// Frames a level may take before a headless run gives up on it (five minutes of play).
inline constexpr int HeadlessFramesPerLevel = 5 * 60 * 60;

// Returns ExitOk when the levels asked for (or the frames asked for) were played and no error was
// logged; ExitErrorsLogged when errors were logged; ExitUnfinished when the levels did not finish.
// With --replay the recording's frames are the run: ExitReplayMismatch when it plays differently,
// ExitBadReplay when the file is refused (or, with --record, cannot be written).
int RunHeadless(const AppOptions& options, std::FILE* out = stdout);

}  // namespace Zephlark::App
