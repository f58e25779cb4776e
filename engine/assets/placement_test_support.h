#pragma once
// For tests of object templates read from content: an asset that holds one template placement,
// written the way a level file places its props ({"type": "PlacementProbe", "template": ...}).

#include "engine/assets/asset.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"

namespace Engine {

class PlacementProbe : public Asset {
 public:
  static constexpr const char* TypeName = "PlacementProbe";
  TemplatePlacement placement;
  void Read(AssetReader& reader) override {
    placement = TemplatePlacement::Read(reader, World::Current()->Service<TemplateRegistry>());
  }
};

}  // namespace Engine
