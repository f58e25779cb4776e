#pragma once
// The splash scene: a full-screen canvas with a background and the maker's logo under a canvas
// group, and the controller that fades it and loads the game. The app registers it first, so it
// is build index 0 and the game scene registered after it is build index 1.

#include <string>

#include "engine/core/scene.h"

namespace Engine {
class World;
}

namespace Zephlark::Orlimo {

inline constexpr const char* SplashSceneName = "Splash";

// Builds the splash scene's objects into `scene` (a SceneBuilder).
void BuildSplashScene(Engine::World& world, Engine::Scene& scene);

// Registers the splash scene under `name`; returns its build index.
int RegisterSplashScene(Engine::World& world, std::string name = SplashSceneName);

}  // namespace Zephlark::Orlimo
