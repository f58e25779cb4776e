// Pointer routing through a HUD-sized UI, with heap allocations counted: a held finger steering
// over the play area (what the runner does every frame), one sweeping across buttons, and one
// dragging a list. Once warm none of them should allocate.
#define PLINKOROLL_COUNT_ALLOCATIONS
#include "alloc_counter.h"

#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/image.h"
#include "engine/ui/pointer_handlers.h"
#include "engine/ui/rect_transform.h"

namespace {

using namespace Engine;

// Scrolls its content by the drag.
struct DragList : Behaviour, IBeginDragHandler, IDragHandler, IEndDragHandler {
  DragList() { SetFrameMoments(FrameMoment::None); }
  float scrolled = 0.0f;
  void OnBeginDrag(const PointerEventData&) override {}
  void OnDrag(const PointerEventData& e) override { scrolled += e.delta.y; }
  void OnEndDrag(const PointerEventData&) override {}
};

// A top bar of counters, a column of buttons on the right, a list at the bottom left and a pause
// button, over a 720 x 1280 screen; about 60 graphics, three levels deep.
class Hud {
 public:
  Hud() {
    World::BuildScope scope(_world);
    Canvas& canvas = _world.CreateGameObject("Hud").AddComponent<Canvas>();
    canvas.scaleMode = CanvasScaleMode::ConstantPixelSize;
    GameObject& bar = Element(canvas, "TopBar", {0, 1180}, {720, 100});
    for (int i = 0; i < 6; ++i) {
      GameObject& counter = Element(bar.transform(), "Counter" + std::to_string(i), {10 + i * 118.0f, 10}, {108, 80});
      Element(counter.transform(), "Icon", {4, 4}, {40, 40});
      Element(counter.transform(), "Value", {48, 4}, {56, 40});
    }
    GameObject& column = Element(canvas, "Upgrades", {600, 300}, {110, 800});
    for (int i = 0; i < 8; ++i) {
      GameObject& b = Element(column.transform(), "Upgrade" + std::to_string(i), {5, 5 + i * 98.0f}, {100, 90});
      b.AddComponent<Button>().targetGraphic = b.GetComponent<Image>();
      Element(b.transform(), "Badge", {60, 50}, {36, 36});
    }
    GameObject& list = Element(canvas, "List", {10, 10}, {300, 260});
    list.AddComponent<DragList>();
    for (int i = 0; i < 10; ++i) {
      GameObject& row = Element(list.transform(), "Row" + std::to_string(i), {5, 5 + i * 25.0f}, {290, 24});
      row.AddComponent<Button>().targetGraphic = row.GetComponent<Image>();
    }
    GameObject& pause = Element(canvas, "Pause", {640, 1100}, {70, 70});
    pause.AddComponent<Button>().targetGraphic = pause.GetComponent<Image>();
    _world.StepFrames(3);
  }

  World& world() { return _world; }
  Input& input() { return _world.Service<Input>(); }

 private:
  GameObject& Element(Component& parent, const std::string& name, glm::vec2 position, glm::vec2 size) {
    GameObject& go = _world.CreateGameObject(name, &parent.transform());
    auto& rt = go.AddComponent<RectTransform>();
    rt.anchorMin = rt.anchorMax = rt.pivot = {0, 0};
    rt.anchoredPosition = position;
    rt.sizeDelta = size;
    go.AddComponent<Image>();
    return go;
  }

  World _world;
};

// Presses at `from`, then per iteration moves the pointer along `path` (looping) and steps a frame.
void RoutePointer(benchmark::State& state, glm::vec2 from, const std::vector<glm::vec2>& path) {
  Hud hud;
  hud.world().Service<EventSystem>();
  hud.input().QueuePointerDown(0, from);
  hud.world().Step();
  // Warm: every buffer has reached its size.
  for (size_t i = 0; i < path.size() * 2; ++i) {
    hud.input().QueuePointerMove(0, path[i % path.size()]);
    hud.world().Step();
  }
  size_t allocsBefore = bench::g_alloc.allocations;
  int64_t moves = 0;
  for (auto _ : state) {
    hud.input().QueuePointerMove(0, path[static_cast<size_t>(moves) % path.size()]);
    hud.world().Step();
    ++moves;
  }
  state.counters["allocs_per_move"] = double(bench::g_alloc.allocations - allocsBefore) / double(moves);
  hud.input().QueuePointerUp(0, path.front());
  hud.world().Step();
}

// A finger held on the play area, steering left and right under the top bar.
void BM_PointerMoveSteering(benchmark::State& state) {
  std::vector<glm::vec2> path;
  for (int i = 0; i < 16; ++i) path.push_back({200.0f + (i % 8) * 30.0f, 600.0f});
  RoutePointer(state, {200, 600}, path);
}
BENCHMARK(BM_PointerMoveSteering);

// A finger held from the play area sweeping up the column of upgrade buttons and the top bar.
void BM_PointerMoveOverButtons(benchmark::State& state) {
  std::vector<glm::vec2> path;
  for (int i = 0; i < 16; ++i) path.push_back({650.0f, 320.0f + i * 60.0f});
  RoutePointer(state, {400, 600}, path);
}
BENCHMARK(BM_PointerMoveOverButtons);

// A drag on the list: each move is delivered to its drag handler.
void BM_PointerDragList(benchmark::State& state) {
  std::vector<glm::vec2> path;
  for (int i = 0; i < 16; ++i) path.push_back({150.0f, 40.0f + (i < 8 ? i : 16 - i) * 25.0f});
  RoutePointer(state, {150, 40}, path);
}
BENCHMARK(BM_PointerDragList);

// The same moves with no UI at all: what Input itself costs per move (the floor under the above).
void BM_PointerMoveInputOnly(benchmark::State& state) {
  World world;
  Input& input = world.Service<Input>();
  input.QueuePointerDown(0, {200, 600});
  world.StepFrames(20);
  size_t allocsBefore = bench::g_alloc.allocations;
  int64_t moves = 0;
  for (auto _ : state) {
    input.QueuePointerMove(0, {200.0f + float(moves % 8) * 30.0f, 600.0f});
    world.Step();
    ++moves;
  }
  state.counters["allocs_per_move"] = double(bench::g_alloc.allocations - allocsBefore) / double(moves);
}
BENCHMARK(BM_PointerMoveInputOnly);

// The draw list the app asks for each frame.
void BM_CollectDrawList(benchmark::State& state) {
  Hud hud;
  EventSystem& events = hud.world().Service<EventSystem>();
  std::vector<UiDrawItem> items;
  events.CollectDrawList(items);
  size_t allocsBefore = bench::g_alloc.allocations;
  for (auto _ : state) {
    events.CollectDrawList(items);
    benchmark::DoNotOptimize(items.data());
  }
  state.counters["allocs_per_call"] = double(bench::g_alloc.allocations - allocsBefore) / double(state.iterations());
  state.counters["items"] = double(items.size());
}
BENCHMARK(BM_CollectDrawList);

}  // namespace
