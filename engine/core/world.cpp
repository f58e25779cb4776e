#include "engine/core/world.h"

#include <cxxabi.h>

#include <algorithm>
#include <atomic>
#include <cassert>
#include <cstdlib>
#include <exception>

#include "engine/assets/asset_database.h"
#include "engine/prefs/memory_preference_store.h"

namespace Engine {

namespace {

// Takes a child out of its parent's list, keeping the others' order. Searched from the end: the
// children that come and go (pooled objects) are the ones added last, and a holder of thousands
// (a grid's cells) is not walked whole for each.
void EraseChild(std::vector<Transform*>& children, const Transform* child) {
  auto it = std::find(children.rbegin(), children.rend(), child);
  if (it != children.rend()) children.erase(std::next(it).base());
}
World* g_current = nullptr;
// Slots of every world start from a fresh generation, so a handle kept from an ended world does
// not resolve in the next one.
std::atomic<uint32_t> g_generationSeed{1};
constexpr int kMaxDestroyRounds = 64;
}  // namespace

// Resolves against the current world, so with no world alive the result is null.
Object* ResolveObject(ObjectId id) {
  return g_current ? g_current->Resolve(id) : nullptr;
}

namespace detail {
int64_t CurrentFrameForRoutines() { return g_current ? g_current->time().frameCount() : 0; }
Ticks CurrentGameTicksForRoutines() { return g_current ? g_current->time().GameTicks() : Ticks{}; }
Ticks CurrentRealTicksForRoutines() { return g_current ? g_current->time().RealTicks() : Ticks{}; }
}  // namespace detail

// Makes a readable class name for log lines, falling back to the raw type name if demangling
// fails. The demangler allocates its result with malloc, hence the free below.
std::string World::TypeNameOf(const std::type_info& type) {
  int status = 0;
  char* demangled = abi::__cxa_demangle(type.name(), nullptr, nullptr, &status);
  std::string name = status == 0 && demangled ? demangled : type.name();
  std::free(demangled);
  // Namespaces say nothing in a log line; keep the bare class name (template arguments stay whole).
  size_t depth = 0, cut = 0;
  for (size_t i = 0; i < name.size(); ++i) {
    char ch = name[i];
    if (ch == '<') ++depth;
    if (ch == '>') --depth;
    // A "::" counts only outside template brackets, so Engine::Pool<Engine::Ball> becomes
    // Pool<Engine::Ball>.
    if (depth == 0 && ch == ':' && i + 1 < name.size() && name[i + 1] == ':') cut = i + 2;
  }
  return name.substr(cut);
}

size_t World::NextServiceSlot() {
  static std::atomic<size_t> next{0};
  return next.fetch_add(1);
}

World::World(std::unique_ptr<Clock> clock) : _previous(g_current) {
  _serviceCache.reserve(64);
  // Room for what a level does while it plays (objects made and destroyed, moves listed, routines
  // and calls queued), so those lists do not grow frame by frame in the middle of a level.
  _changedTransforms.reserve(1024);
  _freeSlots.reserve(8192);
  _destroyQueue.reserve(256);
  _destroyFlushing.reserve(256);
  _delayedDestroys.reserve(256);
  _startQueue.reserve(256);
  _routines.reserve(256);
  _physicsList.Reserve(1024);
  _frameList.Reserve(1024);
  _afterFrameList.Reserve(1024);
  _idScratch.Prepare(8, 256);
  _objectScratch.Prepare(8, 256);
  _componentScratch.Prepare(8, 256);
  if (clock) {
    _clock = std::move(clock);
  } else {
    auto manual = std::make_unique<ManualClock>();
    _manualClock = manual.get();
    _clock = std::move(manual);
  }
  _lastReal = _clock->Now();
  g_current = this;
  _startReady = 0;
  // Hierarchy paths are short (scene, root, a few levels of children, component): with this room
  // a look-up in the middle of play never grows them.
  _bestPath.reserve(HierarchyPathRoom);
  _path.reserve(HierarchyPathRoom);
  // Slot 0 is never used, so a zeroed id never resolves.
  _slotChunks.push_back(std::make_unique<Slot[]>(1u << SlotChunkBits));
  _slotCount = 1;
  auto kept = std::make_unique<Scene>();
  kept->_name = "DontDestroyOnLoad";
  kept->_buildIndex = -1;
  kept->_handle = _nextSceneHandle++;
  kept->_loaded = true;
  _keptScene = kept.get();
  _scenes.push_back(std::move(kept));
}

World::~World() {
  _ending = true;
  // Every object gets its disabled and destroyed moments while the services still exist.
  for (Scene* scene : LoadedScenes()) UnloadSceneNow(*scene);
  UnloadSceneNow(*_keptScene);
  for (auto& r : _routines) {
    if (r.coroutine) r.coroutine.destroy();
  }
  _routines.clear();
  while (!_services.empty()) _services.pop_back();
  _serviceIndex.clear();
  _serviceCache.clear();
  _preferences.reset();
  _assets.reset();
  if (g_current == this) g_current = _previous;
}

World* World::Current() { return g_current; }

// Falls back to a store in memory on first use if none was set. A later SetPreferences replaces
// the store and ends the life of references returned here.
PreferenceStore& World::preferences() {
  if (!_preferences) _preferences = std::make_unique<MemoryPreferenceStore>();
  return *_preferences;
}

void World::SetPreferences(std::unique_ptr<PreferenceStore> store) { _preferences = std::move(store); }

// Created on first use, so a world that never asks for assets does not open a database.
AssetDatabase& World::assets() {
#ifdef PLINKOROLL_ASSETS_DIR
  if (!_assets) _assets = std::make_unique<AssetDatabase>(PLINKOROLL_ASSETS_DIR, _log);
#else
  if (!_assets) _assets = std::make_unique<AssetDatabase>("assets", _log);
#endif
  return *_assets;
}

void World::SetAssets(std::unique_ptr<AssetDatabase> assets) { _assets = std::move(assets); }

void World::AddStageCallback(FrameStage stage, std::function<void()> callback) {
  _stages[static_cast<int>(stage)].push_back(std::move(callback));
}

void World::RunStage(FrameStage stage) {
  auto& list = _stages[static_cast<int>(stage)];
  for (size_t i = 0; i < list.size(); ++i) {
    // A throwing callback is logged and the rest of the stage still runs.
    try {
      list[i]();
    } catch (const std::exception& e) {
      _log.Error(std::string("Exception in a frame service: ") + e.what());
    }
  }
}

// ---------------------------------------------------------------------------------------------
// The frame. Every step sits where it does for a reason:
//  1. scene loads and unloads queued last frame finish first, so the new objects join this frame;
//  2. first-frame calls of everything enabled before this frame, so an object's first-frame call
//     comes before its first physics step and its first every-frame call;
//  3. physics at a fixed 0.02 s step, as many steps as game time allows: per-step calls, then the
//     simulation and its buffered contact calls (the Physics stage);
//  4. input events (pointer, keys), so every-frame code reads this frame's input;
//  5. every-frame calls;
//  6. timed routines (after the every-frame calls, as game code expects of "wait a frame");
//  7. tweens;
//  8. after-every-frame calls (cameras follow what moved above);
//  9. drawing (the app's window registers it);
// 10. end-of-frame routines, after drawing;
// 11. deferred destruction last, so anything destroyed during the frame stayed readable until now.
// ---------------------------------------------------------------------------------------------
void World::Step() {
  if (_manualClock) _manualClock->Advance(_manualFrame);
  Ticks now = _clock->Now();
  // Caps a long stall at MaximumDelta, so the fixed-step loop does not have to catch up on the
  // whole gap.
  Ticks unscaled = std::min(now - _lastReal, Time::MaximumDelta);
  // A clock that went backwards counts as no time passed.
  if (unscaled.value < 0) unscaled = {};
  _lastReal = now;
  // Adding 0.5 before the cast rounds to the nearest tick: 3 ticks at half speed are 1.5, which
  // becomes 2.
  Ticks scaled{static_cast<int64_t>(static_cast<double>(unscaled.value) * _time._timeScale + 0.5)};
  // At normal speed the integer value is taken as it is, without a trip through floating point.
  if (_time._timeScale == 1.0f) scaled = unscaled;
  _time._unscaledDelta = unscaled;
  _time._delta = scaled;
  _time._time += scaled;
  _time._unscaledTime += unscaled;
  // The raw clock reading, neither capped nor scaled. Real-time waits and StepSeconds measure
  // against it.
  _time._realTime = now;
  ++_time._frameCount;
  // Taken before scene operations run, so behaviours they enable are not counted as ready for this
  // frame.
  _startReady = _startQueue.size();

  ApplySceneOps();                                                    // 1
  RunFirstFrameCalls();                                               // 2
  // The remainder carries over: a 0.05 s frame runs two steps and leaves 0.01 s for the next. At
  // time scale 0 nothing is added, so physics stands still.
  _time._fixedAccumulator += scaled;                                  // 3
  while (_time._fixedAccumulator >= Time::FixedStep) {
    _time._fixedAccumulator -= Time::FixedStep;
    // Stays set through both the per-step calls and the Physics stage.
    _time._inFixedStep = true;
    _physicsList.ForEach([&](Behaviour* b) { Guard(*b, "OnPhysicsStep", [&] { b->OnPhysicsStep(); }); });
    RunStage(FrameStage::Physics);
    _time._inFixedStep = false;
  }
  RunStage(FrameStage::Input);                                        // 4
  _frameList.ForEach([&](Behaviour* b) { Guard(*b, "OnFrame", [&] { b->OnFrame(); }); });  // 5
  RunRoutines(false);                                                 // 6
  RunStage(FrameStage::Tweens);                                       // 7
  _afterFrameList.ForEach([&](Behaviour* b) { Guard(*b, "OnAfterFrame", [&] { b->OnAfterFrame(); }); });  // 8
  RunStage(FrameStage::Draw);                                         // 9
  RunRoutines(true);                                                  // 10
  FlushDestroyQueue();                                                // 11
}

void World::StepFrames(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

// Runs whole frames until the clock reaches the target, so it can overshoot by part of a frame.
// Time scale has no effect on when it ends.
void World::StepSeconds(float seconds) {
  Ticks target = _time._realTime + Ticks::FromSeconds(seconds);
  while (_time._realTime < target) Step();
}

// Runs one moment of game code so that an exception ends that moment and not the frame. The log
// names the object's dynamic type, the moment and the object.
template <class Fn>
void World::Guard(const Object& where, const char* moment, Fn&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    _log.Error("Exception in " + TypeNameOf(typeid(where)) + "." + moment + " on '" + where.name() + "': " + e.what());
  } catch (...) {
    _log.Error("Unknown exception in " + TypeNameOf(typeid(where)) + "." + moment + " on '" + where.name() + "'");
  }
}

// ---- slots ----

ObjectId World::Register(Object* object) {
  uint32_t index;
  if (!_freeSlots.empty()) {
    // Reuses the slot freed last. Its generation was already raised by Unregister, so older
    // handles to it stay dead.
    index = _freeSlots.back();
    _freeSlots.pop_back();
  } else {
    index = _slotCount++;
    // Slots live in fixed-size chunks, so growth adds a chunk and leaves existing slots where they
    // are.
    if ((index >> SlotChunkBits) >= _slotChunks.size()) _slotChunks.push_back(std::make_unique<Slot[]>(1u << SlotChunkBits));
    Slot& fresh = SlotAt(index);
    fresh.generation = g_generationSeed.fetch_add(1);
    // Generation 0 is skipped when the seed wraps around; Unregister does the same.
    if (fresh.generation == 0) fresh.generation = g_generationSeed.fetch_add(1);
  }
  Slot& slot = SlotAt(index);
  slot.object = object;
  object->_id = {index, slot.generation};
  ++_liveObjects;
  return object->_id;
}

// Raising the generation kills outstanding handles: after {7, 3} is unregistered, slot 7 holds
// generation 4 and {7, 3} resolves to null. A second call for the same object finds the mismatch
// and returns, so the slot is not freed twice.
void World::Unregister(Object* object) {
  ObjectId id = object->_id;
  if (id.IsNull() || id.index >= _slotCount) return;
  Slot& slot = SlotAt(id.index);
  if (slot.generation != id.generation) return;
  slot.object = nullptr;
  if (++slot.generation == 0) slot.generation = 1;
  _freeSlots.push_back(id.index);
  --_liveObjects;
}

// Null for slot 0, for an index not handed out yet, and for a handle whose generation has passed.
Object* World::Resolve(ObjectId id) const {
  if (id.index == 0 || id.index >= _slotCount) return nullptr;
  const Slot& slot = SlotAt(id.index);
  return slot.generation == id.generation ? slot.object : nullptr;
}

// ---- objects ----

GameObject& World::CreateGameObject(std::string name, Transform* parent) {
  // The world owns the object, and DestroyObjectNow deletes it.
  GameObject& go = *new GameObject(*this, std::move(name));
  ObjectId id = Register(&go);
  go._building = _buildDepth > 0;
  // Lists just the top of each subtree under construction, since EndBuild reaches the rest through
  // the children.
  if (go._building && !(parent && parent->gameObject()._building)) _building.push_back(id);
  // The transform has its own id, which is what change tracking lists.
  Register(go._transform);
  if (parent) {
    GameObject& p = parent->gameObject();
    go._scene = p._scene;
    go._transform->_parent = parent;
    parent->_children.push_back(go._transform);
    // An object made under an inactive parent starts inactive, so its components get no moments
    // until the parent is switched on.
    go._activeInHierarchy = p._activeInHierarchy;
  } else {
    // With no active scene one is created, and CreateScene makes it active.
    Scene* scene = _activeScene ? _activeScene : &CreateScene("Untitled");
    AddRoot(*scene, go);
  }
  return go;
}

void World::EndBuild() {
  // Builds can nest; the held-back moments run when the outermost ends.
  if (--_buildDepth > 0) return;
  // Moments run after the builder returned; objects made by these moments run theirs at once.
  Scratch<ObjectId> roots(_idScratch);
  roots.list.swap(_building);
  Scratch<ObjectId> order(_idScratch);
  Scratch<GameObject*> subtree(_objectScratch);
  for (ObjectId id : roots.list) {
    auto* go = static_cast<GameObject*>(Resolve(id));
    // Skips objects destroyed during the build and those already covered by another listed root.
    if (!go || !go->_building) continue;
    subtree.list.clear();
    CollectSubtree(*go, subtree.list);
    for (GameObject* g : subtree.list) {
      if (!g->_building) continue;
      // The flags are cleared for the whole batch before any moment runs, so a component that a
      // moment adds to a later object is not mistaken for one under construction.
      g->_building = false;
      order.list.push_back(g->Id());
    }
  }
  // Parents come before their children here. Ids are resolved again because an earlier moment may
  // have destroyed or deactivated the object.
  for (ObjectId id : order.list) {
    auto* go = static_cast<GameObject*>(Resolve(id));
    if (go && go->_activeInHierarchy) RunCreatedAndEnabled(*go);
  }
}

void World::Attached(GameObject& go, Component& component) {
  Register(&component);
  IndexComponent(component);
  // A component added to an object on its way out never starts, so it owes no moments either.
  if (go._building || !go._activeInHierarchy || go._destroyQueued) return;
  Behaviour* b = AsBehaviour(&component);
  if (!b) return;
  ObjectId id = b->Id();
  b->_created = true;
  Guard(*b, "OnCreated", [&] { b->OnCreated(); });
  if (Resolve(id) == b && b->_enabled && go._activeInHierarchy) EnableBehaviour(*b);
}

void World::RunCreatedAndEnabled(GameObject& go) {
  // Per component: created, then enabled. Handles guard against a moment destroying its neighbours.
  Scratch<ObjectId> ids(_idScratch);
  // Works on a copy of the ids because moments may add or remove components. One added meanwhile
  // gets its moments from Attached.
  for (auto& c : go._components) ids.list.push_back(c->Id());
  ObjectId goId = go.Id();
  for (ObjectId id : ids.list) {
    // Stops if a moment destroyed the object or switched it off; the remaining components get
    // their turn at the next activation.
    if (Resolve(goId) != &go || !go._activeInHierarchy) return;
    Behaviour* b = AsBehaviour(static_cast<Component*>(Resolve(id)));
    if (!b) continue;
    if (!b->_created) {
      b->_created = true;
      Guard(*b, "OnCreated", [&] { b->OnCreated(); });
      if (Resolve(id) != b) continue;
    }
    // Testing _isEnabled avoids a second OnEnabled when OnCreated already caused one.
    if (b->_enabled && !b->_isEnabled && go._activeInHierarchy) EnableBehaviour(*b);
  }
}

// Marks the behaviour enabled before OnEnabled, so that code in the moment can disable it again
// through the normal path. A behaviour with a first-frame moment waits in _startQueue and joins
// the frame lists after that call, so OnFrame does not come before OnFirstFrame.
void World::EnableBehaviour(Behaviour& b) {
  ObjectId id = b.Id();
  b._isEnabled = true;
  Guard(b, "OnEnabled", [&] { b.OnEnabled(); });
  if (Resolve(id) != &b || !b._isEnabled) return;
  if (!b._started) {
    if (!Has(b._moments, FrameMoment::FirstFrame)) {
      b._started = true;
    } else {
      // Keeps one queue entry per behaviour, even if it is switched off and on before its first
      // frame.
      if (!b._startQueued) {
        b._startQueued = true;
        _startQueue.push_back(id);
      }
      return;
    }
  }
  JoinFrameLists(b);
}

// A behaviour joins just the lists for moments it declares, so the others cost it nothing per
// frame.
void World::JoinFrameLists(Behaviour& b) {
  if (Has(b._moments, FrameMoment::PhysicsStep)) _physicsList.Add(&b);
  if (Has(b._moments, FrameMoment::Frame)) _frameList.Add(&b);
  if (Has(b._moments, FrameMoment::AfterFrame)) _afterFrameList.Add(&b);
}

void World::DisableBehaviour(Behaviour& b) {
  if (!b._isEnabled) return;
  // Cleared before OnDisabled, so a nested disable returns early and the moment runs once. A
  // pending start entry stays queued; RunFirstFrameCalls drops it.
  b._isEnabled = false;
  _physicsList.Remove(&b);
  _frameList.Remove(&b);
  _afterFrameList.Remove(&b);
  Guard(b, "OnDisabled", [&] { b.OnDisabled(); });
}

// _enabled is what game code asked for, _isEnabled what is in effect. While the object is inactive
// or under construction the request is just remembered, and RunCreatedAndEnabled reads it later.
void World::BehaviourEnabledChanged(Behaviour& b) {
  GameObject& go = b.gameObject();
  if (!b._created || go._building || !go._activeInHierarchy) return;
  if (b._enabled) {
    if (!b._isEnabled) EnableBehaviour(b);
  } else {
    DisableBehaviour(b);
  }
}

void World::RunFirstFrameCalls() {
  // Only what was enabled before this frame began; entries added since (by this frame's scene
  // loads, or by the first-frame calls themselves) wait for the next frame.
  const size_t ready = _startReady;
  for (size_t i = 0; i < ready; ++i) {
    ObjectId id = _startQueue[i];
    auto* b = static_cast<Behaviour*>(Resolve(id));
    if (!b) continue;
    // Cleared even if the call is skipped below, so enabling the behaviour later can queue it
    // again.
    b->_startQueued = false;
    if (b->_started || !b->_isEnabled) continue;  // a disabled one queues again when enabled
    b->_started = true;
    Guard(*b, "OnFirstFrame", [&] { b->OnFirstFrame(); });
    // OnFirstFrame may have destroyed or disabled its own behaviour, which then must not enter the
    // lists.
    if (Resolve(id) == b && b->_isEnabled) JoinFrameLists(*b);
  }
  // Drops the handled part and keeps later entries: with A and B ready, if A enables C, the queue
  // goes from [A, B, C] to [C].
  _startQueue.erase(_startQueue.begin(), _startQueue.begin() + static_cast<long>(ready));
  _startReady = 0;
}

// Appends the subtree breadth first, using out itself as the work queue, so parents precede
// children. Starting at the entry just added leaves earlier contents unexpanded. Access by index
// matters because push_back may move the storage.
void World::CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const {
  out.push_back(&root);
  for (size_t i = out.size() - 1; i < out.size(); ++i) {
    for (Transform* child : out[i]->_transform->_children) out.push_back(&child->gameObject());
  }
}

void World::ActiveChanged(GameObject& root) {
  // A subtree's states follow its root's: when the root's holds, no descendant's changes either.
  {
    Transform* parent = root._transform->_parent;
    const bool now = root._activeSelf && (parent ? parent->gameObject()._activeInHierarchy : true);
    if (now == root._activeInHierarchy) return;
  }
  Scratch<GameObject*> subtree(_objectScratch);
  CollectSubtree(root, subtree.list);
  Scratch<ObjectId> changed(_idScratch);
  for (GameObject* go : subtree.list) {
    Transform* parent = go->_transform->_parent;
    bool parentActive = parent ? parent->gameObject()._activeInHierarchy : true;
    bool now = go->_activeSelf && parentActive;
    if (now != go->_activeInHierarchy) {
      go->_activeInHierarchy = now;
      changed.list.push_back(go->Id());
    }
  }
  for (ObjectId id : changed.list) {
    auto* go = static_cast<GameObject*>(Resolve(id));
    if (!go || go->_building) continue;
    if (go->_activeInHierarchy) {
      RunCreatedAndEnabled(*go);
    } else {
      Scratch<ObjectId> ids(_idScratch);
      for (auto& c : go->_components) ids.list.push_back(c->Id());
      for (ObjectId cid : ids.list) {
        Behaviour* b = AsBehaviour(static_cast<Component*>(Resolve(cid)));
        if (!b) continue;
        StopRoutinesOf(*b);
        DisableBehaviour(*b);
      }
    }
  }
}

void World::Destroy(Object* object, float delaySeconds) {
  if (!object || Resolve(object->Id()) != object) return;
  if (delaySeconds > 0) {
    _delayedDestroys.push_back({object->Id(), _time._time + Ticks::FromSeconds(delaySeconds)});
    return;
  }
  if (object->_destroyQueued) return;
  if (dynamic_cast<Transform*>(object)) {
    _log.Error("Destroying a Transform is not allowed; destroy its game object instead ('" + object->name() + "')");
    return;
  }
  object->_destroyQueued = true;
  _destroyQueue.push_back({object->Id(), false});
}

void World::ActivateAsNew(GameObject& object) {
  if (object._activeSelf) return;
  {
    Scratch<GameObject*> subtree(_objectScratch);
    CollectSubtree(object, subtree.list);
    const bool build = _buildDepth > 0 && !object._destroyQueued;
    for (GameObject* go : subtree.list) {
      if (build) go->_building = true;
      for (Component* c : go->_components) {
        if (Behaviour* b = AsBehaviour(c); b && !b->_isEnabled) b->_started = false;
      }
    }
    const Transform* parent = object._transform->_parent;
    if (build && !(parent && parent->gameObject()._building)) _building.push_back(object.Id());
  }
  object.SetActive(true);
}

void World::DeactivateLater(GameObject& object, float delaySeconds) {
  if (Resolve(object.Id()) != &object) return;
  if (delaySeconds > 0) {
    _delayedDestroys.push_back({object.Id(), _time._time + Ticks::FromSeconds(delaySeconds), true});
  } else {
    _destroyQueue.push_back({object.Id(), true});
  }
}

// Destroys without waiting for the end of the frame. FlushDestroyQueue uses it too, which is why
// being queued already does not stop it.
void World::DestroyImmediate(Object* object) {
  if (!object || Resolve(object->Id()) != object) return;
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    DestroyObjectNow(*go);
  } else if (dynamic_cast<Transform*>(object)) {
    _log.Error("Destroying a Transform is not allowed; destroy its game object instead ('" + object->name() + "')");
  } else {
    DestroyComponentNow(*static_cast<Component*>(object));
  }
}

