#pragma once
// The base of a component of which one lives for the whole run (the publisher bridge). When one is
// created it is kept across scene loads; a later one of the same type destroys itself at once.
//
// A derived class puts its own creation handling in OnSingletonCreated, which runs after the
// base's and only on the instance that stays: the duplicate is already gone by then, and a
// reference returned by AddComponent for a duplicate is not valid (keep a Handle instead).

#include <mutex>
#include <string>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "framework/core/debug_logger.h"
#include "framework/core/singleton_lookup.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

template <class T>
class GlobalSingleton : public Engine::Behaviour {
 public:
  // The run's instance; nullptr once the application is quitting.
  static T* Instance() { return detail::LookUpSingleton<T>(LogPrefix()); }

  void OnCreated() final {
    detail::SingletonState<T>& state = detail::SingletonStateOf<T>();
    bool duplicate = false;
    {
      std::lock_guard<std::recursive_mutex> guard(state.lock);
      T* stored = state.instance.Get();
      if (stored && stored != this) {
        DebugLogger::Warning(LogPrefix() + ": an instance of " + FormattedTypeName<T>() + " already exists on '" +
                             stored->gameObject().name() + "'; destroying the duplicate component on '" +
                             gameObject().name() + "'");
        duplicate = true;
      } else if (T* instance = Instance()) {
        Engine::GameObject& go = instance->gameObject();
        go.world().DontDestroyOnLoad(go);
        DebugLogger::Info(LogPrefix() + ": '" + go.name() + "' is kept across scene loads");
      }
    }
    if (duplicate) {
      // Nothing of this component may be touched after this line.
      world().DestroyImmediate(this);
      return;
    }
    OnSingletonCreated();
  }

 protected:
  GlobalSingleton() = default;
  // The derived class's own creation handling.
  virtual void OnSingletonCreated() {}

 private:
  static const std::string& LogPrefix() {
    static const std::string prefix = FormattedTypeName<GlobalSingleton<T>>() + " (base)";
    return prefix;
  }
};

}  // namespace Zephlark::Orlimo
