#pragma once
// The framework keeps a little process-wide state: bus listener lists, singleton-module instances,
// the singleton bases' stored instances and the quitting flag. Each piece registers a reset here
// when it first comes into being, so a test (or a fresh run in the same process) can start from
// nothing with one call.

namespace Zephlark::Orlimo {

// Registers a function that returns one piece of static state to its initial value.
void RegisterStaticReset(void (*reset)());

// Runs every registered reset, in registration order. Call it between test cases, never while an
// event is being delivered.
void ResetStaticState();

}  // namespace Zephlark::Orlimo
