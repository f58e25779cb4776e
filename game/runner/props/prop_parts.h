#pragma once
// Small pieces the prop and door templates are built from: child objects with a local pose,
// plain-coloured meshes and box triggers. Call inside the template's build scope.

#include <memory>
#include <string>

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/standins/color.h"
#include "engine/standins/mesh_renderer.h"

namespace Zephlark::Game::PropParts {

// A child of `parent` (a root when null) at a local position and scale.
Engine::GameObject& Child(Engine::World& world, Engine::Transform* parent, std::string name,
                          const glm::vec3& localPosition, const glm::vec3& localScale = glm::vec3(1.0f));
// A mesh renderer with its own plain material of that colour.
Engine::MeshRenderer& Mesh(Engine::GameObject& go, Engine::MeshKind kind, const Engine::Color& color);
// A box trigger of that size (in the object's own space) around `center`.
Engine::BoxCollider& Trigger(Engine::GameObject& go, const glm::vec3& size, const glm::vec3& center = glm::vec3(0.0f));

}  // namespace Zephlark::Game::PropParts
