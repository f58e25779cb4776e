/*
 * Keeps one process-wide quitting flag, created on first use.
 */
#include "framework/core/application_lifetime.h"

#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {

namespace {
bool& QuittingFlag() {
  // First use registers the reset before the value becomes false; running the reset right then
  // would re-enter this initializer.
  static bool quitting = (RegisterStaticReset([] { QuittingFlag() = false; }), false);
  return quitting;
}
}  // namespace

void ApplicationLifetime::NotifyQuitting() { QuittingFlag() = true; }
bool ApplicationLifetime::IsQuitting() { return QuittingFlag(); }

}  // namespace Zephlark::Orlimo
