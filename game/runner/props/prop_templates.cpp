/*
 * Registers the track's five props as object templates, each as a pair of functions: one reads a
 * level file's fields into a tuning struct, the other builds the object from that struct. The
 * struct's own initial values serve as the fallbacks, so a field left out keeps its default. Each
 * built prop is an unscaled root on the placement point with the visible mesh as a scaled child.
 * Components that react to touch sit on the root beside the trigger, and those that scroll a
 * texture sit on the mesh beside its renderer.
 */
#include "game/runner/props/prop_templates.h"

#include "engine/standins/particle_system.h"
#include "game/runner/props/back_and_forth_movement.h"
#include "game/runner/props/collectible.h"
#include "game/runner/props/conveyor_belt.h"
#include "game/runner/props/material_offset_mover.h"
#include "game/runner/props/obstacle.h"
#include "game/runner/props/prop_parts.h"
#include "game/runner/props/treadmilll.h"
#include "game/runner/squash_and_stretch.h"

namespace Zephlark::Game {

namespace {

using Engine::AssetReader;
using Engine::GameObject;
using Engine::Transform;
using Engine::World;

Engine::Color ReadColor(AssetReader& r, const char* field, const Engine::Color& fallback) {
  const glm::vec4 c = r.Color(field, fallback.ToVec4());
  return {c.x, c.y, c.z, c.w};
}

glm::vec3 ReadSize(AssetReader& r, const char* field, const glm::vec3& fallback) {
  const glm::vec3 size = r.Vec3(field, fallback);
  // The negated test also catches NaN, for which every comparison is false. Zero is refused as
  // well: the treadmill divides its speed by size.z.
  if (!(size.x > 0.0f && size.y > 0.0f && size.z > 0.0f)) r.Fail(field, "every side must be above 0");
  return size;
}

float ReadNonNegative(AssetReader& r, const char* field, float fallback) {
  const float value = r.Float(field, fallback);
  // Zero passes, so a mover may turn round without a pause; NaN fails here as it does in ReadSize.
  if (!(value >= 0.0f)) r.Fail(field, "must be 0 or more");
  return value;
}

// A prop root with a box mesh of `size` centred at `meshCenter`; the mesh (returned through `mesh`)
// has its own material, so scrolling or recolouring it leaves other props alone.
GameObject& BoxProp(World& world, Transform* parent, const char* name, const glm::vec3& size,
                    const Engine::Color& color, const glm::vec3& meshCenter, GameObject*& mesh) {
  // The size goes on the child's scale and the root keeps scale 1. Triggers are added to the root
  // in the same units as the tuning; on a scaled root a trigger 2 wide would come out 4 wide.
  GameObject& root = world.CreateGameObject(name, parent);
  mesh = &PropParts::Child(world, &root.transform(), "Mesh", meshCenter, size);
  PropParts::Mesh(*mesh, Engine::MeshKind::Cube, color);
  return root;
}

// A flat strip lying on the track from the placement point forward.
GameObject& Strip(World& world, Transform* parent, const char* name, const glm::vec3& size, const Engine::Color& color,
                  GameObject*& mesh) {
  // With the default size of 2.5 x 0.1 x 8 the centre is (0, 0.05, 4), so the strip covers y 0 to
  // 0.1 and z 0 to 8 from the placement point.
  return BoxProp(world, parent, name, size, color, {0.0f, size.y * 0.5f, size.z * 0.5f}, mesh);
}

// A block standing on the placement point.
GameObject& Block(World& world, Transform* parent, const char* name, const glm::vec3& size, const Engine::Color& color) {
  GameObject* mesh = nullptr;
  return BoxProp(world, parent, name, size, color, {0.0f, size.y * 0.5f, 0.0f}, mesh);
}

void RegisterCollectible(Engine::TemplateRegistry& templates) {
  templates.Register<CollectibleTuning>(
      PropTemplateNames::Collectible,
      [](AssetReader& r, CollectibleTuning& t) {
        t.collectibleName = r.String("collectibleName", t.collectibleName);
        t.destroyTime = ReadNonNegative(r, "destroyTime", t.destroyTime);
        t.size = r.Float("size", t.size);
        if (!(t.size > 0.0f)) r.Fail("size", "must be above 0");
        t.color = ReadColor(r, "color", t.color);
      },
      [](World& world, Transform* parent, const CollectibleTuning& t) -> GameObject& {
        GameObject& root = world.CreateGameObject(PropTemplateNames::Collectible, parent);
        // Half the size up, so the sphere rests on the placement point: size 0.8 puts the centre
        // at 0.4 and spans 0 to 0.8.
        const glm::vec3 center(0.0f, t.size * 0.5f, 0.0f);
        PropParts::Trigger(root, glm::vec3(t.size), center);
        GameObject& mesh = PropParts::Child(world, &root.transform(), "Mesh", center, glm::vec3(t.size));
        PropParts::Mesh(mesh, Engine::MeshKind::Sphere, t.color);
        mesh.AddComponent<SquashAndStretch>();
        // A sibling of the mesh, not its child, so the burst does not depend on the model that a
        // pickup hides.
        GameObject& sparkle = PropParts::Child(world, &root.transform(), "CollectingParticle", center);
        auto& particle = sparkle.AddComponent<Engine::ParticleSystem>();
        particle.playOnAwake = false;
        // Emission plus the last spark's life take up to 0.6 + 0.5 = 1.1 seconds. A destroyTime
        // below that removes the root, and this child with it, before the burst has ended.
        particle.duration = 0.6f;
        particle.emissionCount = 16;
        // A burst of sparks in the pickup's colour.
        particle.round = true;
        particle.startColor = t.color;
        particle.startSize = 0.1f;
        particle.lifetime = 0.5f;
        particle.speed = 3.0f;

        auto& collectible = root.AddComponent<Collectible>();
        collectible.collectibleName = t.collectibleName;
        collectible.destroyTime = t.destroyTime;
        collectible.collectibleMesh = &mesh;
        collectible.collectingParticle = &particle;
        return root;
      });
}

void AddObstacle(GameObject& go, const glm::vec3& size, int hitCount) {
  // The trigger goes on the same object as the Obstacle, because the touch handler searches the
  // touched collider's object for an ICollideable and the Obstacle looks up its own collider on
  // the first frame. Its centre at half height matches the mesh made by Block.
  PropParts::Trigger(go, size, {0.0f, size.y * 0.5f, 0.0f});
  go.AddComponent<Obstacle>().hitCountToDisableCollider = hitCount;
}

// The fields of a prop that can be an obstacle: how many hits disable it, its size and colour.
template <class Tuning>
void ReadObstacleFields(AssetReader& r, Tuning& t) {
  // The current values of t are the fallbacks, so each tuning type keeps its own defaults: 2 x 1.5
  // x 0.5 for an obstacle, 1 x 1 x 1 for a mover.
  t.hitCountToDisableCollider = r.Int("hitCountToDisableCollider", t.hitCountToDisableCollider);
  t.size = ReadSize(r, "size", t.size);
  t.color = ReadColor(r, "color", t.color);
}

void RegisterObstacle(Engine::TemplateRegistry& templates) {
  templates.Register<ObstacleTuning>(
      PropTemplateNames::Obstacle,
      [](AssetReader& r, ObstacleTuning& t) { ReadObstacleFields(r, t); },
      [](World& world, Transform* parent, const ObstacleTuning& t) -> GameObject& {
        GameObject& root = Block(world, parent, PropTemplateNames::Obstacle, t.size, t.color);
        AddObstacle(root, t.size, t.hitCountToDisableCollider);
        return root;
      });
}

void RegisterTreadmill(Engine::TemplateRegistry& templates) {
  templates.Register<TreadmillTuning>(
      PropTemplateNames::Treadmill,
      [](AssetReader& r, TreadmillTuning& t) {
        // Read without a lower bound, since a negative speed is the way to make a treadmill that
        // holds the character back.
        t.treadmillSpeed = r.Float("treadmillSpeed", t.treadmillSpeed);
        t.size = ReadSize(r, "size", t.size);
      },
      [](World& world, Transform* parent, const TreadmillTuning& t) -> GameObject& {
        // A slowing treadmill (negative speed) reads red, a pushing one green.
        const Engine::Color color = t.treadmillSpeed < 0.0f ? Engine::Color(0.9f, 0.3f, 0.3f) : Engine::Color(0.3f, 0.8f, 0.45f);
        GameObject* mesh = nullptr;
        // Strip has put the renderer on the mesh by the time the offset mover is added to it,
        // which looks for that renderer when created. At speed 5 and length 8 the mover gets 0.625
        // texture units per second, one repeat in 1.6 seconds, the time the push takes to cover 8
        // units.
        GameObject& root = Strip(world, parent, PropTemplateNames::Treadmill, t.size, color, mesh);
        // The trigger is taller than the strip so the character's collider meets it.
        PropParts::Trigger(root, {t.size.x, 2.0f, t.size.z}, {0.0f, 1.0f, t.size.z * 0.5f});
        root.AddComponent<Treadmilll>().treadmillSpeed = t.treadmillSpeed;
        // The texture runs one strip length per (length / speed) seconds, in step with the push.
        mesh->AddComponent<MaterialOffsetMover>().offsetMoveSpeed = t.treadmillSpeed / t.size.z;
        return root;
      });
}

void RegisterConveyorBelt(Engine::TemplateRegistry& templates) {
  templates.Register<ConveyorBeltTuning>(
      PropTemplateNames::ConveyorBelt,
      [](AssetReader& r, ConveyorBeltTuning& t) {
        t.speed = r.Float("speed", t.speed);
        t.size = ReadSize(r, "size", t.size);
      },
      [](World& world, Transform* parent, const ConveyorBeltTuning& t) -> GameObject& {
        GameObject* mesh = nullptr;
        GameObject& root =
            Strip(world, parent, PropTemplateNames::ConveyorBelt, t.size, Engine::Color(0.35f, 0.37f, 0.42f), mesh);
        // Only the look of a belt: no trigger is added, so it does not carry the character. The
        // speed is in texture units and is not divided by the length, so 5 means five repeats a
        // second whatever the size.
        mesh->AddComponent<ConveyorBelt>().speed = t.speed;
        return root;
      });
}

void RegisterBackAndForthMover(Engine::TemplateRegistry& templates) {
  templates.Register<BackAndForthMoverTuning>(
      PropTemplateNames::BackAndForthMover,
      [](AssetReader& r, BackAndForthMoverTuning& t) {
        t.moveSpeed = ReadNonNegative(r, "moveSpeed", t.moveSpeed);
        // Offsets may be negative, which puts the far end to the left of or behind the start. With
        // both left at 0 the two ends coincide and the block stays in place.
        t.xOffSet = r.Float("xOffSet", t.xOffSet);
        t.zOffSet = r.Float("zOffSet", t.zOffSet);
        t.waitTime = ReadNonNegative(r, "waitTime", t.waitTime);
        t.isObstacle = r.Bool("isObstacle", t.isObstacle);
        // Read even when isObstacle is false, because size and colour still shape the block; only
        // the hit count then goes unused.
        ReadObstacleFields(r, t);
      },
      [](World& world, Transform* parent, const BackAndForthMoverTuning& t) -> GameObject& {
        GameObject& root = Block(world, parent, PropTemplateNames::BackAndForthMover, t.size, t.color);
        // Without this the block has no trigger, and the character passes through it unhindered.
        if (t.isObstacle) AddObstacle(root, t.size, t.hitCountToDisableCollider);
        // On the root, so the mesh and the trigger travel together. The ends are worked out on the
        // first frame, after the offsets below have been set.
        auto& mover = root.AddComponent<BackAndForthMovement>();
        mover.moveSpeed = t.moveSpeed;
        mover.xOffSet = t.xOffSet;
        mover.zOffSet = t.zOffSet;
        mover.waitTime = t.waitTime;
        return root;
      });
}

}  // namespace

// The calls do not depend on one another, so their order is free. A new prop needs a name of its
// own and a call here before level files can place it.
void RegisterPropTemplates(Engine::TemplateRegistry& templates) {
  RegisterCollectible(templates);
  RegisterObstacle(templates);
  RegisterTreadmill(templates);
  RegisterConveyorBelt(templates);
  RegisterBackAndForthMover(templates);
}

}  // namespace Zephlark::Game