void World::FlushDestroyQueue() {
  for (size_t i = 0; i < _delayedDestroys.size();) {
    if (_delayedDestroys[i].due <= _time._time) {
      const PendingDestroy due = _delayedDestroys[i];
      _delayedDestroys.erase(_delayedDestroys.begin() + static_cast<long>(i));
      if (due.deactivate) {
        if (Resolve(due.id)) _destroyQueue.push_back({due.id, true});
      } else {
        Destroy(Resolve(due.id));
      }
    } else {
      ++i;
    }
  }
  // Destroyed moments may destroy more; those go in the same flush, within a bound.
  for (int round = 0; round < kMaxDestroyRounds && !_destroyQueue.empty(); ++round) {
    _destroyFlushing.swap(_destroyQueue);
    for (const QueuedRemoval& r : _destroyFlushing) {
      if (!r.deactivate) {
        DestroyImmediate(Resolve(r.id));
      } else if (auto* go = dynamic_cast<GameObject*>(Resolve(r.id)); go && !go->_destroyQueued) {
        go->SetActive(false);
      }
    }
    _destroyFlushing.clear();
  }
}

void World::DestroyComponentNow(Component& c) {
  ObjectId id = c.Id();
  if (Behaviour* b = AsBehaviour(&c)) {
    StopRoutinesOf(*b);
    DisableBehaviour(*b);
    if (Resolve(id) != b) return;
    if (b->_created) {
      b->_created = false;
      Guard(*b, "OnDestroyed", [&] { b->OnDestroyed(); });
      if (Resolve(id) != b) return;
    }
  }
  GameObject& go = c.gameObject();
  UnindexComponent(c);
  Unregister(&c);
  auto it = std::find(go._components.begin(), go._components.end(), &c);
  if (it != go._components.end()) {
    go._components.erase(it);
    delete &c;
  }
}

