/*
 * Reads the grid's dimensions, cube templates and depth colours from an asset, rejecting values
 * outside their ranges, and builds one object pool for each depth colour. Read fills the settings;
 * BeginGridDepthPrefabs then clears the previous pools, and AddGridDepthPrefab adds one pool per
 * call, so the work can be spread out or run in one go through InitializeGridDepthPrefabs. Pools
 * are appended in colour order, so a pool's index is the depth it serves, which is what the grid
 * cells rely on when they spawn and return cubes.
 */
#include "game/grid/grid_settings.h"

#include <stdexcept>
#include <string>

#include "engine/assets/asset_reader.h"
#include "engine/pool/pool_manager.h"
#include "engine/standins/mesh_renderer.h"
#include "framework/core/orlimo_exception.h"
#include "game/grid/grid_templates.h"

namespace Zephlark::Game {
namespace {

// A placement with a template name and no tuning set, used for the constructor's defaults.
Engine::TemplatePlacement Placement(const char* templateName) {
  Engine::TemplatePlacement p;
  p.templateName = templateName;
  return p;
}

// Both bounds are inclusive. The fallback goes through the same check, so a default outside the
// range is reported like a value from the asset.
int CheckedInt(Engine::AssetReader& reader, const char* field, int fallback, int min, int max) {
  int value = reader.Int(field, fallback);
  if (value < min || value > max) {
    reader.Fail(field, "must be between " + std::to_string(min) + " and " + std::to_string(max) + ", got " +
                           std::to_string(value));
  }
  return value;
}

}  // namespace

GridSettings::GridSettings()
    : gridPrefab(Placement(GridTemplateNames::Cube)),
      gridRoadPrefabWhite(Placement(GridTemplateNames::RoadWhite)),
      gridRoadPrefabGrey(Placement(GridTemplateNames::RoadGrey)) {}

// Returns a cached list with one material per depth colour. It is rebuilt as a whole when the
// number of colours or any single colour differs; otherwise callers get the same shared materials
// again. After a rebuild, pointers taken earlier still refer to the old materials.
const std::vector<std::shared_ptr<Engine::Material>>& GridSettings::DepthMaterials() {
  bool same = _depthMaterials.size() == _depthColors.size();
  // `same` is tested first, so the materials are indexed only when both lists have the same
  // length.
  for (size_t i = 0; same && i < _depthColors.size(); ++i) same = _depthMaterials[i]->color() == _depthColors[i];
  if (!same) {
    _depthMaterials.clear();
    for (size_t i = 0; i < _depthColors.size(); ++i) {
      _depthMaterials.push_back(std::make_shared<Engine::Material>("Depth " + std::to_string(i), _depthColors[i]));
    }
  }
  return _depthMaterials;
}

// With seven colours, depths 0 to 6 are valid and 7 throws. The reference points into the colour
// list, so it must not be held across another Read.
const Engine::Color& GridSettings::DepthColor(int depth) const {
  if (depth < 0 || depth >= static_cast<int>(_depthColors.size())) {
    throw Orlimo::OrlimoCommonException(FormattedTypeName() + ": there is no colour for depth " + std::to_string(depth) +
                                        " (" + std::to_string(_depthColors.size()) + " depth colours)");
  }
  return _depthColors[static_cast<size_t>(depth)];
}

// Current values serve as fallbacks for the plain number fields. Limits that depend on other
// fields are checked after those fields: the cell totals after gridAmountX, the colour count after
// maxDepth.
void GridSettings::Read(Engine::AssetReader& reader) {
  Module::Read(reader);
  Engine::World* world = Engine::World::Current();
  if (!world) reader.Fail("gridPrefab", "cube templates are read through a world's templates, and there is no world");
  auto& templates = world->Service<Engine::TemplateRegistry>();
  // A template reference: {"template": name, "tuning": {...}}; the tuning is optional.
  auto readTemplate = [&](const char* field, Engine::TemplatePlacement& out) {
    // Without the field, the template and tuning already set stay as they are.
    if (!reader.Has(field)) return;
    reader.Record(field, [&](Engine::AssetReader& r) {
      Engine::AssetValue nameField = r.Field("template");
      out.templateName = nameField.AsString();
      // Drops the old tuning first, so a record that names a template without tuning cannot keep
      // the one made for the previous template.
      out.tuning.reset();
      if (r.Has("tuning")) {
        r.Record("tuning", [&](Engine::AssetReader& t) { out.tuning = templates.ReadTuning(out.templateName, t, nameField); });
      } else if (!templates.Contains(out.templateName)) {
        nameField.Fail("unknown template \"" + out.templateName + "\"");
      }
    });
  };
  readTemplate("gridPrefab", gridPrefab);
  readTemplate("gridRoadPrefabWhite", gridRoadPrefabWhite);
  readTemplate("gridRoadPrefabGrey", gridRoadPrefabGrey);

  gridAmountX = CheckedInt(reader, "gridAmountX", gridAmountX, 1, MaxCells);
  gridAmountZ = CheckedInt(reader, "gridAmountZ", gridAmountZ, 1, MaxCells);
  // Widened before multiplying, because each factor may be as large as MaxCells and their product
  // may not fit an int. A 7 by 30 grid counts as 210 cells.
  if (static_cast<long long>(gridAmountX) * gridAmountZ > MaxCells) {
    reader.Fail("gridAmountZ", "gridAmountX x gridAmountZ must not exceed " + std::to_string(MaxCells) + " cells");
  }
  heldRows = CheckedInt(reader, "heldRows", heldRows, 0, MaxCells);
  if (static_cast<long long>(gridAmountX) * heldRows > MaxCells) {
    reader.Fail("heldRows", "gridAmountX x heldRows must not exceed " + std::to_string(MaxCells) + " cells");
  }
  nodeSize = reader.Float("nodeSize", nodeSize);
  // Written as a negation so that NaN, which fails every comparison, is rejected too.
  if (!(nodeSize > 0.0f)) reader.Fail("nodeSize", "must be greater than 0");
  // MaxDepthLimit is also the size of the fixed arrays in GridNode::FillBelow, which hold one
  // entry per depth below the top; a larger maxDepth would overrun them.
  maxDepth = CheckedInt(reader, "maxDepth", maxDepth, 1, MaxDepthLimit);
  startPosX = reader.Float("startPosX", startPosX);
  numberOfStaticNodesOnEnd = CheckedInt(reader, "numberOfStaticNodesOnEnd", numberOfStaticNodesOnEnd, 0, MaxCells);
  numberOfPooledObjects = CheckedInt(reader, "numberOfPooledObjects", numberOfPooledObjects, 1, MaxPooledObjects);

  // The content key drops the underscore of the private field.
  std::vector<glm::vec4> colors = reader.Colors("depthColors");
  // Depth 0 needs a colour as well, so maxDepth 6 takes seven. Extra colours are accepted, and
  // each of them gets a pool too.
  if (static_cast<int>(colors.size()) < maxDepth + 1) {
    reader.Fail("depthColors", "needs at least maxDepth + 1 = " + std::to_string(maxDepth + 1) + " colours, got " +
                                   std::to_string(colors.size()));
  }
  _depthColors.clear();
  for (const glm::vec4& c : colors) _depthColors.emplace_back(c.x, c.y, c.z, c.w);
}

void GridSettings::InitializeGridDepthPrefabs(Engine::World& world, Engine::Transform* owner) {
  BeginGridDepthPrefabs(world, owner);
  // The body is empty because the call does the work. With seven colours it runs seven times, and
  // the seventh adds the last pool and returns false.
  while (AddGridDepthPrefab(world)) {
  }
}

// Must run before AddGridDepthPrefab, which needs the parent created here. The colour check comes
// first, so a throw leaves the previous pools standing.
void GridSettings::BeginGridDepthPrefabs(Engine::World& world, Engine::Transform* owner) {
  if (static_cast<int>(_depthColors.size()) < maxDepth + 1) {
    throw Orlimo::OrlimoCommonException(FormattedTypeName() + ": needs at least maxDepth + 1 = " +
                                        std::to_string(maxDepth + 1) + " depth colours, has " +
                                        std::to_string(_depthColors.size()) + "; add colours to its depthColors");
  }
  // The previous grid's pools still stand when its level's unload is queued for the end of this
  // frame while the next level is built: they go now, before the new pools of the same names join
  // the pool manager. That grid finds no pool from here on and shows no new cubes.
  if (Engine::GameObject* previous = poolParent.Get()) world.DestroyImmediate(previous);
  // AddGridDepthPrefab takes the next depth from the size of this list, so emptying it restarts
  // the count at 0.
  gridDepthPools.clear();
  poolParent.Reset();
  Engine::GameObject& parent = world.CreateGameObject("a", owner);
  parent.transform().SetPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  poolParent = Engine::Handle<Engine::GameObject>(parent);
}

// Builds the pool for the next depth and tells whether more remain. It also returns false, adding
// nothing, when the parent is gone or every colour already has a pool.
bool GridSettings::AddGridDepthPrefab(Engine::World& world) {
  Engine::GameObject* parent = poolParent.Get();
  const size_t i = gridDepthPools.size();
  if (!parent || i >= _depthColors.size()) return false;
  auto& templates = world.Service<Engine::TemplateRegistry>();
  Engine::GameObject* copy = templates.Instantiate(world, gridPrefab.templateName, &parent->transform(), gridPrefab.tuning.get());
  if (!copy) {
    throw Orlimo::OrlimoCommonException(FormattedTypeName() + ": the cube template \"" + gridPrefab.templateName +
                                        "\" could not be built");
  }
  // The index keeps the names apart, since SetupPoolForObject uses this name for the pool.
  copy->SetName(gridPrefab.templateName + " " + std::to_string(i));
  // Parks the coloured copy far from the grid, one unit lower per depth: the copy for depth 3 sits
  // at y = -1002.
  copy->transform().SetPositionAndRotation({-999.0f, -999.0f - static_cast<float>(i), -999.0f}, glm::quat(1, 0, 0, 0));
  auto* renderer = copy->GetComponent<Engine::Renderer>();
  if (!renderer) {
    throw Orlimo::OrlimoCommonException(FormattedTypeName() + ": the cube template \"" + gridPrefab.templateName +
                                        "\" has no renderer to colour");
  }
  // The colour has to be set before SetupPoolForObject, which takes the renderer's material for
  // the pool's cubes.
  renderer->material().SetColor(Engine::Material::BaseColor, _depthColors[i]);
  SetupPoolForObject(world, *copy);
  return gridDepthPools.size() < _depthColors.size();
}

// The copy supplies only the pool's name and material; the cubes themselves are built from the
// original template. Appending the pool fixes its depth, so calls must come in depth order.
Engine::ObjectPool& GridSettings::SetupPoolForObject(Engine::World& world, Engine::GameObject& templateCopy) {
  auto* renderer = templateCopy.GetComponent<Engine::Renderer>();
  std::shared_ptr<Engine::Material> material = renderer ? renderer->sharedMaterial() : nullptr;
  Engine::PoolDef def;
  def.templateName = templateCopy.name();
  // Preloading the full capacity creates the cubes up front. Once all are in use, a spawn takes
  // back the oldest one, which is why a grid cell checks that a cube is still its own before
  // returning it.
  def.preloadCount = numberOfPooledObjects;
  def.capacity = numberOfPooledObjects;
  def.recycleOldest = true;
  // A recycled cube is only moved: cubes have no moments to run, and a full pool recycles often.
  def.recycleInPlace = true;
  // Name, tuning and material are captured by value, so the factory does not depend on later
  // changes to these settings.
  def.factory = [templateName = gridPrefab.templateName, tuning = gridPrefab.tuning, material](
                    Engine::World& w, Engine::Transform* parent) -> Engine::GameObject& {
    Engine::GameObject* cube = w.Service<Engine::TemplateRegistry>().Instantiate(w, templateName, parent, tuning.get());
    if (!cube) throw std::runtime_error("the cube template \"" + templateName + "\" could not be built");
    // All cubes of one pool share a single material instead of carrying one each.
    if (auto* r = cube->GetComponent<Engine::Renderer>()) r->SetSharedMaterial(material);
    return *cube;
  };
  // Placing the pools under poolParent lets the next BeginGridDepthPrefabs remove them all by
  // destroying that one object.
  Engine::Transform* holder = poolParent ? &poolParent->transform() : nullptr;
  Engine::ObjectPool& pool = world.Service<Engine::PoolManager>().CreatePool(std::move(def), holder);
  gridDepthPools.emplace_back(pool);
  return pool;
}

}  // namespace Zephlark::Game
