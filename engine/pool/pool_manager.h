#pragma once
// The world's object pools by template name. A pool joins when it is created and leaves when it
// is destroyed; a second pool of the same template name replaces the first in the lookup (with a
// warning: two live pools of one name are a fault of whoever built them).

#include <map>
#include <string>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/pool/object_pool.h"

namespace Engine {

class PoolManager final : public WorldService {
 public:
  explicit PoolManager(World& world) : _world(world) {}

  // A pool on a new object named "Pool <template name>" under `parent` (null: a root of the
  // active scene), preloaded before this returns.
  ObjectPool& CreatePool(PoolDef def, Transform* parent = nullptr);
  ObjectPool* Find(std::string_view templateName) const;
  // An unknown template name logs a warning and gives nullptr.
  GameObject* Spawn(std::string_view templateName, const glm::vec3& position,
                    const glm::quat& rotation = glm::quat(1, 0, 0, 0), Transform* parent = nullptr);
  // Gives the object back to the pool it came from; an object of no pool logs a warning.
  bool Return(GameObject& object);
  size_t PoolCount() const;

 private:
  friend class ObjectPool;
  void Register(ObjectPool& pool);
  void Unregister(ObjectPool& pool);

  World& _world;
  std::map<std::string, Handle<ObjectPool>, std::less<>> _pools;
};

}  // namespace Engine