void World::DestroyObjectNow(GameObject& root) {
  Scratch<GameObject*> subtree(_objectScratch);
  CollectSubtree(root, subtree.list);
  Scratch<ObjectId> objects(_idScratch);
  Scratch<ObjectId> behaviours(_idScratch);
  for (GameObject* go : subtree.list) {
    go->_destroyQueued = true;
    objects.list.push_back(go->Id());
    for (auto& c : go->_components) {
      if (AsBehaviour(c)) behaviours.list.push_back(c->Id());
    }
  }
  // Disabled for all first, then destroyed for all, so no destroyed moment sees a live neighbour
  // that is about to go.
  for (ObjectId id : behaviours.list) {
    if (auto* b = static_cast<Behaviour*>(Resolve(id))) {
      StopRoutinesOf(*b);
      DisableBehaviour(*b);
    }
  }
  for (ObjectId id : behaviours.list) {
    auto* b = static_cast<Behaviour*>(Resolve(id));
    if (b && b->_created) {
      b->_created = false;
      Guard(*b, "OnDestroyed", [&] { b->OnDestroyed(); });
    }
  }
  auto* rootNow = static_cast<GameObject*>(Resolve(objects.list.front()));
  if (!rootNow) return;
  // Detach from the parent or the scene, then free children before parents.
  if (Transform* parent = rootNow->_transform->_parent) {
    auto& siblings = parent->_children;
    EraseChild(siblings, rootNow->_transform);
    rootNow->_transform->_parent = nullptr;
  } else {
    RemoveRoot(*rootNow);
  }
  subtree.list.clear();
  CollectSubtree(*rootNow, subtree.list);
  for (auto it = subtree.list.rbegin(); it != subtree.list.rend(); ++it) {
    GameObject* go = *it;
    for (Component* c : go->_components) {
      UnindexComponent(*c);
      Unregister(c);
    }
    Unregister(go);
    delete go;
  }
}

