#pragma once
// Turns SDL's events into PlatformEvents: pointer positions in drawable pixels with a bottom-left
// origin, fingers given small ids, the mouse events SDL synthesises from touches dropped, held
// pointers released when the window loses focus. Window resizes are the window's business.

#include <array>
#include <cstdint>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/platform_event.h"

typedef union SDL_Event SDL_Event;

namespace Engine {

class SdlEventTranslator {
 public:
  // Most fingers tracked at once; further touches are ignored until one lifts.
  static constexpr int MaxFingers = 10;

  // The window's size in SDL's window units and its drawable size in pixels (they differ on
  // high-DPI screens).
  void SetSizes(glm::ivec2 windowSize, glm::ivec2 drawableSize);
  glm::ivec2 DrawableSize() const { return _drawable; }

  // Appends what `event` means to `out` (nothing for events the game does not use).
  void Translate(const SDL_Event& event, std::vector<PlatformEvent>& out);

  int ActiveFingers() const;
  bool MouseHeld() const { return _mouseHeld; }

 private:
  int FingerSlot(int64_t fingerId) const;
  glm::vec2 FromWindow(float x, float y) const;
  glm::vec2 FromNormalised(float x, float y) const;
  void ReleaseAll(std::vector<PlatformEvent>& out);

  glm::ivec2 _window{720, 1280};
  glm::ivec2 _drawable{720, 1280};
  bool _mouseHeld = false;
  glm::vec2 _mousePosition{0.0f};
  struct Finger {
    bool used = false;
    int64_t sdlId = 0;
    glm::vec2 position{0.0f};
  };
  std::array<Finger, MaxFingers> _fingers{};
};

// The game's key for an SDL keycode (SDL_Keycode), Key::Unknown for the rest.
Key KeyFromSdl(int32_t sdlKeycode);

}  // namespace Engine
