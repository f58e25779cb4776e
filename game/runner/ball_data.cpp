/*
 * Loads a ball's values from an asset, after the base class has read its own.
 */
#include "game/runner/ball_data.h"

#include "engine/assets/asset_reader.h"

namespace Zephlark::Game {

void BallData::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  // Cleared first, so rereading an asset without a material leaves none behind.
  ballMaterial.reset();
  if (reader.Has("ballMaterial")) {
    reader.Record("ballMaterial", [this](Engine::AssetReader& r) {
      const glm::vec4 c = r.Color("color", glm::vec4(1.0f));
      ballMaterial = std::make_shared<Engine::Material>(r.String("name", "Ball"), Engine::Color(c.x, c.y, c.z, c.w));
    });
  }
  power = reader.Int("power", power);
  level = reader.Int("level", level);
}

}  // namespace Zephlark::Game
