/*
 * Draws one frame of the world in fixed stages: the world is read into a draw list, the renderer
 * draws that list, and the UI goes over it between BeginFrame and EndFrame. Create makes the GL
 * renderer first, so a view is never built without one. Draw writes its measurements into a
 * member, which is how LastStats can still report them after the call.
 */
#include "app/game_view.h"

#include <chrono>
#include <string>

#include "engine/core/world.h"
#include "engine/render/gl.h"
#include "engine/render/window.h"

namespace Zephlark::App {

std::unique_ptr<GameView> GameView::Create(Engine::Window& window, Engine::Log& log, std::string* error) {
  // The renderer is made before the view, so a failure here returns null with nothing half built.
  std::unique_ptr<Engine::GlRenderer> renderer = Engine::GlRenderer::Create(log);
  if (!renderer) {
    if (error) *error = "the renderer could not be made (see the log)";
    return nullptr;
  }
  return std::unique_ptr<GameView>(new GameView(window, log, std::move(renderer)));
}

GameView::GameView(Engine::Window& window, Engine::Log& log, std::unique_ptr<Engine::GlRenderer> renderer)
    : _window(window), _renderer(std::move(renderer)), _ui(window, log) {
  _renderer->SetLabelFont(_ui.BoldFont());
  const char* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  const std::string rasteriser = name ? name : "";
  // These are Mesa's software rasterisers. A null name has become an empty string, which matches
  // neither and keeps the default samples.
  if (rasteriser.find("llvmpipe") != std::string::npos || rasteriser.find("softpipe") != std::string::npos) {
    _multisamples = 0;
  }
}

ViewStats GameView::Draw(Engine::World& world, const std::string& overlay, bool finish) {
  const glm::ivec2 size = _window.DrawableSize();
  const auto fillStart = std::chrono::steady_clock::now();
  _stats.scene = _sceneDrawer.Fill(world, _list);
  _stats.fillMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - fillStart).count();
  _ui.BeginFrame();
  _stats.render = _renderer->Draw(_list, size, _multisampleOnce ? CaptureSamples : _multisamples);
  _multisampleOnce = false;
  _stats.uiShapes = _uiModel.DrawWorld(world, _ui);
  if (!overlay.empty()) {
    // The overlay is laid out for a width of 720 pixels and scaled from there: at 1080 wide s is
    // 1.5, so the band is 1044 by 66 pixels.
    const float s = static_cast<float>(size.x) / 720.0f;
    // At the bottom edge: the top of the screen holds the money, the level and the stats.
    const Engine::PixelRect band{12.0f * s, 12.0f * s, static_cast<float>(size.x) - 24.0f * s, 44.0f * s};
    _ui.FillRect(band, {0.05f, 0.08f, 0.2f, 0.55f}, 12.0f * s);
    _ui.DrawText(band, overlay, {.pixelHeight = 26.0f * s, .color = {1, 1, 1, 1}, .align = Engine::TextAlign::Centre});
  }
  _ui.EndFrame();
  if (finish) glFinish();
  return _stats;
}

}  // namespace Zephlark::App
