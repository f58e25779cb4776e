/*
 * Adds EventBusConfigModule, the one type registered here, to the registry passed in.
 */
#include "framework/events/event_asset_types.h"

#include "framework/events/event_bus_config_module.h"

namespace Zephlark::Orlimo {

void RegisterEventAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<EventBusConfigModule>(); }

}  // namespace Zephlark::Orlimo
