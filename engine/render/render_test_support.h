#pragma once
// For the tests that draw: a small hidden window on SDL's offscreen driver (EGL, no X server)
// unless SDL_VIDEODRIVER says otherwise, skipped only when no GL context can be made at all.

#include <cstdlib>
#include <memory>
#include <set>
#include <string>

#include <SDL.h>
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/window.h"

namespace Engine {

// SDL's video stays up for the whole test program, so windows come and go without the driver
// being torn down and brought back between cases (under X that reload sometimes fails). The game
// opens one window per run and never meets this.
class SdlVideoEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    _up = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }
  void TearDown() override {
    if (_up) SDL_QuitSubSystem(SDL_INIT_VIDEO);
  }

 private:
  bool _up = false;
};
inline ::testing::Environment* const SdlVideoForAllTests = ::testing::AddGlobalTestEnvironment(new SdlVideoEnvironment);

class GlTest : public ::testing::Test {
 protected:
  static constexpr int Width = 180;
  static constexpr int Height = 320;

  void SetUp() override {
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    std::string error;
    window = Window::Open({.title = "test", .width = Width, .height = Height, .vsync = false, .hidden = true}, log,
                          &error);
    if (!window) GTEST_SKIP() << "no GL context can be made here: " << error;
    renderer = Renderer::Create(log);
    ASSERT_TRUE(renderer) << (log.Records().empty() ? "" : log.Records().back().text);
  }
  void TearDown() override {
    renderer.reset();
    window.reset();
  }

  glm::ivec2 Size() const { return window->DrawableSize(); }
  PixelImage Read() const {
    glFinish();
    return ReadPixels(Size());
  }
  static glm::ivec3 Rgb(const PixelImage& image, int x, int y) {
    const uint8_t* p = image.At(x, y);
    return {p[0], p[1], p[2]};
  }
  static glm::ivec3 Rgb(const PixelImage& image, glm::vec2 at) {
    return Rgb(image, static_cast<int>(at.x), static_cast<int>(at.y));
  }
  static int Luma(glm::ivec3 c) { return (299 * c.x + 587 * c.y + 114 * c.z) / 1000; }
  static glm::ivec3 Rgb255(glm::vec4 c) {
    return {static_cast<int>(c.x * 255.0f + 0.5f), static_cast<int>(c.y * 255.0f + 0.5f),
            static_cast<int>(c.z * 255.0f + 0.5f)};
  }
  static bool Near(glm::ivec3 a, glm::ivec3 b, int tolerance = 2) {
    glm::ivec3 d = glm::abs(a - b);
    return d.x <= tolerance && d.y <= tolerance && d.z <= tolerance;
  }
  static size_t DistinctColours(const PixelImage& image) {
    std::set<uint32_t> seen;
    for (size_t i = 0; i + 3 < image.rgba.size(); i += 4) {
      seen.insert(image.rgba[i] | image.rgba[i + 1] << 8 | image.rgba[i + 2] << 16);
    }
    return seen.size();
  }
  // A camera at `eye` looking at `target` with the window's aspect.
  RenderCamera Camera(glm::vec3 eye, glm::vec3 target, float fov = 60.0f) const {
    RenderCamera c = RenderCamera::LookAt(eye, target, fov, static_cast<float>(Width) / Height, 0.1f, 200.0f);
    c.fogStart = c.fogEnd = 0.0f;
    return c;
  }

  Log log;
  std::unique_ptr<Window> window;
  std::unique_ptr<Renderer> renderer;
};

}  // namespace Engine
