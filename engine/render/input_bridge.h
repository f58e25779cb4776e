#pragma once
// Hands the window's events to a world: pointers and keys into the Input queue (ids and pixel
// positions as the window gives them, bottom-left origin), the drawable size and density to the
// Screen, and focus to the clock: losing focus pauses the game (time scale 0) and regaining it
// resumes at the scale it had. Pointers the platform takes away with the focus are cancelled, so
// a button held when the window loses focus is not clicked.

#include <span>

#include <glm/vec2.hpp>

#include "engine/input/key_code.h"
#include "engine/render/platform_event.h"

namespace Engine {

class World;

class InputBridge {
 public:
  explicit InputBridge(World& world) : _world(world) {}

  // The window's drawable size in pixels and its dots per inch.
  void SetScreen(glm::ivec2 drawablePixels, float dpi);

  // Passes one frame's events on, in order. Quit is the caller's business.
  void Feed(std::span<const PlatformEvent> events);
  void Feed(const PlatformEvent& event) { Feed(std::span<const PlatformEvent>(&event, 1)); }

  // Whether the game is paused because the window lost focus.
  bool PausedByFocus() const { return _paused; }

  // The input key for a window key; KeyCode::None for keys the game has no code for.
  static KeyCode ToKeyCode(Key key);

 private:
  void Apply(const PlatformEvent& event, bool cancelInsteadOfUp);
  void Pause();
  void Resume();

  World& _world;
  bool _paused = false;
  float _scaleBeforePause = 1.0f;
};

}  // namespace Engine