void World::DontDestroyOnLoad(GameObject& go) {
  if (go._transform->_parent) {
    _log.Warning("DontDestroyOnLoad only works for root objects ('" + go.name() + "')");
    return;
  }
  if (go._scene == _keptScene) return;
  // Moves the root to the kept scene; AddRoot updates the scene of its whole subtree.
  RemoveRoot(go);
  AddRoot(*_keptScene, go);
}

// ---- hierarchy ----

void World::AddRoot(Scene& scene, GameObject& go) {
  // Every object stores its scene, so the subtree is updated along with the root.
  Scratch<GameObject*> subtree(_objectScratch);
  CollectSubtree(go, subtree.list);
  for (GameObject* g : subtree.list) g->_scene = &scene;
  scene._roots.push_back(&go);
}

// Takes the object off the root list but leaves _scene set, which Reparent relies on to find the
// scene again.
void World::RemoveRoot(GameObject& go) {
  if (!go._scene) return;
  auto& roots = go._scene->_roots;
  roots.erase(std::remove(roots.begin(), roots.end(), &go), roots.end());
}

void World::Reparent(GameObject& go, GameObject* newParent) {
  Transform& t = *go._transform;
  if (t._parent) {
    auto& siblings = t._parent->_children;
    EraseChild(siblings, &t);
  } else {
    RemoveRoot(go);
  }
  if (newParent) {
    t._parent = newParent->_transform;
    newParent->_transform->_children.push_back(&t);
    // A subtree is all in its root's scene: only a move into another scene walks it.
    if (go._scene != newParent->_scene) {
      Scratch<GameObject*> subtree(_objectScratch);
      CollectSubtree(go, subtree.list);
      for (GameObject* g : subtree.list) g->_scene = newParent->_scene;
    }
  } else {
    t._parent = nullptr;
    AddRoot(go._scene ? *go._scene : (_activeScene ? *_activeScene : CreateScene("Untitled")), go);
  }
  ActiveChanged(go);
}

