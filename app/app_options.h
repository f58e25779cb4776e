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

}  // namespace Zephlark::App
