/*
 * Loads the module registry and runs both its bootstrap passes.
 */
#include "framework/core/bootstrapper.h"

#include "framework/core/module_registry.h"

namespace Zephlark::Orlimo {

void Bootstrapper::Bootstrap() { ModuleRegistry::Load().Bootstrap(); }

}  // namespace Zephlark::Orlimo
