#pragma once
// The base of a component of which one lives in each loaded scene (the level's States, the plinko
// manager). Nothing happens at creation: the instance is found on first access, or created on a
// new object in the active scene when the scenes hold none. After a scene change the stored
// instance is gone and the next access looks up the new scene's.
//
//   class PlinkoManager : public SceneSingleton<PlinkoManager> { ... };
//   PlinkoManager* manager = PlinkoManager::Instance();

#include <string>

#include "engine/core/component.h"
#include "framework/core/singleton_lookup.h"
#include "framework/core/type_name.h"

namespace Zephlark::Orlimo {

template <class T>
class SceneSingleton : public Engine::Behaviour {
 public:
  // The scene's instance; nullptr once the application is quitting. Duplicates log an error and
  // the first one found is used.
  static T* Instance() { return detail::LookUpSingleton<T>(LogPrefix()); }

 protected:
  SceneSingleton() = default;

 private:
  static const std::string& LogPrefix() {
    static const std::string prefix = FormattedTypeName<SceneSingleton<T>>() + " (base)";
    return prefix;
  }
};

}  // namespace Zephlark::Orlimo
