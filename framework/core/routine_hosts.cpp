/*
 * Forwards starting and stopping of routines to a host behaviour, with the global and scene
 * variants looking their host up first.
 */
#include "framework/core/routine_hosts.h"

#include "framework/core/global_behaviour_surrogate.h"
#include "framework/core/scene_behaviour_surrogate.h"

namespace Zephlark::Orlimo::Extensions {

Engine::RoutineHandle StartRoutineIn(Engine::Routine routine, Engine::Behaviour& host) {
  return host.StartRoutine(std::move(routine));
}

void StopRoutineIn(Engine::RoutineHandle handle, Engine::Behaviour& host) { host.StopRoutine(handle); }

Engine::RoutineHandle StartRoutineInGlobalSurrogate(Engine::Routine routine) {
  GlobalBehaviourSurrogate* host = GlobalBehaviourSurrogate::Instance();
  // Without a host the routine is never started and is dropped when this call returns.
  return host ? StartRoutineIn(std::move(routine), *host) : Engine::RoutineHandle{};
}

void StopRoutineInGlobalSurrogate(Engine::RoutineHandle handle) {
  if (GlobalBehaviourSurrogate* host = GlobalBehaviourSurrogate::Instance()) StopRoutineIn(handle, *host);
}

Engine::RoutineHandle StartRoutineInSceneSurrogate(Engine::Routine routine) {
  SceneBehaviourSurrogate* host = SceneBehaviourSurrogate::Instance();
  return host ? StartRoutineIn(std::move(routine), *host) : Engine::RoutineHandle{};
}

// Instance() looks up the current scene's surrogate and creates one when there is none, so a stop
// after a scene change goes to the new host, not to the one that started the routine.
void StopRoutineInSceneSurrogate(Engine::RoutineHandle handle) {
  if (SceneBehaviourSurrogate* host = SceneBehaviourSurrogate::Instance()) StopRoutineIn(handle, *host);
}

}  // namespace Zephlark::Orlimo::Extensions
