#pragma once
// Test helpers for the physics tests: a behaviour that writes every contact moment it receives
// into a journal, and a fixture that builds boxes and spheres with or without rigid bodies.

#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/collision.h"
#include "engine/physics/physics_world.h"
#include "engine/physics/rigidbody.h"
#include "engine/physics/sphere_collider.h"

namespace Engine::Testing {

// Notes "<its object>.<Moment>(<other collider's object>)".
class ContactRecorder : public Behaviour {
 public:
  explicit ContactRecorder(std::vector<std::string>* journal) : _journal(journal) {
    SetFrameMoments(FrameMoment::None);
  }

  void OnTriggerEntered(Collider& other) override {
    Note("TriggerEntered", other);
    if (onTriggerEntered) onTriggerEntered(other);
  }
  void OnTriggerStayed(Collider& other) override { Note("TriggerStayed", other); }
  void OnTriggerExited(Collider& other) override {
    Note("TriggerExited", other);
    if (onTriggerExited) onTriggerExited(other);
  }
  void OnCollisionEntered(const Collision& collision) override {
    Note("CollisionEntered", *collision.collider);
    collisions.push_back(collision);
    if (onCollisionEntered) onCollisionEntered(collision);
  }

  std::function<void(Collider&)> onTriggerEntered;
  std::function<void(Collider&)> onTriggerExited;
  std::function<void(const Collision&)> onCollisionEntered;
  std::vector<Collision> collisions;
  bool recordStays = true;

 private:
  void Note(const char* moment, const Collider& other) {
    if (!recordStays && std::string(moment) == "TriggerStayed") return;
    _journal->push_back(name() + "." + moment + "(" + other.name() + ")");
  }
  std::vector<std::string>* _journal;
};

enum class BodyKind { None, Kinematic, Dynamic };

class PhysicsFixture : public ::testing::Test {
 protected:
  PhysicsFixture() {
    world.SetManualFrameTime(0.02f);  // one physics step per frame
    physics().SetGravity(glm::vec3(0.0f));
  }

  PhysicsWorld& physics() { return world.Service<PhysicsWorld>(); }

  // A box with a recorder, built in one scope so its moments run with the fields set.
  GameObject& MakeBox(const std::string& name, const glm::vec3& position, const glm::vec3& size = glm::vec3(1.0f),
                      bool trigger = false, BodyKind body = BodyKind::None) {
    World::BuildScope scope(world);
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(position);
    auto& box = go.AddComponent<BoxCollider>(size);
    box.SetIsTrigger(trigger);
    AddBody(go, body);
    go.AddComponent<ContactRecorder>(&journal);
    return go;
  }
  GameObject& MakeSphere(const std::string& name, const glm::vec3& position, float radius = 0.5f, bool trigger = false,
                         BodyKind body = BodyKind::None) {
    World::BuildScope scope(world);
    GameObject& go = world.CreateGameObject(name);
    go.transform().SetPosition(position);
    auto& sphere = go.AddComponent<SphereCollider>(radius);
    sphere.SetIsTrigger(trigger);
    AddBody(go, body);
    go.AddComponent<ContactRecorder>(&journal);
    return go;
  }
  static Rigidbody* AddBody(GameObject& go, BodyKind body) {
    if (body == BodyKind::None) return nullptr;
    auto& rb = go.AddComponent<Rigidbody>();
    rb.isKinematic = body == BodyKind::Kinematic;
    return &rb;
  }
  static ContactRecorder& RecorderOf(GameObject& go) { return *go.GetComponent<ContactRecorder>(); }

  // The journal lines that are not stays.
  std::vector<std::string> Moments() const {
    std::vector<std::string> out;
    for (const auto& line : journal) {
      if (line.find("Stayed") == std::string::npos) out.push_back(line);
    }
    return out;
  }

  std::vector<std::string> journal;  // outlives the world, whose end may still report exits
  World world;
};

}  // namespace Engine::Testing
