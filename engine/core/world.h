#pragma once
// The world owns one run: scenes and their objects, the clock and time, the per-frame call lists,
// timed routines, the shared random generator, the log and the services (physics, tweens, input,
// preferences, assets...). One world is current at a time; handles resolve against it. Tests make
// a fresh world per case, so nothing survives between them.

#include <coroutine>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/core/behaviour_list.h"
#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene.h"
#include "engine/core/time.h"

namespace Engine {

// A service the world owns and ends after every object is gone (physics, tweens, input, ...).
class PreferenceStore;
class AssetDatabase;

class WorldService {
 public:
  virtual ~WorldService() = default;
};

// Points of the frame where services plug in (see World::Step for the whole order).
enum class FrameStage { Physics, Input, Tweens, Draw, Count };

class World {
 public:
  // With no clock given the world runs on a manual clock that advances one frame per Step.
  explicit World(std::unique_ptr<Clock> clock = nullptr);
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  // The current world (the most recently made one still alive), or nullptr.
  static World* Current();

  // ---- the frame ----
  // Runs one frame. With the manual clock, the frame is ManualFrameTime long.
  void Step();
  void StepFrames(int frames);
  // Steps whole frames until at least `seconds` of real time have passed.
  void StepSeconds(float seconds);
  void SetManualFrameTime(float seconds) { _manualFrame = Ticks::FromSeconds(seconds); }
  Ticks ManualFrameTicks() const { return _manualFrame; }
  bool UsesManualClock() const { return _manualClock != nullptr; }
  Time& time() { return _time; }
  const Time& time() const { return _time; }
  // Registers a callback for one stage of the frame; Physics runs once per fixed step.
  void AddStageCallback(FrameStage stage, std::function<void()> callback);

  Log& log() { return _log; }
  Random& random() { return _random; }
  // The persistent key-value store; a memory store until the app installs the file-backed one.
  PreferenceStore& preferences();
  void SetPreferences(std::unique_ptr<PreferenceStore> store);
  // The content: typed configuration assets, templates' tuning and levels under the asset folder
  // (the project's assets/ unless the app or a test installs another).
  AssetDatabase& assets();
  void SetAssets(std::unique_ptr<AssetDatabase> assets);

  // ---- objects ----
  // A new active root object in the active scene (or a child of `parent`).
  GameObject& CreateGameObject(std::string name, Transform* parent = nullptr);
  // Destroys at the end of this frame, or `delaySeconds` of game time later. A component or an object.
  void Destroy(Object* object, float delaySeconds = 0.0f);
  // Destroys now, running the disabled and destroyed moments before returning.
  void DestroyImmediate(Object* object);
  // Activates an inactive object the way a new one starts, for objects a pool gives out again:
  // inside an open build scope its moments wait for the scope to close (in hierarchy order among
  // what was built), and its behaviours' first-frame moments run again on the next frame, where
  // they join the per-frame calls, in the order a new object's would.
  void ActivateAsNew(GameObject& object);
  // Deactivates at the end of this frame, or `delaySeconds` of game time later, where a Destroy
  // with that delay would have destroyed it (and in the same order): for pooled objects that go
  // back to their pool instead of being destroyed.
  void DeactivateLater(GameObject& object, float delaySeconds);
  // Moves a root object to the scene of kept objects, which scene loads leave alone.
  void DontDestroyOnLoad(GameObject& object);
  Object* Resolve(ObjectId id) const;
  size_t ObjectCount() const { return _liveObjects; }
  // Ids of the transforms with change tracking on (Transform::SetTracksChanges) that moved, or
  // whose ancestor moved, since their world pose was last read, or whose object's layer changed:
  // each is listed once per such change, in order, and may since have been destroyed. Swapped into `out` (cleared
  // first), so the world's list starts empty again and both buffers keep their capacity. The
  // physics world is the one reader.
  void TakeChangedTransforms(std::vector<ObjectId>& out) {
    out.clear();
    out.swap(_changedTransforms);
  }
  // Grows by one for each listing above, each layer change of a tracked transform's object, and
  // each move of a transform that counts its moves (Transform::SetCountsMoves): unchanged means
  // none of them moved.
  uint64_t trackedMoveCount() const { return _trackedMoves; }

