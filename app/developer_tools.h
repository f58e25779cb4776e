#pragma once
// The developer tools in the program: the debug menu, developer mode and cheat templates; in
// development builds the secret trigger of the debug menu (five taps in the top-left corner), the
// cheat menu's creator (five taps in the bottom-left corner) and the keyboard cheats on every
// level's character. Lives in the app because the tools build on the game, so the game's
// composition root cannot name them.

namespace Engine {
class World;
}

namespace Zephlark::App {

// Registers the tools' templates; call with the game's, before the bootstrap.
void RegisterDeveloperTools(Engine::World& world);
// Makes the menus' corner triggers at application start (nothing in player builds).
void StartDeveloperTools(Engine::World& world);

}  // namespace Zephlark::App
