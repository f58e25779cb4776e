#include "engine/core/game_object.h"

#include "engine/core/world.h"

namespace Engine {

GameObject::GameObject(World& world, std::string name) : _world(&world), _name(std::move(name)) {}

GameObject::~GameObject() = default;

Scene* GameObject::scene() const { return _scene; }

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _world->ActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
  Component& c = *component;
  c._gameObject = this;
  if (!_transform) _transform = static_cast<Transform*>(&c);
  _components.push_back(std::move(component));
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

}  // namespace Engine
