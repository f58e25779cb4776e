#pragma once
// Shared set-up of the ops services' tests: a fresh world and framework state per case, with the
// event bus's configuration module registered (quiet).

#include "engine/core/world.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus_config_module.h"

namespace Zephlark::Verdalis::Testing {

struct StaticStateGuard {
  StaticStateGuard() { Orlimo::ResetStaticState(); }
  ~StaticStateGuard() { Orlimo::ResetStaticState(); }
};

// Members in order of construction: the framework state is reset before the world exists and
// after it is gone.
struct OpsWorld {
  StaticStateGuard guard;
  Orlimo::EventBusConfigModule config;
  Engine::World world;

  OpsWorld() {
    config.logEmit = false;
    config.Bootstrap();
  }
};

}  // namespace Zephlark::Verdalis::Testing
