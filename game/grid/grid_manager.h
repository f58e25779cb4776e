#pragma once
// Builds and owns the block grid of a level and answers spatial queries: the cell under a world
// position and its neighbours. Registers itself on the interface bus while it exists, so the
// character, the balls' grid modifiers and the plinko balls find it without a scene search.
//
// The surface cubes are not scene objects: an untouched cell is drawn by the grid itself (it is a
// cube field), in its band's colour (bands of 12 rows alternate the white and the grey surface
// template's colour), so a 25,000-cell track costs its nodes, not 25,000 objects. Pressing a cell
// puts a pooled cube on top, as before; the surface cube it leaves is simply no longer drawn. The
// pooled top cubes live under one holder per band of 12 rows ("Band 0", "Band 1", ...) below the
// grid object, so taking one from its parent scans a band, not every cube. The depth pools'
// holder ("a") is a child of the grid object too: the pools go with the level.
//
// Every level builds the same grid but for its length, so a grid made while the previous level's
// grid still stands (the level change: the old level goes at the end of the frame that builds the
// new one) takes the previous grid's cells, bands and pools over instead of building them anew:
// the pools take their cubes back and every cell is untouched again. A shorter level draws no row
// past its end (the rows are kept for a longer level to come); a longer one draws them again and
// makes only the rows no level has had yet. The previous grid is left without cells. A grid whose
// settings differ from the previous one's (other than in the length) builds its own.
//
// The session's first level has no grid before it: a warm-up grid (GridWarmUp) builds one ahead,
// a pool or a few thousand cells a frame while the splash screen shows, and the first level's grid
// takes it over like any previous grid. A stepwise grid stays off the interface bus (nothing digs
// into it or stands on it); one not finished when a level's grid takes it over is finished first,
// so a level's grid is always whole from its first frame.

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/core/cube_field.h"
#include "engine/core/world.h"
#include "engine/pool/object_pool.h"
#include "game/grid/grid_node.h"

namespace Zephlark::Game {

class GridSettings;

// Up to four cells, in the order GetAdjacentNeighboursOnly gives them; no allocation.
class AdjacentNeighbours {
 public:
  void Add(GridNode* node) { _nodes[_count++] = node; }
  GridNode* const* begin() const { return _nodes.data(); }
  GridNode* const* end() const { return _nodes.data() + _count; }
  size_t size() const { return _count; }
  GridNode* operator[](size_t i) const { return _nodes[i]; }

 private:
  std::array<GridNode*, 4> _nodes{};
  size_t _count = 0;
};

class GridManager final : public Engine::Behaviour, public Engine::CubeField {
 public:
  static constexpr int RowsPerBand = 12;

  GridManager();

  // How the grid is made when the manager is created: at once (a level's grid, taking the previous
  // grid over when it can) or stepwise, by BuildStep calls from its owner (a warm-up grid). Set
  // before the manager's created moment (inside the build scope that makes it).
  enum class BuildMode { AtOnce, Stepwise };
  BuildMode buildMode = BuildMode::AtOnce;
  // Rows along the track (the level's length): set by the level before the grid is created; 0 or
  // less takes the settings' gridAmountZ.
  int lengthInRows = 0;

  // The settings module the grid is built from.
  GridSettings& gridSettings() const;

  // Registers on the interface bus, builds the depth pools (under this object) and the grid.
  void OnCreated() override;
  void OnDestroyed() override;

  // Builds every node (from the settings as they are now); every cell shows its surface cube.
  void CreateGrid();
  // Takes the cells over from the grid that owns the depth pools now (see above), finishing it
  // first when it is a warm-up still building; false, changing nothing, when there is none or it
  // was built with other settings.
  bool TakeOverPreviousGrid();
  // Destroys the top cube of every node; the untouched cells' surface cubes are no longer drawn.
  void ClearGrid();
  // Every cell has its node (a stepwise grid builds its pools before its cells).
  bool IsBuilt() const { return !_gridMatrix.empty() && _cellsBuilt == _gridMatrix.size(); }
  // The cells are this grid's (a grid taken over by a newer one has none left).
  bool HasCells() const { return !_gridMatrix.empty(); }

  // Stepwise: builds the next depth pools, then cells row by row, at most `cubeBudget` cubes and
  // cells in all, or one pool when a pool is bigger than that (a pool is built whole); nothing
  // once built, or once the pools' holder is no longer this grid's (a grid of other settings was
  // built afresh).
  void BuildStep(int cubeBudget);
  // Stepwise: everything BuildStep has still to build, now.
  void FinishBuild();
  // The settings' depth pools hang under this grid.
  bool OwnsDepthPools() const;

