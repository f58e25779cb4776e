/*
 * Finds the preference store through whichever World is current at the moment of the call, and
 * throws when there is none.
 */
#include "engine/core/world.h"
#include "framework/core/orlimo_exception.h"
#include "framework/prefs/preference_entry_base.h"

namespace Zephlark::Orlimo {

Engine::PreferenceStore& CurrentPreferenceStore() {
  Engine::World* world = Engine::World::Current();
  if (world == nullptr) {
    throw InvalidOperationError("A preference entry was used with no current World: there is no preference store to reach.");
  }
  return world->preferences();
}

}  // namespace Zephlark::Orlimo
