/*
 * Opens an SDL window with an OpenGL context, turns SDL's event queue into the engine's platform
 * events, and swaps finished frames onto the screen. Opening runs in a fixed order: video
 * subsystem, context attributes, window, context, GL function loading, then density and sizes. The
 * window and drawable sizes measured here go to the translator, which turns SDL events into
 * platform events. Pumping events refreshes those sizes on a resize and keeps the quit and focus
 * flags current.
 */
#include "engine/render/window.h"

#include <SDL.h>
#ifdef __EMSCRIPTEN__
#include <emscripten/html5.h>
#endif

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/screenshot.h"

namespace Engine {

namespace {

void SetError(std::string* error, std::string text) {
  if (error) *error = std::move(text);
}

}  // namespace

// Returns null on failure, with the reason in `error` if the caller gave one. Each early return
// destroys the half-built Window, whose destructor releases just what was acquired so far.
std::unique_ptr<Window> Window::Open(const WindowDef& def, Log& log, std::string* error) {
  std::unique_ptr<Window> w(new Window(log));
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    SetError(error, std::string("no video device: ") + SDL_GetError());
    return nullptr;
  }
  // Set only once the subsystem has started, so the destructor doesn't quit one that this window
  // never initialised.
  w->_videoInited = true;

  // SDL reads these attributes when it creates the window and the context, so they have to be set
  // before both.
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, 0);
#ifdef PLINKOROLL_GLES
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
#else
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
#endif
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
  SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 8);

  Uint32 flags = SDL_WINDOW_OPENGL;
  if (def.resizable) flags |= SDL_WINDOW_RESIZABLE;
  if (def.highDpi) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= def.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  w->_window = SDL_CreateWindow(def.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, def.width,
                                def.height, flags);
  if (!w->_window) {
    SetError(error, std::string("cannot open a GL window: ") + SDL_GetError());
    return nullptr;
  }
  w->_context = SDL_GL_CreateContext(w->_window);
  if (!w->_context) {
    SetError(error, std::string("cannot create a GL 3.3 core context: ") + SDL_GetError());
    return nullptr;
  }
  SDL_GL_MakeCurrent(w->_window, w->_context);
#ifndef __EMSCRIPTEN__
  // The loader looks functions up through the current context, so this must follow
  // SDL_GL_MakeCurrent and come before any GL call.
  if (gladLoadGL(reinterpret_cast<GLADloadfunc>(SDL_GL_GetProcAddress)) == 0) {
    SetError(error, "cannot load the OpenGL functions");
    return nullptr;
  }
#endif
  const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  // glGetString can return null, which a std::string must not be assigned from.
  w->_glVersion = version ? version : "";

  if (def.vsync && SDL_GL_SetSwapInterval(1) != 0) {
    // Offscreen drivers have no display to wait for; frames simply run free.
    log.Info(std::string("vsync unavailable: ") + SDL_GetError());
  }

  int display = SDL_GetWindowDisplayIndex(w->_window);
  float ddpi = 0.0f;
  // When the display or its density can't be read, _dpi keeps the value it already had.
  if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0.0f) {
    w->_dpi = ddpi;
  }
#ifdef __EMSCRIPTEN__
  // A page's CSS pixel is a phone's logical pixel: the density is the logical one times the
  // device's pixel ratio, so a drag measures the same inches at any ratio.
  w->_dpi = FallbackDpi * static_cast<float>(emscripten_get_device_pixel_ratio());
#endif
  w->RefreshSizes();
  w->_events.reserve(64);
  log.Info("Window: " + std::to_string(w->DrawableSize().x) + "x" + std::to_string(w->DrawableSize().y) +
           " pixels, driver " + w->VideoDriver() + ", GL " + w->_glVersion);
  return w;
}

bool Window::HasTouchScreen() const { return SDL_GetNumTouchDevices() > 0; }

// Releases in reverse order of creation: the context goes before its window, and the video
// subsystem last.
Window::~Window() {
  if (_context) SDL_GL_DeleteContext(_context);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoInited) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::RefreshSizes() {
  int w = 0, h = 0, dw = 0, dh = 0;
  SDL_GetWindowSize(_window, &w, &h);
  SDL_GL_GetDrawableSize(_window, &dw, &dh);
  if (dw <= 0 || dh <= 0) {  // some drivers report no drawable before the first frame
    dw = w;
    dh = h;
  }
  _windowSize = {w, h};
  _translator.SetSizes(_windowSize, {dw, dh});
}

// Drawable pixels per window unit across the width: a window 400 wide with an 800-pixel drawable
// gives 2. A zero width gives 1 rather than a division by zero.
float Window::PixelScale() const {
  return _windowSize.x > 0 ? static_cast<float>(DrawableSize().x) / static_cast<float>(_windowSize.x) : 1.0f;
}

const char* Window::VideoDriver() const {
  const char* name = SDL_GetCurrentVideoDriver();
  return name ? name : "none";
}

// The returned list is the window's own buffer, cleared and refilled by the next call, so callers
// must not hold on to it.
const std::vector<PlatformEvent>& Window::PumpEvents() {
  _events.clear();
  SDL_Event event;
  while (SDL_PollEvent(&event)) {
    // The listener gets every SDL event untranslated, including the size changes that skip the
    // translator below.
    if (_rawListener) _rawListener(event);
    if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
      glm::ivec2 before = DrawableSize();
      RefreshSizes();
      // Resize is reported in drawable pixels, and only if that size really changed.
      if (DrawableSize() != before) _events.push_back({.type = PlatformEventType::Resize, .size = DrawableSize()});
      continue;
    }
    // One SDL event may append several platform events or none; starting here checks only the new
    // ones.
    size_t first = _events.size();
    _translator.Translate(event, _events);
    for (size_t i = first; i < _events.size(); ++i) {
      switch (_events[i].type) {
        case PlatformEventType::Quit: _quit = true; break;
        case PlatformEventType::FocusLost: _focus = false; break;
        case PlatformEventType::FocusGained: _focus = true; break;
        default: break;
      }
    }
  }
  return _events;
}

void Window::Present() { SDL_GL_SwapWindow(_window); }

bool Window::Screenshot(const std::filesystem::path& path, std::string* error) const {
  return Engine::Screenshot(path, DrawableSize(), error);
}

}  // namespace Engine
