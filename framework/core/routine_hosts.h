#pragma once
// Starting and stopping timed routines on a chosen host: any behaviour, the global surrogate
// (the routine survives scene loads) or the scene surrogate (it ends with its scene). Part of the
// framework's Extensions.

#include "engine/core/component.h"
#include "engine/core/routine.h"

namespace Zephlark::Orlimo::Extensions {

Engine::RoutineHandle StartRoutineIn(Engine::Routine routine, Engine::Behaviour& host);
void StopRoutineIn(Engine::RoutineHandle handle, Engine::Behaviour& host);

// On GlobalBehaviourSurrogate::Instance(); a null handle when there is no instance (quitting).
Engine::RoutineHandle StartRoutineInGlobalSurrogate(Engine::Routine routine);
void StopRoutineInGlobalSurrogate(Engine::RoutineHandle handle);

// On SceneBehaviourSurrogate::Instance(); a null handle when there is no instance (quitting).
Engine::RoutineHandle StartRoutineInSceneSurrogate(Engine::Routine routine);
void StopRoutineInSceneSurrogate(Engine::RoutineHandle handle);

}  // namespace Zephlark::Orlimo::Extensions
