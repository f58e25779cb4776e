#pragma once
// A game object: a name, an active flag, a layer and a tag, a transform and its components.
// The world owns it; game code keeps a Handle<GameObject>.

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/component_list.h"
#include "engine/core/transform.h"

namespace Engine {

class Scene;

class GameObject final : public Object {
 public:
  explicit GameObject(World& world, std::string name);
  ~GameObject() override;

  const std::string& name() const override { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  World& world() const { return *_world; }
  Transform& transform() const { return *_transform; }
  Scene* scene() const;

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  // Activating runs the created / enabled moments of components that have not had them;
  // deactivating disables every behaviour below, and stops their routines.
  void SetActive(bool active);

  int layer() const { return _layer; }
  // A tracked transform (Transform::SetTracksChanges) is listed as changed when its layer changes.
  void SetLayer(int layer);
  const std::string& tag() const { return *_tag; }
  void SetTag(std::string_view tag);
  bool CompareTag(std::string_view tag) const { return *_tag == tag; }

  // Adds a component; on an active object outside a build scope its created and enabled moments
  // run before this returns, otherwise when the scope closes or the object activates.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component");
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }

  template <class T>
  T* GetComponent() const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c)) return t;
    }
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (const auto& c : _components) {
      if (auto* t = dynamic_cast<T*>(c)) out.push_back(t);
    }
  }
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    GetComponents(out);
    return out;
  }
  template <class T>
  bool TryGetComponent(T*& out) const {
    out = GetComponent<T>();
    return out != nullptr;
  }
  // This object first, then its children depth first in order. Inactive objects are skipped
  // unless includeInactive (this object itself is always searched).
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  // This object, then its parents upwards.
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  // The transform first, then the components in the order they were added.
  const ComponentList& components() const { return _components; }

 private:
  friend class World;
  friend class Transform;
  void Attach(std::unique_ptr<Component> component);

  World* _world;
  std::string _name;
  const std::string* _tag;  // interned: a game has a handful of tags and tens of thousands of objects
  Transform* _transform;
  Scene* _scene = nullptr;
  ComponentList _components;  // owned, except the transform, which lives inside the object
  Transform _transformStorage;
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _building = false;  // created inside an open build scope, moments not run yet
};

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (T* t = GetComponent<T>()) return t;
  for (Transform* child : _transform->children()) {
    const GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    if (T* t = go.GetComponentInChildren<T>(includeInactive)) return t;
  }
  return nullptr;
}

template <class T>
void GameObject::GetComponentsInChildren(std::vector<T*>& out, bool includeInactive) const {
  GetComponents(out);
  for (Transform* child : _transform->children()) {
    const GameObject& go = child->gameObject();
    if (!includeInactive && !go.activeInHierarchy()) continue;
    go.GetComponentsInChildren(out, includeInactive);
  }
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = _transform; t; t = t->parent()) {
    const GameObject& go = t->gameObject();
    if (!includeInactive && !go.activeInHierarchy() && &go != this) continue;
    if (T* c = go.GetComponent<T>()) return c;
  }
  return nullptr;
}

inline Transform& Component::transform() const { return _gameObject->transform(); }
inline const std::string& Component::name() const { return _gameObject->name(); }
inline World& Component::world() const { return _gameObject->world(); }
template <class T>
T* Component::GetComponent() const { return _gameObject->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent(bool includeInactive) const {
  return _gameObject->GetComponentInParent<T>(includeInactive);
}

// Whether the object goes at the end of this frame, with itself or an object above it.
bool IsDestroyQueuedInHierarchy(const GameObject& go);

}  // namespace Engine
