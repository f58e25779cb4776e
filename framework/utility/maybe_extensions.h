#pragma once
// Null-safe access to engine objects that may be gone: an accessor runs only while the object is
// live (the handle names an object that exists; one queued for destruction still exists until the
// end of the frame), otherwise the caller's default or nothing comes back. Pointers returned are
// valid within the current call only. Same namespace as extensions.h.

#include <functional>
#include <type_traits>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"

namespace Zephlark::Orlimo::Extensions {

// getter(object) while the object is live, else defaultVal. The getter may be a callable or a
// member pointer; the result is returned by value.
template <class T, class Getter, class R = std::remove_cvref_t<std::invoke_result_t<Getter&, T&>>>
R Maybe(const Engine::Handle<T>& object, Getter&& getter, std::type_identity_t<R> defaultVal = R{}) {
  T* live = object.Get();
  return live ? std::invoke(getter, *live) : std::move(defaultVal);
}

// The component's object / the object itself, or nullptr when it is not live.
inline Engine::GameObject* MaybeSceneObject(const Engine::Handle<Engine::Component>& component) {
  Engine::Component* live = component.Get();
  return live ? &live->gameObject() : nullptr;
}
inline Engine::GameObject* MaybeSceneObject(const Engine::Handle<Engine::GameObject>& object) { return object.Get(); }

// The transform, or nullptr when the component / object is not live.
inline Engine::Transform* MaybeTransform(const Engine::Handle<Engine::Component>& component) {
  Engine::Component* live = component.Get();
  return live ? &live->transform() : nullptr;
}
inline Engine::Transform* MaybeTransform(const Engine::Handle<Engine::GameObject>& object) {
  Engine::GameObject* live = object.Get();
  return live ? &live->transform() : nullptr;
}

// A component of T on the same object, or nullptr when there is none or the source is not live.
template <class T>
T* MaybeGetComponent(const Engine::Handle<Engine::Component>& component) {
  Engine::Component* live = component.Get();
  return live ? live->GetComponent<T>() : nullptr;
}
template <class T>
T* MaybeGetComponent(const Engine::Handle<Engine::GameObject>& object) {
  Engine::GameObject* live = object.Get();
  return live ? live->GetComponent<T>() : nullptr;
}

}  // namespace Zephlark::Orlimo::Extensions
