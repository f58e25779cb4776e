#pragma once
// The grid's configuration module: how many cells, how big, how deep, which cube templates, the
// colour of every depth, and the object pools of depth cubes (one per colour) that a grid
// manager builds afresh each time one is created. Reached through GridSettings::Instance().
//
// The module outlives levels but its pools do not: they are held by the grid that built them and
// go with its level. It holds one grid's pools at a time; a new grid takes over and the previous
// set goes at once, so two sets of pools of the same names never stand side by side.

#include <memory>
#include <string_view>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "engine/standins/color.h"
#include "engine/standins/material.h"
#include "framework/core/singleton_module.h"
#include "game/grid/grid_constants.h"

namespace Zephlark::Game {

class GridSettings : public Orlimo::SingletonModule<GridSettings> {
 public:
  static constexpr const char* TypeName = "GridSettings";
  static constexpr const char* MenuName = "GridManager/GridSettings";
  static constexpr const char* DefaultFileName = "GridSettings";
  static_assert(std::string_view(MenuName).starts_with(Grid::Constants::MenuPrefix));

  // Content limits, so a typo cannot ask for a grid that eats the phone's memory.
  static constexpr int MaxCells = 1'000'000;
  static constexpr int MaxDepthLimit = 64;
  static constexpr int MaxPooledObjects = 100'000;

  GridSettings();

  // ---- tunable fields (content) ----
  Engine::TemplatePlacement gridPrefab;           // depth cube; each pool gets a recoloured copy
  Engine::TemplatePlacement gridRoadPrefabWhite;  // surface cube of even bands
  Engine::TemplatePlacement gridRoadPrefabGrey;   // surface cube of odd bands
  int gridAmountX = 25;                // cells across (x)
  int gridAmountZ = 1000;              // cells along the track (z); a level may set its own length
  // Rows the session's grid holds from its first build on, drawn only as far as each level's
  // length (0: just the rows in use). Set to the longest track's, a session's memory stays flat
  // instead of growing as the longer levels come; a level longer still adds its rows as before.
  int heldRows = 0;
  float nodeSize = 0.2f;               // edge of a cell and of every cube, world units
  int maxDepth = 6;                    // deepest layer a cell can be pressed to
  float startPosX = -2.5f;             // world x of the centre of column 0
  int numberOfStaticNodesOnEnd = 5;    // the last rows along z that cannot be pressed
  int numberOfPooledObjects = 1000;    // preload count and capacity of each depth pool

  // ---- run-time state, rebuilt by every new grid ----
  std::vector<Engine::Handle<Engine::ObjectPool>> gridDepthPools;  // index = depth
  Engine::Handle<Engine::GameObject> poolParent;                   // holds the pools and their templates

  // Colour of each depth, index 0 = the surface layer; at least maxDepth + 1 of them.
  const std::vector<Engine::Color>& depthColors() const { return _depthColors; }
  void SetDepthColors(std::vector<Engine::Color> colors) { _depthColors = std::move(colors); }
  // The colour of one depth; raises OrlimoCommonException for a depth without a colour.
  const Engine::Color& DepthColor(int depth) const;
  // One material per depth colour, in that colour, for the ball's fraction pieces to share (a
  // piece drawn in a depth colour needs no material of its own). Made again when the colours have
  // changed since the last call; the list itself stays where it is.
  const std::vector<std::shared_ptr<Engine::Material>>& DepthMaterials();

  // Reads the fields; the cube templates must already be registered with the world's templates.
  void Read(Engine::AssetReader& reader) override;

  // Destroys the previous pools (with their holder and every cube still shown under it) at once,
  // empties gridDepthPools, makes a new pool holder "a" at the world origin under `owner` (the
  // grid, so the pools go with its level; null: a root of the active scene) and one pool per depth
  // colour under it, each preloaded with numberOfPooledObjects recoloured cubes. Raises
  // OrlimoCommonException, leaving the previous pools alone, when there are fewer than
  // maxDepth + 1 colours.
  void InitializeGridDepthPrefabs(Engine::World& world, Engine::Transform* owner = nullptr);
  // The same in steps, for a grid built over several frames: BeginGridDepthPrefabs does all of it
  // but the pools (the colour check, the previous pools, the new holder), and each
  // AddGridDepthPrefab adds the pool of the next depth colour: true while colours without a pool
  // remain, false once every colour has one (or the holder is gone).
  void BeginGridDepthPrefabs(Engine::World& world, Engine::Transform* owner = nullptr);
  bool AddGridDepthPrefab(Engine::World& world);
  // Adds a pool whose instances are built like `templateCopy` (the depth cube template) and share
  // its material; preloads it and appends it to gridDepthPools.
  Engine::ObjectPool& SetupPoolForObject(Engine::World& world, Engine::GameObject& templateCopy);

 private:
  std::vector<Engine::Color> _depthColors;
  std::vector<std::shared_ptr<Engine::Material>> _depthMaterials;
};

}  // namespace Zephlark::Game