  // While a build scope is open, new objects and components wait for their created and enabled
  // moments until the outermost scope closes, so a builder can set fields first.
  class BuildScope {
   public:
    explicit BuildScope(World& world) : _world(world) { ++_world._buildDepth; }
    ~BuildScope() { _world.EndBuild(); }
    BuildScope(const BuildScope&) = delete;
    BuildScope& operator=(const BuildScope&) = delete;

   private:
    World& _world;
  };

  // ---- finding ----
  // Components of type T in the loaded scenes (kept objects last), in hierarchy order. They come
  // from the world's index of components by concrete type, so the cost follows the number of
  // matches, not the number of objects (transforms are not indexed: asking for them walks).
  template <class T>
  std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
    std::vector<T*> out;
    if constexpr (std::is_base_of_v<T, Transform>) {
      VisitObjects(includeInactive, [&](GameObject& go) { go.GetComponents(out); return true; });
    } else {
      Scratch<Component*> found(_componentScratch);
      CollectOfType(typeid(T), &IsA<T>, includeInactive, found.list);
      SortByHierarchy(found.list);
      out.reserve(found.list.size());
      for (Component* c : found.list) out.push_back(dynamic_cast<T*>(c));
    }
    return out;
  }
  // The same into `out` (cleared first): with a buffer the caller keeps, a look-up every frame
  // allocates nothing.
  template <class T>
  void FindObjectsOfType(std::vector<T*>& out, bool includeInactive = false) const {
    static_assert(!std::is_base_of_v<T, Transform>, "transforms are not indexed");
    out.clear();
    Scratch<Component*> found(_componentScratch);
    CollectOfType(typeid(T), &IsA<T>, includeInactive, found.list);
    SortByHierarchy(found.list);
    for (Component* c : found.list) out.push_back(dynamic_cast<T*>(c));
  }
  template <class T>
  T* FindObjectOfType(bool includeInactive = false) const {
    if constexpr (std::is_base_of_v<T, Transform>) {
      T* found = nullptr;
      VisitObjects(includeInactive, [&](GameObject& go) {
        found = go.GetComponent<T>();
        return found == nullptr;
      });
      return found;
    } else {
      Scratch<Component*> found(_componentScratch);
      CollectOfType(typeid(T), &IsA<T>, includeInactive, found.list);
      Component* first = FirstInHierarchy(found.list);
      return first ? dynamic_cast<T*>(first) : nullptr;
    }
  }
  // Whether any indexed component of type T passes `pred`, in no particular order and with no
  // filter of its own (inactive ones, ones on their way out and ones in unloaded scenes are asked
  // too): a quick test before a costlier look, for the cost of the matches alone.
  template <class T, class Pred>
  bool AnyOfType(Pred&& pred) const {
    static_assert(!std::is_base_of_v<T, Transform>, "transforms are not indexed");
    const size_t query = QueryNumber(typeid(T));
    for (const TypeList& list : _typeLists) {
      if (list.members.empty() || !ListHolds(list, query, &IsA<T>)) continue;
      for (Component* c : list.members) {
        if (pred(*static_cast<const T*>(c))) return true;
      }
    }
    return false;
  }
  // The first active object with that name in the loaded scenes.
  GameObject* FindGameObject(std::string_view name) const;

