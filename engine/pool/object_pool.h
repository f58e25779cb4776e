#pragma once
// A pool of instances of one object template (the grid's cubes of one depth colour).
//
// The template is a factory that builds one instance under a given parent; content templates plug
// in through it. Preload builds `preloadCount` inactive instances under the pool's own transform;
// the pool never holds more than `capacity`. Spawn places an instance (world position and
// rotation, under the given parent; null: a root) and activates it after placing, so its enabled
// moments see the new pose. Return deactivates it and keeps it where it is: no re-parenting, so a
// return costs no hierarchy work, and the next Spawn re-parents only when the parent differs.
//
// Recycling: when every one of the `capacity` instances is live, Spawn takes the oldest live one
// (by the time of its spawn), returns it (its behaviours are disabled) and spawns it again (they
// are enabled), so it vanishes from where it was. With recycleInPlace the oldest stays active and is
// only placed anew (no disabled and enabled moments, no deactivation walk): for instances whose
// behaviours do not care, such as the grid's cubes. With recycleOldest off, Spawn at capacity logs
// a warning and gives nullptr.
//
// Returning an object that is not one of this pool's instances, or one already returned, logs a
// warning and changes nothing. An instance destroyed by anyone else (with its parent, by a scene
// unload) is dropped from the pool when the pool next meets it, and its place may be built anew.
// Once preloaded, Spawn and Return allocate nothing of their own while instances are at hand
// (building a new instance below capacity does).

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"

namespace Engine {

// Builds one instance of a template under `parent` (the pool's transform when preloading).
using PoolTemplateFactory = std::function<GameObject&(World& world, Transform* parent)>;

struct PoolDef {
  std::string templateName;
  PoolTemplateFactory factory;
  int preloadCount = 0;
  int capacity = 0;  // below preloadCount (or 0): preloadCount, at least 1
  bool recycleOldest = true;
  bool recycleInPlace = false;  // see above
};

class ObjectPool final : public Behaviour {
 public:
  // Throws std::invalid_argument without a factory or a template name.
  explicit ObjectPool(PoolDef def);

  const std::string& templateName() const { return _def.templateName; }
  int preloadCount() const { return _def.preloadCount; }
  int capacity() const { return _def.capacity; }
  bool recycleOldest() const { return _def.recycleOldest; }

  // Builds the preloaded instances (once; runs by itself when the pool is created, or on the
  // first Spawn if that comes first).
  void Preload();
  bool isPreloaded() const { return _preloaded; }

  GameObject* Spawn(const glm::vec3& position, const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
  // Returns false (with a warning) when the object is not a live instance of this pool.
  bool Return(GameObject& object);
  // Returns every live instance, oldest first, wherever it stands (for a new level that takes the
  // pool over); allocates nothing.
  void ReturnAll();

  bool Owns(const GameObject& object) const;
  bool IsLive(const GameObject& object) const;
  // Instances that still exist: all, live, and waiting in the pool.
  int CountAll() const;
  int CountLive() const;
  int CountInactive() const { return CountAll() - CountLive(); }
  // How many spawns took a live instance back.
  int64_t recycledCount() const { return _recycled; }

  void OnCreated() override;
  void OnDestroyed() override;

 private:
  struct Entry {
    Handle<GameObject> object;
    int prev = -1;  // the live list, oldest first
    int next = -1;
    bool used = false;
    bool live = false;
  };
  static uint64_t Key(ObjectId id) { return (uint64_t(id.index) << 32) | id.generation; }

  int Build(Transform* parent);
  int TakeInactive();
  int TakeOldestLive();
  void Release(int entry);
  void LinkLive(int entry);
  void UnlinkLive(int entry);

  PoolDef _def;
  std::vector<Entry> _entries;           // capacity slots, fixed once preloaded
  std::vector<int> _freeSlots;           // slots with no instance
  std::vector<int> _inactive;            // slots whose instance waits in the pool, newest last
  std::unordered_map<uint64_t, int> _slotOf;  // instance id -> slot
  int _liveHead = -1;
  int _liveTail = -1;
  int64_t _recycled = 0;
  bool _preloaded = false;
  bool _registered = false;
  bool _adjustedCapacity = false;
};

}  // namespace Engine
