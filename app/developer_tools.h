#pragma once
// The developer tools in the program: the debug menu, developer mode and cheat templates; in
// development builds the secret trigger of the debug menu (five taps in the top-left corner), the
// cheat menu's creator (five taps in the bottom-left corner), the keyboard cheats on every
// level's character and the developer panel in the game scene (five taps in the top-right
// corner). Lives in the app because the tools build on the game, so the game's composition root
// cannot name them.

namespace Engine {
class World;
}

namespace Zephlark::App {

// The developer panel's content (its numbers and the hidden button's taps).
inline constexpr const char* DevModeSettingsAsset = "parameters/DevModeSettings";

// Registers the tools' templates; call with the game's, before the bootstrap.
void RegisterDeveloperTools(Engine::World& world);
// Makes the menus' corner triggers at application start (nothing in player builds).
void StartDeveloperTools(Engine::World& world);

}  // namespace Zephlark::App
