#pragma once
// What the window shows of a world each frame: the scene through the main camera, the UI model
// over it, and the frame time overlay when asked. Owns the renderer and the UI drawer; needs the
// window's GL context for its whole life.

#include <memory>
#include <string>

#include <glm/vec2.hpp>

#include "engine/render/draw_list.h"
#include "engine/render/renderer.h"
#include "engine/render/scene_drawer.h"
#include "engine/render/ui_drawer.h"
#include "engine/render/ui_model_drawer.h"

namespace Engine {
class Window;
class World;
}  // namespace Engine

namespace Zephlark::App {

struct ViewStats {
  double fillMs = 0.0;  // reading the world into the draw list
  Engine::SceneDrawStats scene;
  Engine::RenderStats render;
  size_t uiShapes = 0;
};

class GameView {
 public:
  // Null (with the reason in `error`) when GL refuses the renderer.
  static std::unique_ptr<GameView> Create(Engine::Window& window, Engine::Log& log, std::string* error);

  // Draws the world's frame into the window's back buffer. `overlay`: a line of text drawn across
  // the top; empty for none. `finish` waits for GL to finish, so the time the call took is the
  // drawing's real cost (the software renderer draws on its own threads).
  ViewStats Draw(Engine::World& world, const std::string& overlay, bool finish);
  const ViewStats& LastStats() const { return _stats; }

  Engine::SceneDrawer& sceneDrawer() { return _sceneDrawer; }

  // Samples per pixel of the scene: 4 on a GPU; none on a software rasteriser, where they would
  // more than double the frame. A frame about to be saved is drawn with 4 all the same.
  int multisamples() const { return _multisamples; }
  void SetMultisamples(int samples) { _multisamples = samples; }
  void MultisampleNextFrame() { _multisampleOnce = true; }
  static constexpr int CaptureSamples = 4;
 private:
  GameView(Engine::Window& window, Engine::Log& log, std::unique_ptr<Engine::GlRenderer> renderer);

  Engine::Window& _window;
  std::unique_ptr<Engine::GlRenderer> _renderer;
  Engine::UiDrawer _ui;
  Engine::SceneDrawer _sceneDrawer;
  Engine::UiModelDrawer _uiModel;
  Engine::DrawList _list;
  ViewStats _stats;
  int _multisamples = CaptureSamples;
  bool _multisampleOnce = false;
};

}  // namespace Zephlark::App
