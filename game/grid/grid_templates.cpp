/*
 * Fills the template registry with build functions for three cube templates, a grid and a warm-up
 * object. For a cube, a reader turns the tuning's colour into a material and a builder hangs that
 * material on each cube made from it. Registering creates no game objects; the stored functions do
 * so when a template is instantiated.
 */
#include "game/grid/grid_templates.h"

#include <string>

#include "engine/standins/mesh_renderer.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_warm_up.h"

namespace Zephlark::Game {
namespace {

void RegisterCube(Engine::TemplateRegistry& templates, const char* name, Engine::Color defaultColor) {
  // Cubes placed without tuning share this one.
  auto defaultMaterial = std::make_shared<Engine::Material>(name, defaultColor);
  // Both functions keep the bare name pointer, so the name must outlive the registry; the callers
  // below pass string constants.
  templates.Register<GridCubeTuning>(
      name,
      [name, defaultColor](Engine::AssetReader& reader, GridCubeTuning& tuning) {
        glm::vec4 c = reader.Color("color", defaultColor.ToVec4());
        tuning.color = Engine::Color(c.x, c.y, c.z, c.w);
        tuning.material = std::make_shared<Engine::Material>(name, tuning.color);
      },
      [name, defaultMaterial](Engine::World& world, Engine::Transform* parent,
                              const GridCubeTuning& tuning) -> Engine::GameObject& {
        Engine::GameObject& cube = world.CreateGameObject(name, parent);
        cube.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Cube,
                                                tuning.material ? tuning.material : defaultMaterial);
        return cube;
      });
}

}  // namespace

void RegisterGridTemplates(Engine::TemplateRegistry& templates) {
  RegisterCube(templates, GridTemplateNames::Cube, Engine::Color::White());
  RegisterCube(templates, GridTemplateNames::RoadWhite, Engine::Color(0.96f, 0.96f, 0.94f));
  RegisterCube(templates, GridTemplateNames::RoadGrey, Engine::Color(0.80f, 0.82f, 0.85f));
  templates.Register(GridTemplateNames::Grid, [](Engine::World& world, Engine::Transform* parent) -> Engine::GameObject& {
    Engine::GameObject& grid = world.CreateGameObject(GridTemplateNames::Grid, parent);
    grid.AddComponent<GridManager>();
    return grid;
  });
  templates.Register(GridTemplateNames::WarmUp, [](Engine::World& world, Engine::Transform* parent) -> Engine::GameObject& {
    Engine::World::BuildScope scope(world);
    Engine::GameObject& holder = world.CreateGameObject("Grid Warm-Up", parent);
    auto& grid = holder.AddComponent<GridManager>();
    // Stepwise leaves the pools and cells to the BuildStep calls GridWarmUp makes each frame.
    grid.buildMode = GridManager::BuildMode::Stepwise;
    // The handle must be set before the first frame, because GridWarmUp destroys its object when
    // the handle yields no grid.
    holder.AddComponent<GridWarmUp>().grid = Engine::Handle<GridManager>(grid);
    return holder;
  });
}

}  // namespace Zephlark::Game
