#pragma once
// The developer tools in the program: the debug menu and developer mode templates, and, in
// development builds, the secret trigger that opens the debug menu (five taps in the top-left
// corner). Lives in the app because the tools build on the game, so the game's composition root
// cannot name them.

namespace Engine {
class World;
}

namespace Zephlark::App {

// Registers the tools' templates; call with the game's, before the bootstrap.
void RegisterDeveloperTools(Engine::World& world);
// Makes the debug menu's secret trigger at application start (nothing in player builds).
void StartDeveloperTools(Engine::World& world);

}  // namespace Zephlark::App
