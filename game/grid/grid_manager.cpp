#include "game/grid/grid_manager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "engine/standins/material.h"
#include "engine/standins/renderer.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_settings.h"

namespace Zephlark::Game {

GridManager::GridManager() { SetFrameMoments(Engine::FrameMoment::None); }

GridSettings& GridManager::gridSettings() const { return GridSettings::Instance(); }

void GridManager::OnCreated() {
  world().Service<Engine::CubeFieldRegistry>().Add(*this);
  _inCubeFields = true;
  if (buildMode == BuildMode::Stepwise) {
    gridSettings().BeginGridDepthPrefabs(world(), &transform());
    BeginCells();
    return;
  }
  Orlimo::InterfaceBus<GridManager>::Register(this, Orlimo::InterfaceBus<GridManager>::DEFAULT_PRIORITY);
  _registered = true;
  if (TakeOverPreviousGrid()) return;
  // The pools live under the grid, so they go with its level.
  gridSettings().InitializeGridDepthPrefabs(world(), &transform());
  CreateGrid();
}

void GridManager::OnDestroyed() {
  if (_inCubeFields) {
    if (auto* fields = world().FindService<Engine::CubeFieldRegistry>()) fields->Remove(*this);
  }
  _inCubeFields = false;
  if (_registered) Orlimo::InterfaceBus<GridManager>::Remove(this);
  _registered = false;
}

Engine::ObjectPool* GridManager::DepthPool(int depth) const {
  // The sign test comes before the cast, which would turn -1 into a huge index. A pool that has
  // since been destroyed also gives null, through its handle.
  if (depth < 0 || depth >= static_cast<int>(_pools.size())) return nullptr;
  return _pools[static_cast<size_t>(depth)].Get();
}

Engine::Transform* GridManager::BandOf(int z) const {
  size_t band = static_cast<size_t>(z / RowsPerBand);
  // Before the bands exist, or past the last one, the grid object itself serves as the parent.
  if (band >= _bands.size()) return &transform();
  Engine::GameObject* holder = _bands[band].Get();
  return holder ? &holder->transform() : &transform();
}

void GridManager::CreateGrid() {
  _pools = gridSettings().gridDepthPools;
  Engine::World::BuildScope scope(world());
  BeginCells();
  BuildCells(_gridMatrix.size());
}

int GridManager::RowsWanted() const { return lengthInRows > 0 ? lengthInRows : gridSettings().gridAmountZ; }

void GridManager::BeginCells() {
  GridSettings& settings = gridSettings();
  _amountX = settings.gridAmountX;
  _amountZ = RowsWanted();
  _nodeSize = settings.nodeSize;
  _maxDepth = settings.maxDepth;
  _startPosX = settings.startPosX;
  _surfaceCleared = false;
  ReadSurfaceLooks();
  _gridMatrix.clear();
  _belowObjects.clear();
  _belowDepths.clear();
  _bands.clear();
  _heldRows = 0;
  _cellsBuilt = 0;
  Engine::World::BuildScope scope(world());
  HoldRows(_amountZ);
}

void GridManager::HoldRows(int rows) {
  if (rows <= _heldRows) return;
  _heldRows = rows;
  const size_t cells = static_cast<size_t>(_amountX) * static_cast<size_t>(rows);
  _gridMatrix.resize(cells);
  _belowObjects.resize(cells * static_cast<size_t>(_maxDepth));
  _belowDepths.resize(cells * static_cast<size_t>(_maxDepth), 0);
  Engine::World& w = world();
  const int bandCount = (rows + RowsPerBand - 1) / RowsPerBand;
  _bands.reserve(static_cast<size_t>(bandCount));
  for (int b = static_cast<int>(_bands.size()); b < bandCount; ++b) {
    Engine::GameObject& band = w.CreateGameObject("Band " + std::to_string(b), &transform());
    // Every cell of the band may come to hold a pooled top cube: digging adds them without growing
    // the band's list.
    band.transform().ReserveChildren(static_cast<size_t>(RowsPerBand) * static_cast<size_t>(_amountX));
    _bands.emplace_back(band);
  }
}

void GridManager::BuildCells(size_t count) {
  const int staticRows = gridSettings().numberOfStaticNodesOnEnd;
  const size_t end = std::min(_gridMatrix.size(), _cellsBuilt + count);
  for (; _cellsBuilt < end; ++_cellsBuilt) {
    const int z = static_cast<int>(_cellsBuilt / static_cast<size_t>(_amountX));
    const int x = static_cast<int>(_cellsBuilt % static_cast<size_t>(_amountX));
    _gridMatrix[Index(x, z)] = GridNode(*this, {}, x, z, z + staticRows < _amountZ);
  }
}

bool GridManager::OwnsDepthPools() const {
  const Engine::GameObject* holder = gridSettings().poolParent.Get();
  return holder && holder->transform().parent() == &transform();
}

void GridManager::BuildStep(int cubeBudget) {
  if (buildMode != BuildMode::Stepwise || !HasCells() || IsBuilt() || !OwnsDepthPools()) return;
  GridSettings& settings = gridSettings();
  const long long poolSize = settings.numberOfPooledObjects;
  long long budget = std::max(cubeBudget, 1);
  // A pool is built whole: one that does not fit in what is left of the budget waits for the next
  // step, unless the step has built nothing yet.
  bool first = true;
  while (!_poolsBuilt && (first || budget >= poolSize)) {
    _poolsBuilt = !settings.AddGridDepthPrefab(world());
    budget -= poolSize;
    first = false;
  }
  if (!_poolsBuilt) return;
  _pools = settings.gridDepthPools;
  if (budget > 0) BuildCells(static_cast<size_t>(budget));
}

void GridManager::FinishBuild() {
  const long long all =
      static_cast<long long>(_gridMatrix.size()) + static_cast<long long>(gridSettings().numberOfPooledObjects) *
                                                       static_cast<long long>(gridSettings().depthColors().size());
  BuildStep(static_cast<int>(std::min<long long>(all, std::numeric_limits<int>::max())));
}

void GridManager::ReadSurfaceLooks() {
  GridSettings& settings = gridSettings();
  Engine::World& w = world();
  const Engine::TemplatePlacement* roads[2] = {&settings.gridRoadPrefabWhite, &settings.gridRoadPrefabGrey};
  for (size_t i = 0; i < _surfaceLooks.size(); ++i) {
    _surfaceLooks[i] = SurfaceLook{};
    Engine::GameObject* specimen = w.Service<Engine::TemplateRegistry>().Instantiate(
        w, roads[i]->templateName, &transform(), roads[i]->tuning.get());
    if (!specimen) continue;
    if (const auto* renderer = specimen->GetComponent<Engine::Renderer>()) {
      // As the scene's renderers are drawn: white unless the material has a base colour.
      glm::vec4 colour(1.0f);
      if (const std::shared_ptr<Engine::Material>& material = renderer->sharedMaterial();
          material && material->HasColor(Engine::Material::BaseColor)) {
        colour = material->GetColor(Engine::Material::BaseColor).ToVec4();
      }
      _surfaceLooks[i] = SurfaceLook{colour, true};
    }
    // At once, so the build leaves nothing of it (a destroyed object's pending moments are skipped).
    w.DestroyImmediate(specimen);
  }
}

void GridManager::DrawCubes(Engine::CubeSink& sink) const {
  if (_surfaceCleared || !gameObject().activeInHierarchy()) return;
  const size_t inUse = std::min(_cellsBuilt, static_cast<size_t>(_amountZ) * static_cast<size_t>(_amountX));
  for (size_t i = 0; i < inUse; ++i) {
    const GridNode& node = _gridMatrix[i];
    if (node.depthLevel != 0) continue;
    const SurfaceLook& look = _surfaceLooks[static_cast<size_t>((node.z / RowsPerBand) % 2)];
    if (look.drawn) sink.Add(node.CubePosition(0), _nodeSize, look.colour);
  }
}

bool GridManager::TakeOverPreviousGrid() {
  GridSettings& settings = gridSettings();
  // The grid that owns the pools is the parent of their holder.
  Engine::GameObject* holder = settings.poolParent.Get();
  Engine::Transform* owner = holder ? holder->transform().parent() : nullptr;
  GridManager* previous = owner ? owner->gameObject().GetComponent<GridManager>() : nullptr;
  if (!previous || previous == this || !previous->HasCells()) return false;
  if (previous->_amountX != settings.gridAmountX || previous->_nodeSize != settings.nodeSize ||
      previous->_maxDepth != settings.maxDepth || previous->_startPosX != settings.startPosX) {
    return false;
  }
  // A warm-up grid still building is finished now: the level is played on a whole grid.
  if (!previous->IsBuilt()) previous->FinishBuild();
  if (!previous->IsBuilt()) return false;
  if (settings.gridDepthPools.size() != static_cast<size_t>(settings.maxDepth) + 1 ||
      previous->_pools != settings.gridDepthPools) {
    return false;
  }
  for (const auto& pool : settings.gridDepthPools) {
    if (!pool.Get()) return false;
  }
  for (const auto& band : previous->_bands) {
    if (!band.Get()) return false;
  }

  const int previousRows = previous->_amountZ;
  _amountX = previous->_amountX;
  _amountZ = RowsWanted();
  _heldRows = previous->_heldRows;
  _nodeSize = previous->_nodeSize;
  _maxDepth = previous->_maxDepth;
  _startPosX = previous->_startPosX;
  _pools = settings.gridDepthPools;
  _gridMatrix = std::move(previous->_gridMatrix);
  _belowObjects = std::move(previous->_belowObjects);
  _belowDepths = std::move(previous->_belowDepths);
  _bands = std::move(previous->_bands);
  previous->_gridMatrix.clear();
  previous->_belowObjects.clear();
  previous->_belowDepths.clear();
  previous->_bands.clear();
  previous->_pools.clear();
  previous->_cellsBuilt = 0;
  previous->_heldRows = 0;
  // Without cells it answers no look-up: what the new level builds in this frame finds this grid.
  if (previous->_registered) Orlimo::InterfaceBus<GridManager>::Remove(previous);
  previous->_registered = false;

  // Cubes keep their world poses: cell positions do not depend on where the grid object stands.
  for (const auto& band : _bands) band->transform().SetParent(&transform(), true);
  holder->transform().SetParent(&transform(), true);
  for (const auto& pool : _pools) pool->ReturnAll();
  _surfaceCleared = false;
  ReadSurfaceLooks();

  Engine::World::BuildScope scope(world());
  HoldRows(_amountZ);
  _cellsBuilt = _gridMatrix.size();
  // The pools have every cube back: no cell shows any cube, so every cell of the rows in use before
  // or now is made anew, untouched (its surface cube drawn again). Rows that were past the end and
  // stay so are left as they are (untouched, no cubes below, still naming the previous grid:
  // nothing reaches or draws a row past the end, and it is made anew when a longer grid uses it).
  const size_t perRow = static_cast<size_t>(_amountX) * static_cast<size_t>(_maxDepth);
  std::fill_n(_belowObjects.begin(), perRow * static_cast<size_t>(previousRows), Engine::Handle<Engine::GameObject>());
  std::fill_n(_belowDepths.begin(), perRow * static_cast<size_t>(previousRows), 0);
  const int remade = std::max(previousRows, _amountZ);
  for (int z = 0; z < remade; ++z) {
    const bool pushable = z + settings.numberOfStaticNodesOnEnd < _amountZ;
    for (int x = 0; x < _amountX; ++x) _gridMatrix[Index(x, z)] = GridNode(*this, {}, x, z, pushable);
  }
  return true;
}

void GridManager::ClearGrid() {
  for (GridNode& node : _gridMatrix) {
    if (Engine::GameObject* cube = node.nodeObject.Get()) world().Destroy(cube);
  }
  _surfaceCleared = true;
}

GridNode* GridManager::GetGridFromWorldPosition(const glm::vec3& position) {
  if (!IsBuilt()) return nullptr;
  // Floor in double and clamp before converting, so far-away or non-finite positions stay defined.
  auto cell = [](double v, int count) {
    double f = std::floor(v);
    if (!(f >= 0.0)) return 0;
    return f >= count - 1 ? count - 1 : static_cast<int>(f);
  };
  const double half = _nodeSize / 2.0;
  const int xi = cell((static_cast<double>(position.x) - _startPosX + half) / _nodeSize, _amountX);
  const int zi = cell((static_cast<double>(position.z) + half) / _nodeSize, _amountZ);
  return &_gridMatrix[Index(xi, zi)];
}

AdjacentNeighbours GridManager::GetAdjacentNeighboursOnly(const GridNode* node) {
  AdjacentNeighbours out;
  if (!node || _gridMatrix.empty()) return out;
  const int offsets[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
  for (const auto& o : offsets) {
    if (GridNode* n = GetNode(node->x + o[0], node->z + o[1])) out.Add(n);
  }
  return out;
}

std::vector<GridNode*> GridManager::GetAllNeighboursWithInDistance(const GridNode* centre, int distance) {
  std::vector<GridNode*> out;
  GetAllNeighboursWithInDistance(centre, distance, out);
  return out;
}

void GridManager::GetAllNeighboursWithInDistance(const GridNode* centre, int distance, std::vector<GridNode*>& out) {
  out.clear();
  if (!centre || _gridMatrix.empty() || distance <= 0) return;
  // Only the part of the square inside the grid is walked (the order is the same).
  const int zFrom = std::max(-distance, -centre->z), zTo = std::min(distance, _amountZ - 1 - centre->z);
  const int xFrom = std::max(-distance, -centre->x), xTo = std::min(distance, _amountX - 1 - centre->x);
  const size_t needed = static_cast<size_t>(std::max(0, zTo - zFrom + 1)) * static_cast<size_t>(std::max(0, xTo - xFrom + 1));
  if (out.capacity() < needed) {
    constexpr size_t side = 2 * NeighbourRoomDistance + 1;
    out.reserve(std::max(needed, side * side));
  }
  for (int dz = zFrom; dz <= zTo; ++dz) {
    for (int dx = xFrom; dx <= xTo; ++dx) {
      if (dx == 0 && dz == 0) continue;
      out.push_back(&_gridMatrix[Index(centre->x + dx, centre->z + dz)]);
    }
  }
}

}  // namespace Zephlark::Game
