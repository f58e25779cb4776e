/*
 * Supplies the base asset's destructor and a Read that takes no fields.
 */
#include "engine/assets/asset.h"

namespace Engine {

Asset::~Asset() = default;

void Asset::Read(AssetReader&) {}

}  // namespace Engine
