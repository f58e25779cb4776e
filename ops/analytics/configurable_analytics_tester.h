#pragma once
// A test component for the analytics layer: a button in a developer scene calls LaunchEvent, which
// sends ConfigurableEvent with the editor-set title and the parameters under their names.

#include <string>
#include <vector>

#include "engine/core/component.h"

namespace Zephlark::Verdalis {

class ConfigurableAnalyticsTest : public Engine::Behaviour {
 public:
  std::string title;
  // One name per parameter, distinct.
  std::vector<std::string> parameterNames;
  std::vector<std::string> parameters;

  ConfigurableAnalyticsTest() { SetFrameMoments(Engine::FrameMoment::None); }

  // Emits ConfigurableEvent(title, {parameterNames[i]: parameters[i]}) with this as sender. A
  // parameter without a name is left out, and a repeated name keeps its first value; both are
  // logged as warnings.
  void LaunchEvent();
};

}  // namespace Zephlark::Verdalis
