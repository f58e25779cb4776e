#pragma once
// The base of every configuration asset of the framework (the module registry, the modules, the
// startup presets): an asset of the engine's database, read from a JSON file with a "type" field.
// Each concrete class carries the constants `TypeName` (the file's type) and `MenuName` (where
// designers create it, under "Zeph Lark/").

#include "engine/assets/asset.h"

namespace Zephlark::Orlimo {

using ConfigurationAsset = Engine::Asset;

}  // namespace Zephlark::Orlimo