  // The cell under a world position (y ignored), clamped into the grid; nullptr before the grid is built.
  GridNode* GetGridFromWorldPosition(const glm::vec3& position);
  // The existing cells among (x-1, z), (x+1, z), (x, z-1), (x, z+1), in that order.
  AdjacentNeighbours GetAdjacentNeighboursOnly(const GridNode* node);
  // Every existing cell within `distance` in x and in z, except the centre, by dz then dx from
  // -distance upward. The second form fills `out` (cleared first), for callers on the frame path:
  // a buffer kept by its caller gets room for a square of NeighbourRoomDistance at its first use,
  // so a ball that grows up to that size does not grow it again.
  static constexpr int NeighbourRoomDistance = 8;
  std::vector<GridNode*> GetAllNeighboursWithInDistance(const GridNode* centre, int distance);
  void GetAllNeighboursWithInDistance(const GridNode* centre, int distance, std::vector<GridNode*>& out);
  bool IsValidGridIndex(int x, int z) const { return x >= 0 && x < _amountX && z >= 0 && z < _amountZ; }
  // The node at [x, z], or nullptr outside the grid.
  GridNode* GetNode(int x, int z) { return IsValidGridIndex(x, z) ? &_gridMatrix[Index(x, z)] : nullptr; }

  // The grid's dimensions as built (from the settings at CreateGrid; the rows from lengthInRows).
  int gridAmountX() const { return _amountX; }
  int gridAmountZ() const { return _amountZ; }
  // Rows held, the hidden ones past the end included (a longer grid before took them over).
  int heldRows() const { return _heldRows; }
  float nodeSize() const { return _nodeSize; }
  int maxDepth() const { return _maxDepth; }
  float startPosX() const { return _startPosX; }
  // The depth pool of `depth` (0 … maxDepth), or nullptr when it is gone.
  Engine::ObjectPool* DepthPool(int depth) const;
  // Cell (x, z)'s share of the cubes-below storage: maxDepth cubes and their depths.
  Engine::Handle<Engine::GameObject>* BelowCubesOf(int x, int z) { return &_belowObjects[BelowOffset(x, z)]; }
  uint8_t* BelowDepthsOf(int x, int z) { return &_belowDepths[BelowOffset(x, z)]; }
  // The holder of the pooled top cubes of row z's band.
  Engine::Transform* BandOf(int z) const;
  // The surface cube of every untouched cell built so far in the rows in use, in row order (z,
  // then x), while the grid object is active and the grid has not been cleared.
  void DrawCubes(Engine::CubeSink& sink) const override;

 private:
  // How the surface templates look: one cube of each is made, its renderer's base colour read and
  // the cube destroyed again. A template that cannot be built (the registry logged why) or has no
  // renderer leaves its bands undrawn.
  void ReadSurfaceLooks();
  // Takes the dimensions from the settings and makes the matrix, its storage and the bands, with no
  // cell built yet.
  void BeginCells();
  // Builds the next `count` cells (row by row, as CreateGrid does), at most up to the last one.
  void BuildCells(size_t count);
  // The rows this grid is to have: lengthInRows, or the settings' when that is not set.
  int RowsWanted() const;
  // Holds `rows` rows of nodes and the bands over them (more only, never fewer); the storage may
  // move, so every node is to be made anew. Call inside a build scope.
  void HoldRows(int rows);
  size_t BelowOffset(int x, int z) const { return Index(x, z) * static_cast<size_t>(_maxDepth); }
  size_t Index(int x, int z) const { return static_cast<size_t>(z) * static_cast<size_t>(_amountX) + static_cast<size_t>(x); }

  std::vector<GridNode> _gridMatrix;  // [x, z] at z * gridAmountX + x, _heldRows rows
  // Every node's share of the cubes-below lists, maxDepth entries per node, so digging never
  // allocates; a node finds its share by its cell (nodes stay small).
  std::vector<Engine::Handle<Engine::GameObject>> _belowObjects;
  std::vector<uint8_t> _belowDepths;
  std::vector<Engine::Handle<Engine::ObjectPool>> _pools;
  std::vector<Engine::Handle<Engine::GameObject>> _bands;
  size_t _cellsBuilt = 0;   // cells in row order (z, then x) with their node
  bool _poolsBuilt = false;  // stepwise: every depth colour has its pool
  int _amountX = 0;
  int _amountZ = 0;    // rows in use
  int _heldRows = 0;   // rows held: those in use, then hidden ones
  float _nodeSize = 0.2f;
  int _maxDepth = 0;
  float _startPosX = 0.0f;
  bool _registered = false;
  bool _inCubeFields = false;
  bool _surfaceCleared = false;  // ClearGrid ran: no surface cube is drawn
  struct SurfaceLook {
    glm::vec4 colour{1.0f};
    bool drawn = false;
  };
  std::array<SurfaceLook, 2> _surfaceLooks{};  // white (even bands), grey (odd bands)
};

}  // namespace Zephlark::Game
