/*
 * Builds the shared material from the asset's fields, the texture offset only when present.
 */
#include "game/doors/material_asset.h"

#include "engine/assets/asset_reader.h"

namespace Zephlark::Game {

void MaterialAsset::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  const glm::vec4 color = reader.Color("baseColor");
  // Each Read makes a new material; holders of the earlier pointer keep the old one.
  _material = std::make_shared<Engine::Material>(Name(), Engine::Color(color.x, color.y, color.z, color.w));
  if (auto offset = reader.OptionalField("baseMapOffset")) {
    _material->SetTextureOffset(Engine::Material::BaseMap, offset->AsVec2());
  }
}

}  // namespace Zephlark::Game
