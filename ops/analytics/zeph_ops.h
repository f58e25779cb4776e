#pragma once
// The root of the ops services' objects (the ads facade, the analytics overlay): it keeps its
// object, and so everything under it, across scene loads.

#include "engine/core/component.h"

namespace Zephlark::Verdalis {

class ZephOps : public Engine::Behaviour {
 public:
  ZephOps() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnCreated() override;
};

}  // namespace Zephlark::Verdalis
