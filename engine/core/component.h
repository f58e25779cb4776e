#pragma once
// Components live on game objects. `Behaviour` adds the enabled flag and the moments the world
// calls: created, enabled, first frame, every physics step, every frame, after every frame,
// contacts, disabled, destroyed (the frame order is written down in World::Step).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/object.h"
#include "engine/core/routine.h"

namespace Engine {

class GameObject;
class Transform;
class Collider;
struct Collision;
class Behaviour;

class Component : public Object {
 public:
  GameObject& gameObject() const { return *_gameObject; }
  Transform& transform() const;
  const std::string& name() const override;
  World& world() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

 private:
  friend class GameObject;
  friend class World;
  friend class Behaviour;
  GameObject* _gameObject = nullptr;
};

class Behaviour;
// The component as a behaviour, or nullptr (a cheap check, no dynamic_cast).
Behaviour* AsBehaviour(Component* c);

// Which per-frame calls a behaviour gets. Everything by default; engine components that have no
// per-frame work (colliders, renderers) opt out so 30,000 grid cubes cost nothing per frame. A
// behaviour without FirstFrame counts as started as soon as it is enabled.
enum class FrameMoment : uint8_t { FirstFrame = 1, PhysicsStep = 2, Frame = 4, AfterFrame = 8, All = 15, None = 0 };
constexpr FrameMoment operator|(FrameMoment a, FrameMoment b) { return FrameMoment(uint8_t(a) | uint8_t(b)); }
constexpr bool Has(FrameMoment set, FrameMoment m) { return (uint8_t(set) & uint8_t(m)) != 0; }

class Behaviour : public Component {
 public:
  Behaviour() { _isBehaviour = true; }
  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, and its game object is active in the hierarchy.
  bool isActiveAndEnabled() const;

  // Timed routines hosted by this behaviour; they end when it is destroyed or its object deactivates.
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // The moments. Defaults do nothing.
  virtual void OnCreated() {}
  virtual void OnEnabled() {}
  virtual void OnFirstFrame() {}
  virtual void OnPhysicsStep() {}
  virtual void OnFrame() {}
  virtual void OnAfterFrame() {}
  virtual void OnTriggerEntered(Collider&) {}
  virtual void OnTriggerStayed(Collider&) {}
  virtual void OnTriggerExited(Collider&) {}
  virtual void OnCollisionEntered(const Collision&) {}
  virtual void OnDisabled() {}
  virtual void OnDestroyed() {}

 protected:
  // Call in a constructor to leave per-frame lists this behaviour does not need.
  void SetFrameMoments(FrameMoment moments) { _moments = moments; }

 private:
  friend class World;
  friend class GameObject;
  friend class BehaviourList;
  int32_t _listSlot[3] = {-1, -1, -1};
  FrameMoment _moments = FrameMoment::All;
  bool _startQueued = false;
  bool _enabled = true;
  bool _created = false;    // OnCreated has run
  bool _isEnabled = false;  // OnEnabled ran and OnDisabled has not
  bool _started = false;    // OnFirstFrame has run
};

inline Behaviour* AsBehaviour(Component* c) { return c && c->_isBehaviour ? static_cast<Behaviour*>(c) : nullptr; }

}  // namespace Engine

// Component's inline members (transform(), GetComponent<T>() ...) are defined with GameObject;
// including it here means every user of a component gets their definitions. transform.h (which
// derives from Component) includes it itself once Transform is complete.
#ifndef ENGINE_CORE_TRANSFORM_H_OPENING
#include "engine/core/game_object.h"
#endif
