#pragma once
// Bootstraps the game's modules once per run, before the first scene loads.

namespace Zephlark::Orlimo {

class Bootstrapper {
 public:
  // ModuleRegistry::Load().Bootstrap(). A failure to load the registry propagates and no module
  // is bootstrapped.
  static void Bootstrap();
};

}  // namespace Zephlark::Orlimo
