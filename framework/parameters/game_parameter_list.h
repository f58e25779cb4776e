#pragma once
// The game parameter table's content: the parameters a designer lists in a file of type
// "GameParameterList", read into the records the table is made from. Names must be unique and
// each default must read as its kind, so a bad list is refused when it is loaded, naming the entry.

#include <vector>

#include "engine/assets/asset_reader.h"
#include "framework/core/configuration_asset.h"
#include "framework/parameters/game_parameter.h"

namespace Engine {
class AssetTypeRegistry;
}

namespace Zephlark::Orlimo {

class GameParameterList : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "GameParameterList";
  static constexpr const char* MenuName = "Zeph Lark/GameParameterList";

  std::vector<GameParameter> parameters;

  void Read(Engine::AssetReader& reader) override;
};

void RegisterParameterAssetTypes(Engine::AssetTypeRegistry& types);

}  // namespace Zephlark::Orlimo
