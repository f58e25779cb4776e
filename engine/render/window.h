#pragma once
// The game's window: an SDL2 window with an OpenGL 3.3 core context (works with SDL's offscreen
// EGL driver and under X), vsync, and the frame's events as PlatformEvents.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/render/platform_event.h"
#include "engine/render/sdl_event_translator.h"

struct SDL_Window;
typedef union SDL_Event SDL_Event;

namespace Engine {

class Log;

struct WindowDef {
  std::string title = "plinkoroll";
  int width = 720;  // portrait 9:16 in window units
  int height = 1280;
  bool resizable = true;
  bool highDpi = true;
  bool vsync = true;
  bool hidden = false;  // for tests and captures under a real display
};

class Window {
 public:
  // Screens that report no density are taken to be this many dots per inch (a typical phone's
  // logical density).
  static constexpr float FallbackDpi = 160.0f;

  // Opens the window and its GL context and loads GL. Returns nullptr (and the reason in `error`)
  // when there is no video device or no GL 3.3 context can be made.
  static std::unique_ptr<Window> Open(const WindowDef& def, Log& log, std::string* error = nullptr);
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Reads every pending event. The list is reused: valid until the next call.
  const std::vector<PlatformEvent>& PumpEvents();
  // Every raw SDL event also goes here first (the UI drawer's backend listens); one listener.
  void SetRawEventListener(std::function<void(const SDL_Event&)> listener) { _rawListener = std::move(listener); }

  // Shows the frame drawn since the last call.
  void Present();
  // Saves the frame drawn so far as PNG; call before Present(). False (and why) on failure.
  bool Screenshot(const std::filesystem::path& path, std::string* error = nullptr) const;

  glm::ivec2 DrawableSize() const { return _translator.DrawableSize(); }
  glm::ivec2 WindowSize() const { return _windowSize; }
  // Drawable pixels per window unit (2 on a typical high-DPI screen).
  float PixelScale() const;
  // The display's dots per inch, FallbackDpi when SDL reports none.
  float Dpi() const { return _dpi; }
  // A touch screen is attached (its fingers reach the game as touches, at the display's density).
  bool HasTouchScreen() const;
  bool QuitRequested() const { return _quit; }
  bool HasFocus() const { return _focus; }
  // The GL version the context reports, e.g. "4.5 (Core Profile) Mesa 22.3.6".
  const std::string& GlVersion() const { return _glVersion; }
  const char* VideoDriver() const;

  SDL_Window* sdlWindow() const { return _window; }
  void* glContext() const { return _context; }

 private:
  explicit Window(Log& log) : _log(log) {}
  void RefreshSizes();

  Log& _log;
  SDL_Window* _window = nullptr;
  void* _context = nullptr;
  bool _videoInited = false;
  glm::ivec2 _windowSize{0};
  float _dpi = FallbackDpi;
  bool _quit = false;
  bool _focus = true;
  std::string _glVersion;
  SdlEventTranslator _translator;
  std::vector<PlatformEvent> _events;
  std::function<void(const SDL_Event&)> _rawListener;
};

}  // namespace Engine