int World::RootSiblingIndex(const GameObject& go) const {
  if (!go._scene) return 0;
  auto& roots = go._scene->_roots;
  return static_cast<int>(std::find(roots.begin(), roots.end(), &go) - roots.begin());
}

void World::SetRootSiblingIndex(GameObject& go, int index) {
  if (!go._scene) return;
  auto& roots = go._scene->_roots;
  roots.erase(std::find(roots.begin(), roots.end(), &go));
  // Counted after removal: moving q to 0 in [p, q] leaves [p], then gives [q, p].
  index = std::clamp(index, 0, static_cast<int>(roots.size()));
  roots.insert(roots.begin() + index, &go);
}

// ---- finding ----

void World::VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const {
  std::vector<Scene*> scenes = LoadedScenes();
  scenes.push_back(_keptScene);
  Scratch<GameObject*> scratch(_objectScratch);
  std::vector<GameObject*>& stack = scratch.list;
  for (Scene* scene : scenes) {
    for (GameObject* root : scene->_roots) {
      stack.assign(1, root);
      while (!stack.empty()) {
        GameObject* go = stack.back();
        stack.pop_back();
        // Skips the subtree as well, which loses nothing because objects below an inactive one are
        // inactive too.
        if (!includeInactive && !go->_activeInHierarchy) continue;
        if (go->_destroyQueued) continue;
        if (!visit(*go)) return;
        auto& children = go->_transform->_children;
        // Pushed in reverse so that the first child is popped first.
        for (auto it = children.rbegin(); it != children.rend(); ++it) stack.push_back(&(*it)->gameObject());
      }
    }
  }
}

