#pragma once
// What the command line asks of a run (main.cpp parses it; nothing else sees the parser).

#include <cstdint>
#include <string>

namespace Zephlark::App {

struct AppOptions {
  bool headless = false;  // no window; the autoplayer plays
  bool autoplay = false;  // the autoplayer plays in the window too
  bool mute = false;
  bool fps = false;       // frame time overlay in the window, frame budget report at the end
  int levels = 0;         // stop after this many completed levels; 0: headless plays 1, the window plays on
  int frames = 0;         // stop after this many frames; 0: no limit (headless keeps a safety limit)
  uint32_t seed = 1;
  bool seedGiven = false;
  std::string dataDir;     // saves and reports; empty: the user's data folder
  std::string screenshot;  // PNG of the last frame; empty: none
  std::string assetsDir;   // the content; empty: the project's assets/
  // The balance report: its folder (empty: no report), players per profile, games at a time.
  std::string report;
  int players = 16;
  int jobs = 0;
  // One booked game of the balance report: the player's profile, its number and the file of its lines.
  std::string profile;
  int player = 0;
  std::string ledger;
  std::string record;      // write the run to this file; empty: no recording
  std::string replay;      // play this recording back; empty: play
  float replaySpeed = 1.0f;  // a window replay's pace, as a multiple of the recorded one
};

// Exit codes of a run.
inline constexpr int ExitOk = 0;
inline constexpr int ExitErrorsLogged = 1;
inline constexpr int ExitNoWindow = 2;
inline constexpr int ExitUnfinished = 3;  // the levels asked for did not finish in the frames allowed
inline constexpr int ExitReplayMismatch = 4;  // a replay's state differs from its recording's
inline constexpr int ExitBadReplay = 5;       // the recording to replay is refused (damaged, foreign, other content),
                                              // or the file to record into cannot be written
inline constexpr int ExitSaveUnusable = 6;    // the save cannot be opened, read or written (the reason is printed);
                                              // it is left as it was
inline constexpr int ExitBadCommandLine = 7;  // an option out of range or a path that cannot be used

// The exit codes as `--help` and the README list them.
inline constexpr const char* ExitCodesHelp =
    "Exit codes:\n"
    "  0  the run finished\n"
    "  1  errors were logged, or the game could not start (bad content)\n"
    "  2  no window could be opened, or the screenshot could not be written\n"
    "  3  the levels asked for did not finish in the frames allowed\n"
    "  4  a replay's state differs from its recording's\n"
    "  5  the recording to replay is refused, or the file to record into cannot be written\n"
    "  6  the save cannot be opened, read or written (it is left as it was)\n"
    "  7  the command line was refused (an option out of range, a path that cannot be used)\n";

// The ranges of the numeric options.
inline constexpr int64_t MaxLevels = 100000;
inline constexpr int64_t MaxFrames = 100000000;  // about 19 days at 60 frames a second
inline constexpr int64_t MaxSeed = 4294967295;
inline constexpr int64_t MaxPlayers = 1000;  // balance report: players per profile, and a player's number
inline constexpr int64_t MaxJobs = 64;
inline constexpr float MinReplaySpeed = 0.01f;
inline constexpr float MaxReplaySpeed = 100.0f;

// "--levels must be at least 1" when `value` lies outside [min, max], else empty.
std::string RangeProblem(const char* option, int64_t value, int64_t min, int64_t max);
// Why the options' paths cannot be used, checked before the run and without creating anything:
// the screenshot's and the ledger's folders must exist and the files must not be folders; the data
// and report folders must be folders or creatable (their parents existing); the content folder
// must exist. Empty when fine.
std::string PathProblem(const AppOptions& options);

}  // namespace Zephlark::App
