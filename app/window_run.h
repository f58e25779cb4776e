#pragma once
// Plays in a portrait window: the world on the real clock (or, with --frames, on the manual clock
// so a capture is repeatable), drawn every frame, the player's mouse and touches through the input
// bridge, sound through the SDL device. Keys: Escape quits, F3 shows the frame times, F2 mutes,
// F12 saves a screenshot into the data folder; every key also reaches the game's input.

#include <filesystem>
#include <string>

#include "app/app_options.h"

namespace Zephlark::App {

class GameSession;

// How wide a portrait phone is in the hand, in inches.
inline constexpr float PhoneWidthInches = 2.7f;

// The density steering measures drags in. A real touch screen keeps what it reports; a desktop
// window stands for a phone of its width, so crossing the track takes the share of the window
// it takes of a phone, whatever the monitor.
float SteeringDpi(int windowWidthPixels, float reportedDpi, bool touchScreen);

// ExitNoWindow when no window can be opened; otherwise as RunHeadless.
int RunWindowed(const AppOptions& options);

// Draws the session's world as it is now into a hidden window and saves it as PNG (a headless
// run's --screenshot). False, with the reason, when there is no window or the file fails.
bool SaveSnapshot(GameSession& session, const std::filesystem::path& path, std::string* error);

}  // namespace Zephlark::App