// ---- the type index ----

void World::IndexComponent(Component& c) {
  const std::type_index type(typeid(c));
  auto it = _typeListOf.find(type);
  if (it == _typeListOf.end()) {
    if (_typeLists.size() >= Object::NoTypeList) {
      _log.Error("World: more component types than the index by type holds; " + TypeNameOf(typeid(c)) +
                 " is not found by type");
      return;
    }
    it = _typeListOf.emplace(type, static_cast<int32_t>(_typeLists.size())).first;
    _typeLists.emplace_back();
    _typeLists.back().answers.reserve(QueryTypeRoom);
  }
  std::vector<Component*>& members = _typeLists[it->second].members;
  c._typeList = static_cast<uint16_t>(it->second);
  c._typeSlot = static_cast<int32_t>(members.size());
  members.push_back(&c);
}

void World::UnindexComponent(Component& c) {
  if (c._typeList == Object::NoTypeList) return;
  std::vector<Component*>& members = _typeLists[c._typeList].members;
  Component* last = members.back();
  members[c._typeSlot] = last;
  last->_typeSlot = c._typeSlot;
  members.pop_back();
  c._typeList = Object::NoTypeList;
  c._typeSlot = -1;
}

size_t World::QueryNumber(const std::type_info& type) const {
  // The same type asks with the same type_info object: found by address first, so the names
  // (compared as strings) are compared only for a type that has not asked yet.
  const size_t count = _queryTypes.size();
  size_t query = 0;
  while (query < count && _queryTypes[query] != &type) ++query;
  if (query < count) return query;
  query = 0;
  while (query < count && *_queryTypes[query] != type) ++query;
  if (query == count) {
    if (_queryTypes.empty()) _queryTypes.reserve(QueryTypeRoom);
    _queryTypes.push_back(&type);
  }
  return query;
}

bool World::ListHolds(const TypeList& list, size_t query, bool (*isA)(Component*)) const {
  // Each list's answers are kept by query number (room for QueryTypeRoom of them is made with the
  // list, so a type asked about for the first time in play allocates nothing).
  if (list.answers.size() <= query) list.answers.resize(query + 1, Answer::Unknown);
  Answer& answer = list.answers[query];
  if (answer == Answer::Unknown) answer = isA(list.members.front()) ? Answer::Yes : Answer::No;
  return answer == Answer::Yes;
}

void World::CollectOfType(const std::type_info& type, bool (*isA)(Component*), bool includeInactive,
                          std::vector<Component*>& out) const {
  const size_t query = QueryNumber(type);
  for (const TypeList& list : _typeLists) {
    if (list.members.empty() || !ListHolds(list, query, isA)) continue;
    for (Component* c : list.members) {
      const GameObject& go = c->gameObject();
      if (!includeInactive && !go._activeInHierarchy) continue;
      // A walk of the hierarchy skips an object on its way out and everything below it, and sees
      // only the loaded scenes (and the kept objects).
      const Transform* t = go._transform;
      bool leaving = false;
      for (; t; t = t->_parent) {
        if (t->gameObject()._destroyQueued) {
          leaving = true;
          break;
        }
        if (!t->_parent) break;
      }
      if (leaving || !t) continue;
      const Scene* scene = t->gameObject()._scene;
      if (!scene || !scene->_loaded) continue;
      out.push_back(c);
    }
  }
}

void World::HierarchyPath(const Component& c, std::vector<uint32_t>& path) const {
  // Built leaf first, then reversed: [scene, root, child + 1, ..., 0, component]. The 0 ends an
  // object's own part, so an object's components sort before those of its children (pre-order).
  path.clear();
  const auto& components = c.gameObject()._components;
  path.push_back(static_cast<uint32_t>(std::find(components.begin(), components.end(), &c) - components.begin()));
  path.push_back(0);
  const Transform* t = c.gameObject()._transform;
  for (; t->_parent; t = t->_parent) {
    const auto& siblings = t->_parent->_children;
    path.push_back(1 + static_cast<uint32_t>(std::find(siblings.begin(), siblings.end(), t) - siblings.begin()));
  }
  const GameObject& root = t->gameObject();
  const Scene* scene = root._scene;
  path.push_back(static_cast<uint32_t>(std::find(scene->_roots.begin(), scene->_roots.end(), &root) - scene->_roots.begin()));
  // Loaded scenes in load order, the kept objects after them.
  const auto order = std::find(_loadOrder.begin(), _loadOrder.end(), scene);
  path.push_back(scene == _keptScene ? static_cast<uint32_t>(_loadOrder.size()) : static_cast<uint32_t>(order - _loadOrder.begin()));
  std::reverse(path.begin(), path.end());
}

