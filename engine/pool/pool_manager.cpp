/*
 * Maps template names to handles of pools and forwards spawns and returns to the right one. Pools
 * enter the map from their own Preload and leave it when destroyed, so the manager does not own
 * them and checks each handle before use.
 */
#include "engine/pool/pool_manager.h"

namespace Engine {

ObjectPool& PoolManager::CreatePool(PoolDef def, Transform* parent) {
  // The name is copied out first because the definition is moved into the pool below.
  std::string holderName = "Pool " + def.templateName;
  GameObject& holder = _world.CreateGameObject(std::move(holderName), parent);
  ObjectPool& pool = holder.AddComponent<ObjectPool>(std::move(def));
  pool.Preload();  // also when a build scope or an inactive parent delays its created moment
  return pool;
}

void PoolManager::Register(ObjectPool& pool) {
  auto it = _pools.find(pool.templateName());
  if (it != _pools.end()) {
    if (it->second.Get() == &pool) return;
    // A handle whose pool is gone is replaced without a warning.
    if (it->second.Get()) {
      _world.log().Warning("PoolManager: a second pool of '" + pool.templateName() + "' replaces the first in the lookup");
    }
    it->second = Handle<ObjectPool>(pool);
    return;
  }
  _pools.emplace(pool.templateName(), Handle<ObjectPool>(pool));
}

void PoolManager::Unregister(ObjectPool& pool) {
  auto it = _pools.find(pool.templateName());
  // The handle is compared as well as the name, so destroying a pool that was replaced does not
  // remove its successor.
  if (it != _pools.end() && it->second == Handle<ObjectPool>(pool)) _pools.erase(it);
}

ObjectPool* PoolManager::Find(std::string_view templateName) const {
  // The map's std::less<> comparator allows a search by string_view without building a
  // std::string.
  auto it = _pools.find(templateName);
  return it != _pools.end() ? it->second.Get() : nullptr;
}

GameObject* PoolManager::Spawn(std::string_view templateName, const glm::vec3& position, const glm::quat& rotation,
                               Transform* parent) {
  ObjectPool* pool = Find(templateName);
  if (!pool) {
    _world.log().Warning("PoolManager: no pool of '" + std::string(templateName) + "'; nothing was spawned");
    return nullptr;
  }
  return pool->Spawn(position, rotation, parent);
}

// Asks each pool in the lookup whether it owns the object's id. The owner then decides, so the
// result is still false for an instance already returned.
bool PoolManager::Return(GameObject& object) {
  for (const auto& [name, handle] : _pools) {
    ObjectPool* pool = handle.Get();
    if (pool && pool->Owns(object)) return pool->Return(object);
  }
  _world.log().Warning("PoolManager: '" + object.name() + "' was returned but belongs to no pool; ignored");
  return false;
}

size_t PoolManager::PoolCount() const {
  size_t n = 0;
  for (const auto& [name, handle] : _pools) n += handle.IsAlive() ? 1 : 0;
  return n;
}

}  // namespace Engine
