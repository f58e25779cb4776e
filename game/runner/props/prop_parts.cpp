/*
 * Builds the common pieces of a prop by adding objects and components and returning references, so
 * callers can go on configuring them.
 */
#include "game/runner/props/prop_parts.h"

namespace Zephlark::Game::PropParts {

Engine::GameObject& Child(Engine::World& world, Engine::Transform* parent, std::string name,
                          const glm::vec3& localPosition, const glm::vec3& localScale) {
  Engine::GameObject& go = world.CreateGameObject(std::move(name), parent);
  go.transform().SetLocalPosition(localPosition);
  // The scale also stretches whatever is parented under this object, so keep size on leaf objects
  // such as meshes.
  go.transform().SetLocalScale(localScale);
  return go;
}

Engine::MeshRenderer& Mesh(Engine::GameObject& go, Engine::MeshKind kind, const Engine::Color& color) {
  // A new material per call, named after the object, keeps later offset or colour changes to this
  // one mesh.
  return go.AddComponent<Engine::MeshRenderer>(kind, std::make_shared<Engine::Material>(go.name(), color));
}

Engine::BoxCollider& Trigger(Engine::GameObject& go, const glm::vec3& size, const glm::vec3& center) {
  auto& box = go.AddComponent<Engine::BoxCollider>(size, center);
  box.SetIsTrigger(true);
  return box;
}

}  // namespace Zephlark::Game::PropParts