  // ---- scenes ----
  // Registers a scene; its build index is its position in registration order.
  int RegisterScene(std::string name, SceneBuilder builder);
  int SceneCountInBuildSettings() const { return static_cast<int>(_sceneDefs.size()); }
  const std::string* SceneNameByBuildIndex(int index) const;
  // Queues a load; it happens at the start of the next frame. An unknown scene logs an error and
  // returns an operation that is already done with no scene.
  std::shared_ptr<SceneOperation> LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> LoadScene(int buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
  std::shared_ptr<SceneOperation> UnloadScene(Scene* scene);
  // A scene to build objects in at once (tests, the app's boot); it becomes active if none is.
  Scene& CreateScene(std::string name);
  Scene* activeScene() const { return _activeScene; }
  bool SetActiveScene(Scene* scene);
  // Loaded scenes in load order (not the scene of kept objects).
  std::vector<Scene*> LoadedScenes() const;
  Scene& KeptScene() { return *_keptScene; }
  // Called after a scene finished loading / unloading.
  void AddSceneLoadedCallback(std::function<void(Scene&, LoadSceneMode)> cb) { _sceneLoaded.push_back(std::move(cb)); }
  void AddSceneUnloadedCallback(std::function<void(Scene&)> cb) { _sceneUnloaded.push_back(std::move(cb)); }

  // ---- services ----
  // A service found once is kept by a number of its type, so later look-ups skip the type map.
  template <class S>
  S& Service() {
    const size_t slot = ServiceSlot<S>();
    if (slot < _serviceCache.size() && _serviceCache[slot]) return static_cast<S&>(*_serviceCache[slot]);
    auto it = _serviceIndex.find(std::type_index(typeid(S)));
    if (it != _serviceIndex.end()) return static_cast<S&>(*CacheService(slot, it->second));
    auto owned = std::make_unique<S>(*this);
    S& ref = *owned;
    _serviceIndex.emplace(std::type_index(typeid(S)), owned.get());
    _services.push_back(std::move(owned));
    CacheService(slot, &ref);
    return ref;
  }
  template <class S>
  S* FindService() const {
    const size_t slot = ServiceSlot<S>();
    if (slot < _serviceCache.size() && _serviceCache[slot]) return static_cast<S*>(_serviceCache[slot]);
    auto it = _serviceIndex.find(std::type_index(typeid(S)));
    return it == _serviceIndex.end() ? nullptr : static_cast<S*>(CacheService(slot, it->second));
  }
  // Installs a service made elsewhere (a preference store, an asset database); replaces one of that type.
  template <class S>
  S& SetService(std::unique_ptr<S> service) {
    S& ref = *service;
    auto key = std::type_index(typeid(S));
    auto it = _serviceIndex.find(key);
    if (it != _serviceIndex.end()) {
      for (auto& s : _services) {
        if (s.get() == it->second) s = std::move(service);
      }
      it->second = &ref;
      _serviceCache.assign(_serviceCache.size(), nullptr);
    } else {
      _serviceIndex.emplace(key, &ref);
      _services.push_back(std::move(service));
    }
    return ref;
  }

  // ---- routines ----
  RoutineHandle StartRoutine(Behaviour& host, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(const Behaviour& host);
  bool IsRoutineRunning(RoutineHandle handle) const;
  size_t RoutineCount() const;

  // A readable type name for messages ("ThrowableBall").
  static std::string TypeNameOf(const std::type_info& type);

 private:
  friend class GameObject;
  friend class Transform;
  friend class Behaviour;

  // Game objects are owned by the world through their slot (deleted in DestroyObjectNow);
  // components belong to their game object.
  struct Slot {
    Object* object = nullptr;
    uint32_t generation = 0;
  };
  struct PendingDestroy {
    ObjectId id;
    Ticks due;
    bool deactivate = false;  // DeactivateLater
  };
  struct QueuedRemoval {
    ObjectId id;
    bool deactivate = false;
  };
  struct RoutineEntry {
    uint64_t id;
    ObjectId host;
    std::coroutine_handle<Routine::promise_type> coroutine;
    int64_t lastEndOfFrameResume = -1;
    bool running = false;
    bool stopped = false;
  };
  struct SceneDef {
    std::string name;
    SceneBuilder builder;
  };
  struct PendingSceneOp {
    std::shared_ptr<SceneOperation> op;
    int buildIndex = -1;  // load when >= 0
    LoadSceneMode mode = LoadSceneMode::Single;
    Scene* unload = nullptr;
  };

  ObjectId Register(Object* object);
  void Unregister(Object* object);
  void EndBuild();
  void Attached(GameObject& go, Component& component);
  void RunCreatedAndEnabled(GameObject& go);
  void EnableBehaviour(Behaviour& b);
  void JoinFrameLists(Behaviour& b);
  void DisableBehaviour(Behaviour& b);
  void BehaviourEnabledChanged(Behaviour& b);
  void ActiveChanged(GameObject& go);
  void CollectSubtree(GameObject& root, std::vector<GameObject*>& out) const;
  void DestroyObjectNow(GameObject& go);
  void DestroyComponentNow(Component& c);
  void Reparent(GameObject& go, GameObject* newParent);
  int RootSiblingIndex(const GameObject& go) const;
  void SetRootSiblingIndex(GameObject& go, int index);
  void AddRoot(Scene& scene, GameObject& go);
  void RemoveRoot(GameObject& go);
  void UnloadSceneNow(Scene& scene);
  void LoadSceneNow(PendingSceneOp& pending);
  void ApplySceneOps();
  void RunFirstFrameCalls();
  void RunRoutines(bool endOfFrame);
  void ResumeRoutine(size_t index);
  void FlushDestroyQueue();
  void RunStage(FrameStage stage);
  template <class Fn>
  void Guard(const Object& where, const char* moment, Fn&& fn);
  void VisitObjects(bool includeInactive, const std::function<bool(GameObject&)>& visit) const;

  // The index of components by concrete type, kept up to date as components are added and
  // destroyed; a query asks each list once whether its type is a T (and remembers the answer).
  template <class T>
  static bool IsA(Component* c) { return dynamic_cast<T*>(c) != nullptr; }
  enum class Answer : uint8_t { Unknown, No, Yes };
  struct TypeList {
    std::vector<Component*> members;
    // Whether its type is a query type, by query number (see _queryTypes).
    mutable std::vector<Answer> answers;
  };
  // Every type asked about so far; its position is its query number.
  mutable std::vector<const std::type_info*> _queryTypes;
  static constexpr size_t QueryTypeRoom = 256;
  // The query type's number: the first query of a type takes the next one.
  size_t QueryNumber(const std::type_info& type) const;
  // Whether a list's members are the query's type (as `isA` tells), remembered per list.
  bool ListHolds(const TypeList& list, size_t query, bool (*isA)(Component*)) const;
  void IndexComponent(Component& c);
  void UnindexComponent(Component& c);
  // Appends the indexed components that are a `type` (as `isA` tells) on objects of loaded scenes
  // that are not on their way out (and active, unless includeInactive); in no particular order.
  void CollectOfType(const std::type_info& type, bool (*isA)(Component*), bool includeInactive,
                     std::vector<Component*>& out) const;
  // Hierarchy order: scenes in load order with kept objects last, then roots, then depth first.
  void SortByHierarchy(std::vector<Component*>& list) const;
  Component* FirstInHierarchy(const std::vector<Component*>& list) const;
  void HierarchyPath(const Component& c, std::vector<uint32_t>& path) const;

  // Reusable lists for hierarchy walks, so activation, destruction and re-parenting allocate
  // nothing once warm. Taken and given back around each walk; nested walks take their own.
  template <class T>
  class ScratchPool {
   public:
    std::vector<T> Take() {
      if (_free.empty()) return {};
      std::vector<T> v = std::move(_free.back());
      _free.pop_back();
      v.clear();
      return v;
    }
    void Give(std::vector<T>&& v) { _free.push_back(std::move(v)); }
    // `count` lists with room for `room` each, ready before the first walk.
    void Prepare(size_t count, size_t room) {
      _free.reserve(_free.size() + count * 2);
      for (size_t i = 0; i < count; ++i) {
        std::vector<T> v;
        v.reserve(room);
        _free.push_back(std::move(v));
      }
    }

   private:
    std::vector<std::vector<T>> _free;
  };
  template <class T>
  struct Scratch {
    explicit Scratch(ScratchPool<T>& pool) : _pool(pool), list(pool.Take()) {}
    ~Scratch() { _pool.Give(std::move(list)); }
    Scratch(const Scratch&) = delete;
    Scratch& operator=(const Scratch&) = delete;
    ScratchPool<T>& _pool;
    std::vector<T> list;
  };
  mutable ScratchPool<ObjectId> _idScratch;
  uint64_t _trackedMoves = 0;  // see trackedMoveCount
  std::vector<ObjectId> _changedTransforms;  // see TakeChangedTransforms; Transform::MarkDirty adds
  mutable ScratchPool<GameObject*> _objectScratch;
  mutable ScratchPool<Component*> _componentScratch;
  // SortByHierarchy's keys and FirstInHierarchy's paths, kept with their room (no look-up nests).
  static constexpr size_t HierarchyPathRoom = 24;
  mutable std::vector<std::pair<std::vector<uint32_t>, Component*>> _sortKeys;
  mutable std::vector<uint32_t> _bestPath, _path;
  std::vector<TypeList> _typeLists;
  std::unordered_map<std::type_index, int32_t> _typeListOf;

  World* _previous = nullptr;
  std::unique_ptr<Clock> _clock;
  ManualClock* _manualClock = nullptr;
  Ticks _manualFrame = Ticks::FromSeconds(1.0 / 60.0);
  Ticks _lastReal{};
  Time _time;
  Log _log;
  Random _random;
  std::unique_ptr<PreferenceStore> _preferences;
  std::unique_ptr<AssetDatabase> _assets;

  // The slot table grows in fixed chunks, so growing never copies it (or doubles its memory).
  static constexpr uint32_t SlotChunkBits = 12;
  std::vector<std::unique_ptr<Slot[]>> _slotChunks;
  uint32_t _slotCount = 0;
  Slot& SlotAt(uint32_t index) const { return _slotChunks[index >> SlotChunkBits][index & ((1u << SlotChunkBits) - 1)]; }
  std::vector<uint32_t> _freeSlots;
  size_t _liveObjects = 0;

  int _buildDepth = 0;
  std::vector<ObjectId> _building;  // objects made in the open scope whose parent is not building

  BehaviourList _physicsList{0};
  BehaviourList _frameList{1};
  BehaviourList _afterFrameList{2};
  std::vector<ObjectId> _startQueue;
  size_t _startReady = 0;  // entries queued before the current frame began
  std::vector<QueuedRemoval> _destroyQueue;
  std::vector<QueuedRemoval> _destroyFlushing;
  std::vector<PendingDestroy> _delayedDestroys;
  std::vector<std::function<void()>> _stages[static_cast<int>(FrameStage::Count)];

  std::vector<RoutineEntry> _routines;
  uint64_t _nextRoutineId = 1;

  std::vector<SceneDef> _sceneDefs;
  std::vector<std::unique_ptr<Scene>> _scenes;  // every scene ever made, loaded or not
  std::vector<Scene*> _loadOrder;
  Scene* _keptScene = nullptr;
  Scene* _activeScene = nullptr;
  std::vector<PendingSceneOp> _pendingSceneOps;
  int _nextSceneHandle = 1;
  std::vector<std::function<void(Scene&, LoadSceneMode)>> _sceneLoaded;
  std::vector<std::function<void(Scene&)>> _sceneUnloaded;

  std::vector<std::unique_ptr<WorldService>> _services;
  std::unordered_map<std::type_index, WorldService*> _serviceIndex;
  // By ServiceSlot: the services of _serviceIndex found so far (null: not looked up yet).
  mutable std::vector<WorldService*> _serviceCache;
  // A number per service type, shared by every world.
  static size_t NextServiceSlot();
  template <class S>
  static size_t ServiceSlot() {
    static const size_t slot = NextServiceSlot();
    return slot;
  }
  WorldService* CacheService(size_t slot, WorldService* service) const {
    if (slot >= _serviceCache.size()) _serviceCache.resize(slot + 1, nullptr);
    _serviceCache[slot] = service;
    return service;
  }
  bool _ending = false;
};

// Shorthands for game code, on the current world.
inline void Destroy(Object* object, float delaySeconds = 0.0f) {
  if (World* w = World::Current()) w->Destroy(object, delaySeconds);
}
inline void DestroyImmediate(Object* object) {
  if (World* w = World::Current()) w->DestroyImmediate(object);
}

}  // namespace Engine
