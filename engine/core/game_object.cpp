/*
 * Holds a game object's own state and hands whatever has wider effects to its World: activation,
 * attached components, enabled flags and routines. The active, enabled and layer setters return
 * early on an equal value, so the world hears only of real changes.
 */
#include "engine/core/game_object.h"

#include <unordered_set>

#include "engine/core/world.h"

namespace Engine {

namespace {
// Looked up before inserting: emplace would build a node (an allocation) for every known tag.
const std::string* InternTag(std::string_view tag) {
  // Set nodes keep their address through a rehash and no tag is erased, so objects can hold the
  // returned pointer.
  static std::unordered_set<std::string> tags;
  std::string key(tag);
  if (auto it = tags.find(key); it != tags.end()) return &*it;
  return &*tags.insert(std::move(key)).first;
}

const std::string* UntaggedTag() {
  static const std::string* const untagged = InternTag("Untagged");
  return untagged;
}
}  // namespace

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)), _tag(UntaggedTag()) {
  _transform = &_transformStorage;
  // The built-in transform bypasses Attach, so its owner is set here.
  _transformStorage._gameObject = this;
  _components.push_back(_transform);
}

GameObject::~GameObject() {
  for (Component* c : _components) {
    // The transform is a member of the object, not a heap allocation, so it must not be deleted.
    if (c != _transform) delete c;
  }
}

void GameObject::SetTag(std::string_view tag) { _tag = InternTag(tag); }

void GameObject::SetLayer(int layer) {
  if (layer == _layer) return;
  _layer = layer;
  if (_transform->_tracksChanges) {
    ++_world->_trackedMoves;
    _world->_changedTransforms.push_back(_transform->Id());
  }
}


Scene* GameObject::scene() const { return _scene; }

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->ActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  // Owner and list entry come before Attached, which may run OnCreated, where gameObject() and
  // GetComponent must already work.
  _components.push_back(component.release());
  _world->Attached(*this, c);
}

void Behaviour::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  world().BehaviourEnabledChanged(*this);
}

bool Behaviour::isActiveAndEnabled() const { return _enabled && gameObject().activeInHierarchy(); }

RoutineHandle Behaviour::StartRoutine(Routine routine) { return world().StartRoutine(*this, std::move(routine)); }
void Behaviour::StopRoutine(RoutineHandle handle) { world().StopRoutine(handle); }
void Behaviour::StopAllRoutines() { world().StopRoutinesOf(*this); }

bool IsDestroyQueuedInHierarchy(const GameObject& go) {
  // Starts at the object itself; a queued grandparent also gives true.
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    if (t->gameObject().IsDestroyQueued()) return true;
  }
  return false;
}

}  // namespace Engine
