#pragma once
// A small grid for the grid's tests: a world with the grid templates registered, settings made in
// code (7 depth colours that differ in every channel) and registered as the instance, and a
// helper to build the grid object from its template; and what a grid draws of its own (the
// untouched cells' surface cubes). Framework static state is reset around it.

#include <memory>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/cube_field.h"
#include "engine/core/world.h"
#include "engine/standins/renderer.h"
#include "framework/core/static_state.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_settings.h"
#include "game/grid/grid_templates.h"

namespace Zephlark::Game::GridTest {

inline std::vector<Engine::Color> TestDepthColors(int count) {
  std::vector<Engine::Color> colors;
  for (int i = 0; i < count; ++i) {
    float t = static_cast<float>(i) / static_cast<float>(count);
    colors.emplace_back(1.0f - t, 0.5f * t + 0.1f, t, 1.0f);
  }
  return colors;
}

struct StaticStateGuard {
  StaticStateGuard() { Orlimo::ResetStaticState(); }
  ~StaticStateGuard() { Orlimo::ResetStaticState(); }
};

struct SmallGrid {
  StaticStateGuard guard;
  Engine::World world;
  std::unique_ptr<GridSettings> settings = std::make_unique<GridSettings>();

  // A 7 x 30 grid, 6 deep, 5 static rows, pools of `pooled` cubes.
  explicit SmallGrid(int amountX = 7, int amountZ = 30, int pooled = 200) {
    RegisterGridTemplates(world.Service<Engine::TemplateRegistry>());
    settings->gridAmountX = amountX;
    settings->gridAmountZ = amountZ;
    settings->numberOfPooledObjects = pooled;
    settings->SetDepthColors(TestDepthColors(settings->maxDepth + 1));
  }

  // Registers the settings as the instance and builds the grid object from its template.
  GridManager& Build() {
    settings->Bootstrap();
    Engine::GameObject* go = world.Service<Engine::TemplateRegistry>().Instantiate(world, GridTemplateNames::Grid, nullptr);
    return *go->GetComponent<GridManager>();
  }
};

inline Engine::Color ColorOf(const Engine::GameObject& cube) {
  auto* renderer = cube.GetComponent<Engine::Renderer>();
  return renderer && renderer->sharedMaterial() ? renderer->sharedMaterial()->color() : Engine::Color::Clear();
}

// The cubes handed to the drawing, in the order they came.
struct DrawnCubes final : Engine::CubeSink {
  struct Cube {
    glm::vec3 centre;
    float edge;
    Engine::Color colour;
  };
  std::vector<Cube> cubes;

  void Add(const glm::vec3& centre, float edge, const glm::vec4& colour) override {
    cubes.push_back({centre, edge, Engine::Color(colour.x, colour.y, colour.z, colour.w)});
  }
  // The cube drawn centred at `centre`, or nullptr (cell centres are a node apart).
  const Cube* At(const glm::vec3& centre) const {
    for (const Cube& cube : cubes) {
      const glm::vec3 d = cube.centre - centre;
      if (d.x * d.x + d.y * d.y + d.z * d.z < 1e-6f) return &cube;
    }
    return nullptr;
  }
};

// What one field draws now.
inline DrawnCubes Drawn(const Engine::CubeField& field) {
  DrawnCubes out;
  field.DrawCubes(out);
  return out;
}

// What every cube field of the world draws now, as the scene drawer asks for it.
inline DrawnCubes DrawnInWorld(Engine::World& world) {
  DrawnCubes out;
  if (const auto* fields = world.FindService<Engine::CubeFieldRegistry>()) fields->DrawAll(out);
  return out;
}

// The colour a cube template's cubes are made in (one is built and destroyed).
inline Engine::Color TemplateColor(Engine::World& world, const char* templateName) {
  Engine::GameObject* cube = world.Service<Engine::TemplateRegistry>().Instantiate(world, templateName, nullptr);
  const Engine::Color colour = cube ? ColorOf(*cube) : Engine::Color::Clear();
  if (cube) world.DestroyImmediate(cube);
  return colour;
}

}  // namespace Zephlark::Game::GridTest