void World::SortByHierarchy(std::vector<Component*>& list) const {
  if (list.size() < 2) return;
  // The keys' paths keep their room from one look-up to the next (the sort only moves them).
  std::vector<std::pair<std::vector<uint32_t>, Component*>>& keyed = _sortKeys;
  if (keyed.size() < list.size()) {
    const size_t had = keyed.size();
    keyed.resize(list.size());
    for (size_t i = had; i < keyed.size(); ++i) keyed[i].first.reserve(HierarchyPathRoom);
  }
  for (size_t i = 0; i < list.size(); ++i) {
    HierarchyPath(*list[i], keyed[i].first);
    keyed[i].second = list[i];
  }
  std::sort(keyed.begin(), keyed.begin() + static_cast<std::ptrdiff_t>(list.size()),
            [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < list.size(); ++i) list[i] = keyed[i].second;
}

Component* World::FirstInHierarchy(const std::vector<Component*>& list) const {
  if (list.empty()) return nullptr;
  if (list.size() == 1) return list.front();
  Component* best = list.front();
  std::vector<uint32_t>& bestPath = _bestPath;
  std::vector<uint32_t>& path = _path;
  HierarchyPath(*best, bestPath);
  for (size_t i = 1; i < list.size(); ++i) {
    HierarchyPath(*list[i], path);
    if (path < bestPath) {
      bestPath.swap(path);
      best = list[i];
    }
  }
  return best;
}

// Returns the first active match in hierarchy order, or null.
GameObject* World::FindGameObject(std::string_view name) const {
  GameObject* found = nullptr;
  VisitObjects(false, [&](GameObject& go) {
    if (go.name() == name) found = &go;
    return found == nullptr;
  });
  return found;
}

// ---- scenes ----

int World::RegisterScene(std::string name, SceneBuilder builder) {
  _sceneDefs.push_back({std::move(name), std::move(builder)});
  return static_cast<int>(_sceneDefs.size()) - 1;
}

const std::string* World::SceneNameByBuildIndex(int index) const {
  if (index < 0 || index >= static_cast<int>(_sceneDefs.size())) return nullptr;
  return &_sceneDefs[index].name;
}

std::shared_ptr<SceneOperation> World::LoadScene(std::string_view name, LoadSceneMode mode) {
  for (size_t i = 0; i < _sceneDefs.size(); ++i) {
    // If two scenes share a name, the one registered first is loaded.
    if (_sceneDefs[i].name == name) return LoadScene(static_cast<int>(i), mode);
  }
  _log.Error("Scene '" + std::string(name) + "' couldn't be loaded because it has not been registered");
  auto op = std::make_shared<SceneOperation>();
  // A refused request returns a finished operation without a scene, so code that waits for it does
  // not wait forever.
  op->isDone = true;
  return op;
}

std::shared_ptr<SceneOperation> World::LoadScene(int buildIndex, LoadSceneMode mode) {
  auto op = std::make_shared<SceneOperation>();
  if (!SceneNameByBuildIndex(buildIndex)) {
    _log.Error("Scene with build index " + std::to_string(buildIndex) + " couldn't be loaded because it has not been registered");
    op->isDone = true;
    return op;
  }
  // Just queued here; the next ApplySceneOps does the work and marks the operation done.
  _pendingSceneOps.push_back({op, buildIndex, mode, nullptr});
  return op;
}

std::shared_ptr<SceneOperation> World::UnloadScene(Scene* scene) {
  auto op = std::make_shared<SceneOperation>();
  op->scene = scene;
  if (!scene || !scene->_loaded || scene == _keptScene) {
    _log.Error("UnloadScene: the scene is not loaded or cannot be unloaded");
    op->isDone = true;
    return op;
  }
  // The scene pointer marks this entry as an unload; index and mode are not read for it.
  _pendingSceneOps.push_back({op, -1, LoadSceneMode::Single, scene});
  return op;
}

// Takes effect at once, unlike a load, and becomes the active scene if there is none.
Scene& World::CreateScene(std::string name) {
  auto scene = std::make_unique<Scene>();
  scene->_name = std::move(name);
  scene->_handle = _nextSceneHandle++;
  scene->_loaded = true;
  Scene& ref = *scene;
  _scenes.push_back(std::move(scene));
  _loadOrder.push_back(&ref);
  if (!_activeScene) _activeScene = &ref;
  return ref;
}

bool World::SetActiveScene(Scene* scene) {
  if (!scene || !scene->_loaded || scene == _keptScene) return false;
  _activeScene = scene;
  return true;
}

// Returns a copy, so callers can unload scenes while they go through it.
std::vector<Scene*> World::LoadedScenes() const { return _loadOrder; }

void World::UnloadSceneNow(Scene& scene) {
  // Take the roots out first, so each destruction does not search the whole list again; objects
  // that destroyed moments create in this scene are picked up by the next round.
  Scratch<GameObject*> roots(_objectScratch);
  while (!scene._roots.empty()) {
    roots.list.swap(scene._roots);
    for (auto it = roots.list.rbegin(); it != roots.list.rend(); ++it) {
      if (Resolve((*it)->Id()) == *it) DestroyObjectNow(**it);
    }
    roots.list.clear();
  }
  // The kept scene is emptied but stays loaded.
  if (&scene == _keptScene) return;
  scene._loaded = false;
  _loadOrder.erase(std::remove(_loadOrder.begin(), _loadOrder.end(), &scene), _loadOrder.end());
  // When the active scene goes, the one loaded longest ago takes over.
  if (_activeScene == &scene) _activeScene = _loadOrder.empty() ? nullptr : _loadOrder.front();
  if (_ending) return;
  for (size_t i = 0; i < _sceneUnloaded.size(); ++i) _sceneUnloaded[i](scene);
}

void World::LoadSceneNow(PendingSceneOp& pending) {
  if (pending.mode == LoadSceneMode::Single) {
    // Runs before the new scene exists, so a Single load leaves just the new scene and the kept
    // one.
    for (Scene* s : LoadedScenes()) UnloadSceneNow(*s);
  }
  const SceneDef& def = _sceneDefs[pending.buildIndex];
  Scene& scene = CreateScene(def.name);
  scene._buildIndex = pending.buildIndex;
  if (pending.mode == LoadSceneMode::Single) _activeScene = &scene;
  // For an additive load this is the scene active before. It is read after CreateScene, so with
  // none active it is the new scene.
  Scene* previousActive = _activeScene;
  {
    // New objects of the builder go to the scene being loaded.
    _activeScene = &scene;
    // Holds back the moments of built objects until the builder is finished, so they find the
    // whole scene in place.
    BuildScope scope(*this);
    try {
      def.builder(*this, scene);
    } catch (const std::exception& e) {
      // A failed builder does not undo the load: what it made so far stays and the scene counts as
      // loaded.
      _log.Error("Scene '" + def.name + "' failed to build: " + e.what());
    }
  }
  // Moments run at the end of the build could have unloaded the earlier scene, so its state is
  // checked before it becomes active again.
  _activeScene = previousActive && previousActive->_loaded ? previousActive : &scene;
  pending.op->scene = &scene;
  for (size_t i = 0; i < _sceneLoaded.size(); ++i) _sceneLoaded[i](scene, pending.mode);
}

void World::ApplySceneOps() {
  if (_pendingSceneOps.empty()) return;
  std::vector<PendingSceneOp> ops;
  // Operations requested by the listeners and moments below land in a fresh queue and wait for the
  // next Step.
  ops.swap(_pendingSceneOps);
  for (auto& pending : ops) {
    if (pending.unload) {
      // An earlier entry may have unloaded the scene already, for example a Single load; the
      // operation is still reported as done.
      if (pending.unload->_loaded) UnloadSceneNow(*pending.unload);
    } else {
      LoadSceneNow(pending);
    }
    pending.op->isDone = true;
    if (pending.op->completed) pending.op->completed(*pending.op);
  }
}

// ---- routines ----

RoutineHandle World::StartRoutine(Behaviour& host, Routine routine) {
  // Takes the coroutine over from the argument, so each refusal below has to destroy it.
  auto coroutine = routine.Release();
  if (!coroutine) return {};
  if (!host.gameObject().activeInHierarchy()) {
    _log.Warning("Routine couldn't be started because the game object '" + host.name() + "' is inactive");
    coroutine.destroy();
    return {};
  }
  uint64_t id = _nextRoutineId++;
  _routines.push_back({id, host.Id(), coroutine});
  // The routine runs at once up to its first wait.
  ResumeRoutine(_routines.size() - 1);
  // The routine may already have finished in that first run, and then the handle reads as not
  // running.
  return {id};
}

void World::ResumeRoutine(size_t index) {
  RoutineEntry* e = &_routines[index];
  uint64_t id = e->id;
  // Id and coroutine are copied out because the routine may start others and move the entries.
  auto coroutine = e->coroutine;
  // While this is set, StopRoutine just marks the entry and leaves the coroutine frame alone.
  e->running = true;
  coroutine.resume();
  // The vector may have grown while the routine ran: find the entry again.
  e = nullptr;
  for (auto& r : _routines) {
    if (r.id == id) e = &r;
  }
  e->running = false;
  auto& promise = coroutine.promise();
  if (promise.error) {
    // The host may have been destroyed by its own routine, so the log falls back to "?".
    Object* host = Resolve(e->host);
    try {
      std::rethrow_exception(promise.error);
    } catch (const std::exception& ex) {
      _log.Error("Exception in a routine of '" + (host ? host->name() : std::string("?")) + "': " + ex.what());
    } catch (...) {
      _log.Error("Unknown exception in a routine of '" + (host ? host->name() : std::string("?")) + "'");
    }
    e->stopped = true;
  }
  // The one place where a routine that ended or stopped itself is freed: it is suspended now, so
  // destroying it is allowed. An empty coroutine marks the entry for removal.
  if (coroutine.done() || e->stopped) {
    coroutine.destroy();
    e->coroutine = {};
    e->stopped = true;
  }
}

void World::RunRoutines(bool endOfFrame) {
  const int64_t frame = _time._frameCount;
  // Routines started during this pass are left out; StartRoutine has already run them to their
  // first wait.
  const size_t n = _routines.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineEntry& e = _routines[i];
    if (e.stopped || !e.coroutine) continue;
    // A routine ends with its host, even if nothing stopped it explicitly.
    if (!Resolve(e.host)) {
      e.coroutine.destroy();
      e.coroutine = {};
      e.stopped = true;
      continue;
    }
    auto& p = e.coroutine.promise();
    bool resume = false;
    if (endOfFrame) {
      resume = p.wait == RoutineWait::EndOfFrame && e.lastEndOfFrameResume != frame;
      // Limits an end-of-frame routine to one resume per frame, so waiting again puts it off to
      // the next.
      if (resume) e.lastEndOfFrameResume = frame;
    } else if (p.wait != RoutineWait::EndOfFrame && frame > p.suspendedFrame) {
      switch (p.wait) {
        case RoutineWait::None:
        case RoutineWait::NextFrame: resume = true; break;
        case RoutineWait::GameTime: resume = _time._time >= p.until; break;
        case RoutineWait::RealTime: resume = _time._realTime >= p.until; break;
        // A missing condition counts as met, here and for While, so the routine does not hang.
        case RoutineWait::Until: resume = !p.condition || p.condition(); break;
        case RoutineWait::While: resume = !p.condition || !p.condition(); break;
        // A finished, stopped or unknown routine counts as not running and releases the waiter.
        case RoutineWait::Routine: resume = !IsRoutineRunning(p.awaited); break;
        case RoutineWait::EndOfFrame: break;
      }
    }
    if (resume) ResumeRoutine(i);
  }
  // Close the gaps when no routine is running (a routine can stop others while it runs).
  bool anyRunning = std::any_of(_routines.begin(), _routines.end(), [](auto& r) { return r.running; });
  // ResumeRoutine searches for its entry after the coroutine returns, so entries may not move or
  // vanish while one is running.
  if (!anyRunning) {
    _routines.erase(std::remove_if(_routines.begin(), _routines.end(), [](auto& r) { return r.stopped && !r.coroutine; }),
                    _routines.end());
  }
}

void World::StopRoutine(RoutineHandle handle) {
  for (auto& r : _routines) {
    if (r.id != handle.id || r.stopped) continue;
    r.stopped = true;
    // A routine that stops itself is destroyed once it suspends (see ResumeRoutine).
    if (!r.running && r.coroutine) {
      r.coroutine.destroy();
      r.coroutine = {};
    }
  }
}

// Matches by host id. StopRoutine marks entries without removing them, so the loop can go on.
void World::StopRoutinesOf(const Behaviour& host) {
  for (auto& r : _routines) {
    if (r.host == host.Id() && !r.stopped) StopRoutine({r.id});
  }
}

bool World::IsRoutineRunning(RoutineHandle handle) const {
  for (auto& r : _routines) {
    if (r.id == handle.id) return !r.stopped;
  }
  // An entry already cleared away means the routine is over.
  return false;
}

// Stopped entries can stay in the list until RunRoutines clears them, so its size would count too
// many.
size_t World::RoutineCount() const {
  return static_cast<size_t>(std::count_if(_routines.begin(), _routines.end(), [](auto& r) { return !r.stopped; }));
}

}  // namespace Engine
