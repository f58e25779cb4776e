#include "framework/core/static_state.h"

#include <cstddef>
#include <vector>

namespace Zephlark::Orlimo {

namespace {
std::vector<void (*)()>& Resets() {
  static std::vector<void (*)()> resets;
  return resets;
}
}  // namespace

void RegisterStaticReset(void (*reset)()) { Resets().push_back(reset); }

void ResetStaticState() {
  // A reset may bring more state into being (and register it); index over the live list.
  auto& resets = Resets();
  for (std::size_t i = 0; i < resets.size(); ++i) resets[i]();
}

}  // namespace Zephlark::Orlimo
