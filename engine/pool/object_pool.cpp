/*
 * Keeps a table of slots, each with a handle to one instance, and moves slot numbers between a
 * free list, an inactive stack and a linked live list. Spawn tries a waiting instance first, then
 * a new build, and last the oldest live one; Return and ReturnAll put live slots back on the
 * stack. Preload sizes the table, so Spawn calls it before touching a slot. Destroyed instances
 * are noticed through their handles, and Release frees their slots.
 */
#include "engine/pool/object_pool.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/pool/pool_manager.h"

namespace Engine {

ObjectPool::ObjectPool(PoolDef def) : _def(std::move(def)) {
  SetFrameMoments(FrameMoment::None);
  if (!_def.factory) throw std::invalid_argument("ObjectPool '" + _def.templateName + "' needs a template factory");
  if (_def.templateName.empty()) throw std::invalid_argument("ObjectPool needs a template name");
  if (_def.preloadCount < 0) _def.preloadCount = 0;
  // A preload of 4 with capacity 2 gives 4 and sets the flag for Preload to warn about; capacity 0
  // counts as unset and is raised without a warning.
  int wanted = std::max(_def.preloadCount, 1);
  if (_def.capacity < wanted) {
    _adjustedCapacity = _def.capacity != 0;
    _def.capacity = wanted;
  }
}

void ObjectPool::OnCreated() { Preload(); }

void ObjectPool::OnDestroyed() {
  if (auto* manager = world().FindService<PoolManager>()) manager->Unregister(*this);
}

void ObjectPool::Preload() {
  if (!_registered) {
    _registered = true;
    world().Service<PoolManager>().Register(*this);
  }
  if (_preloaded) return;
  // Set before building starts, so a nested call from the factory does not build a second set. A
  // failed preload is not retried; later spawns build one instance at a time.
  _preloaded = true;
  if (_adjustedCapacity) {
    world().log().Warning("ObjectPool '" + _def.templateName + "': capacity below the preload count; it is raised to " +
                          std::to_string(_def.capacity));
  }
  const size_t capacity = static_cast<size_t>(_def.capacity);
  _entries.resize(capacity);
  _freeSlots.reserve(capacity);
  _inactive.reserve(capacity);
  _slotOf.reserve(capacity);
  // Pushed from high to low because Build pops the back: with capacity 3 the list is 2, 1, 0 and
  // slot 0 is used first.
  for (int i = _def.capacity - 1; i >= 0; --i) _freeSlots.push_back(i);
  // Built inside a build scope and deactivated before it closes, so an instance's created and
  // enabled moments wait for its first spawn.
  World::BuildScope scope(world());
  for (int i = 0; i < _def.preloadCount; ++i) {
    int slot = Build(&transform());
    if (slot < 0) break;
    _inactive.push_back(slot);
  }
}

// Gives -1 both when no slot is free and when the factory throws a std::exception. The slot is
// popped only after the factory succeeds, so a failure leaves the free list as it was.
int ObjectPool::Build(Transform* parent) {
  if (_freeSlots.empty()) return -1;
  GameObject* made = nullptr;
  try {
    World::BuildScope scope(world());
    made = &_def.factory(world(), parent);
    made->SetActive(false);
  } catch (const std::exception& e) {
    world().log().Error("ObjectPool '" + _def.templateName + "': the template factory failed: " + e.what());
    return -1;
  }
  if (made->transform().parent() != parent) made->transform().SetParent(parent, false);
  int slot = _freeSlots.back();
  _freeSlots.pop_back();
  Entry& e = _entries[slot];
  e.object = Handle<GameObject>(made);
  e.used = true;
  e.live = false;
  _slotOf[Key(made->Id())] = slot;
  return slot;
}

// The caller must first take the slot off the inactive stack or the live list, since resetting the
// entry wipes its links. The id comes from the handle because the object is already gone.
void ObjectPool::Release(int slot) {
  Entry& e = _entries[slot];
  _slotOf.erase(Key(e.object.Id()));
  e = Entry{};
  _freeSlots.push_back(slot);
}

void ObjectPool::LinkLive(int slot) {
  Entry& e = _entries[slot];
  e.live = true;
  e.prev = _liveTail;
  e.next = -1;
  if (_liveTail >= 0) _entries[_liveTail].next = slot;
  _liveTail = slot;
  if (_liveHead < 0) _liveHead = slot;
}

// With live slots 0, 1, 2, unlinking 1 sets the next of 0 to 2 and the prev of 2 to 0; a missing
// neighbour moves the head or tail instead.
void ObjectPool::UnlinkLive(int slot) {
  Entry& e = _entries[slot];
  if (e.prev >= 0) _entries[e.prev].next = e.next; else _liveHead = e.next;
  if (e.next >= 0) _entries[e.next].prev = e.prev; else _liveTail = e.prev;
  e.prev = e.next = -1;
  e.live = false;
}

int ObjectPool::TakeInactive() {
  while (!_inactive.empty()) {
    int slot = _inactive.back();
    _inactive.pop_back();
    if (_entries[slot].object.Get()) return slot;
    Release(slot);  // destroyed while waiting in the pool
  }
  return -1;
}

int ObjectPool::TakeOldestLive() {
  while (_liveHead >= 0) {
    int slot = _liveHead;
    UnlinkLive(slot);
    GameObject* go = _entries[slot].object.Get();
    if (!go) {
      // Destroyed by someone else: its place is free, so build a new instance there instead.
      Release(slot);
      return Build(&transform());
    }
    if (!_def.recycleInPlace) go->SetActive(false);
    ++_recycled;
    return slot;
  }
  return -1;
}

GameObject* ObjectPool::Spawn(const glm::vec3& position, const glm::quat& rotation, Transform* parent) {
  Preload();
  int slot = TakeInactive();
  if (slot < 0) slot = Build(&transform());
  if (slot < 0) {
    if (!_def.recycleOldest) {
      world().log().Warning("ObjectPool '" + _def.templateName + "': all " + std::to_string(_def.capacity) +
                            " instances are in use and recycling is off; nothing was spawned");
      return nullptr;
    }
    slot = TakeOldestLive();
    if (slot < 0) return nullptr;  // the factory failed; it logged why
  }
  GameObject& go = *_entries[slot].object.Get();
  Transform& t = go.transform();
  if (t.parent() != parent) t.SetParent(parent, false);
  t.SetPositionAndRotation(position, rotation);
  // Linked before activation, so code run by the enabled moment already finds the instance live.
  LinkLive(slot);
  go.SetActive(true);
  return &go;
}

bool ObjectPool::Return(GameObject& object) {
  auto it = _slotOf.find(Key(object.Id()));
  if (it == _slotOf.end()) {
    world().log().Warning("ObjectPool '" + _def.templateName + "': '" + object.name() +
                          "' was returned but is not one of its instances; ignored");
    return false;
  }
  int slot = it->second;
  if (!_entries[slot].live) {
    world().log().Warning("ObjectPool '" + _def.templateName + "': '" + object.name() + "' was returned twice; ignored");
    return false;
  }
  // Unlinked first and stacked last: a nested Return from a disabled moment is refused as a second
  // return, and a nested Spawn cannot take the instance while it is being deactivated.
  UnlinkLive(slot);
  object.SetActive(false);
  _inactive.push_back(slot);
  return true;
}

void ObjectPool::ReturnAll() {
  while (_liveHead >= 0) {
    int slot = _liveHead;
    UnlinkLive(slot);
    if (GameObject* go = _entries[slot].object.Get()) {
      go->SetActive(false);
      _inactive.push_back(slot);
    } else {
      Release(slot);  // destroyed by someone else
    }
  }
}

bool ObjectPool::Owns(const GameObject& object) const { return _slotOf.count(Key(object.Id())) > 0; }

bool ObjectPool::IsLive(const GameObject& object) const {
  auto it = _slotOf.find(Key(object.Id()));
  return it != _slotOf.end() && _entries[it->second].live;
}

int ObjectPool::CountAll() const {
  // Checks the handle too, so an instance destroyed elsewhere stops counting at once, before its
  // slot is released.
  return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.used && e.object.Get(); }));
}

int ObjectPool::CountLive() const {
  return static_cast<int>(
      std::count_if(_entries.begin(), _entries.end(), [](const Entry& e) { return e.used && e.live && e.object.Get(); }));
}

}  // namespace Engine
