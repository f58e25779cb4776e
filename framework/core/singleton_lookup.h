#pragma once
// The look-up shared by the scene singleton and the global singleton bases: the stored instance
// of T, or the first active T in the loaded scenes, or a new one on a new object in the active
// scene. Guarded by a re-entrant lock per T: creating a global singleton here runs its creation
// handling, which reads the instance again on the same thread while the lock is held.

#include <mutex>
#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"
#include "framework/core/application_lifetime.h"
#include "framework/core/debug_logger.h"
#include "framework/core/static_state.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo::detail {

template <class T>
struct SingletonState {
  Engine::Handle<T> instance;  // weak: reads as empty once the object is destroyed (scene unload)
  std::recursive_mutex lock;
};

template <class T>
SingletonState<T>& SingletonStateOf() {
  static SingletonState<T> state;
  static const bool registered = (RegisterStaticReset([] { SingletonStateOf<T>().instance.Reset(); }), true);
  (void)registered;
  return state;
}

// `prefix` starts every log line ("SceneSingleton<States> (base)").
template <class T>
T* LookUpSingleton(const std::string& prefix) {
  if (ApplicationLifetime::IsQuitting()) {
    DebugLogger::Warning(prefix + ": the application is quitting, so no instance of " + FormattedTypeName<T>() +
                         " is returned");
    return nullptr;
  }
  SingletonState<T>& state = SingletonStateOf<T>();
  std::lock_guard<std::recursive_mutex> guard(state.lock);
  if (T* stored = state.instance.Get()) return stored;

  Engine::World* world = Engine::World::Current();
  if (!world) {
    DebugLogger::Error(prefix + ": no world is running, so there is no instance of " + FormattedTypeName<T>());
    return nullptr;
  }
  std::vector<T*> found = world->FindObjectsOfType<T>();
  if (found.size() >= 2) {
    Engine::Scene* active = world->activeScene();
    DebugLogger::Error(prefix + ": " + std::to_string(found.size()) + " active instances of " + FormattedTypeName<T>() +
                       " in scene '" + (active ? active->name() : std::string("none")) +
                       "'; using the first one, on '" + found.front()->gameObject().name() + "'");
    state.instance = found.front();
  } else if (found.empty()) {
    Engine::GameObject& go = world->CreateGameObject("");
    // Adding the component runs its creation handling now (outside a build scope), which may look
    // the instance up again on this thread.
    T& created = go.template AddComponent<T>();
    state.instance = &created;
    go.SetName(FormattedTypeName<T>());
    DebugLogger::Info(prefix + ": created an instance of " + FormattedTypeName<T>() + " on a new object");
  } else {
    state.instance = found.front();
    DebugLogger::Info(prefix + ": using the existing instance on '" + found.front()->gameObject().name() + "'");
  }
  return state.instance.Get();
}

}  // namespace Zephlark::Orlimo::detail
