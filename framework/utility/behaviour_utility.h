#pragma once
// Finding a game component from a physics contact: the thing hit is usually the body, not the
// collider's own object (a ball's collider can sit on a child of its rigid body).

#include "engine/core/game_object.h"
#include "engine/physics/collider.h"
#include "engine/physics/raycast_hit.h"
#include "engine/physics/rigidbody.h"

namespace Zephlark::Orlimo::BehaviourUtility {

// A T on the object of the collider's attached rigid body when there is one, else on the
// collider's own object. False (and t = nullptr) when neither has one.
template <class T>
bool GenericTryGetFromCollider(const Engine::Collider& collider, T*& t) {
  if (Engine::Rigidbody* body = collider.attachedRigidbody()) {
    t = body->gameObject().template GetComponent<T>();
  } else {
    t = collider.gameObject().template GetComponent<T>();
  }
  return t != nullptr;
}

}  // namespace Zephlark::Orlimo::BehaviourUtility

namespace Zephlark::Orlimo::SceneQueries::Detail {
// A ray-cast hit gives the T on the object of the hit's transform (the body's, or the collider's).
template <class T>
T* ComponentOf(const Engine::RaycastHit& hit) {
  Engine::Transform* t = hit.transform.Get();
  return t ? t->gameObject().template GetComponent<T>() : nullptr;
}
}  // namespace Zephlark::Orlimo::SceneQueries::Detail
