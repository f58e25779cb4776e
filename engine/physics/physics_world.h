#pragma once
// The physics world: one Bullet world per engine World, reached with world.Service<PhysicsWorld>().
//
// Each fixed step (0.02 s, the Physics stage of the frame):
//  1. static and kinematic colliders follow their transforms; a dynamic body whose transform game
//     code moved is placed there; settings, forces and velocities set since the last step apply;
//  2. Bullet advances by exactly one fixed step;
//  3. dynamic bodies write their pose back to their transforms;
//  4. contact moments are delivered: trigger entered / stayed / exited and collision entered, to
//     every enabled behaviour on the collider's object and on its rigid body's object (if that is
//     another object), on both sides.
// Which contacts count: a trigger touching anything counts when at least one side has a rigid body
// (a kinematic one counts); two solid colliders count when at least one side is a dynamic body
// (static and kinematic colliders pass through each other). Layers must collide in the matrix;
// colliders of one rigid body never touch each other.
//
// A contact begins when the shapes touch and ends once they are apart by more than Bullet's
// contact breaking distance (about 2 % of the smaller shape), so resting contacts do not flicker.
// A collider that is disabled, deactivated or destroyed leaves every contact at once: the exits
// are delivered before that call returns, so nothing is left "inside". Objects queued for
// destruction start no new contacts and receive no moments.
//
// Moments are buffered during the step and delivered after it; a callback may destroy, disable or
// add colliders and bodies (what it removed gets no more moments from that step).
// Queries (Raycast, OverlapBox, ...) first bring the physics world up to date with the transforms,
// so they see what moved this frame. Static colliders' transforms report their moves to the world,
// so that costs next to nothing when nothing moved, however many static colliders there are.

#include <limits>
#include <memory>
#include <optional>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/physics/layer_mask.h"
#include "engine/physics/raycast_hit.h"

namespace Engine {

class Collider;
class Rigidbody;

class PhysicsWorld final : public WorldService {
 public:
  explicit PhysicsWorld(World& world);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Gravity for every body that uses it; (0, -9.81, 0) by default.
  glm::vec3 gravity() const;
  void SetGravity(const glm::vec3& gravity);
  // Whether queries with QueryTriggerInteraction::UseGlobal see triggers; true by default.
  bool queriesHitTriggers() const { return _queriesHitTriggers; }
  void SetQueriesHitTriggers(bool hit) { _queriesHitTriggers = hit; }

  // The ray casts ignore colliders that contain the ray's origin. Rays longer than MaxRayLength
  // (an infinite maxDistance) are cut there.
  static constexpr float MaxRayLength = 1.0e6f;
  static constexpr float Infinity = std::numeric_limits<float>::infinity();
  // The nearest collider the ray meets within maxDistance, if any.
  std::optional<RaycastHit> Raycast(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                                    LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // Every collider the ray meets, nearest first.
  std::vector<RaycastHit> RaycastAll(const glm::vec3& origin, const glm::vec3& direction, float maxDistance = Infinity,
                                     LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a buffer the caller keeps (cleared first): a pick every frame allocates nothing.
  size_t RaycastAllNonAlloc(const glm::vec3& origin, const glm::vec3& direction, std::vector<RaycastHit>& results,
                            float maxDistance = Infinity, LayerMask layerMask = LayerMask::DefaultRaycastLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Colliders that overlap or touch the box (centre, half extents, rotation), in registration
  // order. The pointers are valid within the calling function only.
  std::vector<Collider*> OverlapBox(const glm::vec3& center, const glm::vec3& halfExtents,
                                    const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                                    LayerMask layerMask = LayerMask::AllLayers,
                                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // The same into a buffer the caller keeps (cleared first), so a per-step test allocates nothing.
  size_t OverlapBoxNonAlloc(const glm::vec3& center, const glm::vec3& halfExtents, std::vector<Collider*>& results,
                            const glm::quat& rotation = glm::quat(1, 0, 0, 0),
                            LayerMask layerMask = LayerMask::AllLayers,
                            QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  std::vector<Collider*> OverlapSphere(const glm::vec3& center, float radius,
                                       LayerMask layerMask = LayerMask::AllLayers,
                                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  size_t OverlapSphereNonAlloc(const glm::vec3& center, float radius, std::vector<Collider*>& results,
                               LayerMask layerMask = LayerMask::AllLayers,
                               QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);
  // True when any collider overlaps the box.
  bool CheckBox(const glm::vec3& center, const glm::vec3& halfExtents,
                const glm::quat& rotation = glm::quat(1, 0, 0, 0), LayerMask layerMask = LayerMask::AllLayers,
                QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal);

  // Brings the Bullet world up to date with transforms, layers and settings; each physics step
  // does, and so does each query while autoSyncTransforms is on (the default).
  void SyncTransforms();
  // With it off, queries see the world as of the last step or SyncTransforms call (they skip even
  // following the rigid bodies' transforms).
  bool autoSyncTransforms() const { return _autoSyncTransforms; }
  void SetAutoSyncTransforms(bool on) { _autoSyncTransforms = on; }
  // One fixed step (what the Physics stage runs); exposed for tools that step physics by hand.
  void Simulate();

  static float FixedStepSeconds() { return static_cast<float>(Time::FixedStep.Seconds()); }
  // The rigid body a collider on this transform moves with: the nearest enabled one on the
  // object or a parent (what Collider::attachedRigidbody reports).
  static Rigidbody* BodyFor(const Transform& transform);

  // Counts, for tests and the debug overlay.
  size_t ColliderCount() const;
  size_t BodyCount() const;
  // Contacts that have entered and not yet exited (triggers and collisions).
  size_t ContactCount() const;

 private:
  friend class Collider;
  friend class Rigidbody;
  struct Impl;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(Rigidbody& body);
  void Unregister(Rigidbody& body);
  void ColliderChanged(Collider& collider);
  // A body was given a MovePosition / MoveRotation: the next query brings it there.
  void BodyMoveQueued();
  void SyncForQuery();
  bool UsesTriggers(QueryTriggerInteraction triggers) const;

  World& _world;
  std::unique_ptr<Impl> _impl;
  std::vector<Collider*> _checkScratch;
  bool _queriesHitTriggers = true;
  bool _autoSyncTransforms = true;
};

}  // namespace Engine
