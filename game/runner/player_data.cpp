/*
 * Loads the shooter's tuning values from an asset, after the fields of the base configuration, and
 * checks the one value that has a range.
 */
#include "game/runner/player_data.h"

#include "engine/assets/asset_reader.h"

namespace Zephlark::Game {

void PlayerData::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  // Each read passes the field's present value as the fallback, so a missing key leaves it
  // unchanged.
  maxDistance = reader.Float("maxDistance", maxDistance);
  maxFireRate = reader.Float("maxFireRate", maxFireRate);
  maxDamage = reader.Float("maxDamage", maxDamage);
  distanceMultiplier = reader.Float("distanceMultiplier", distanceMultiplier);
  fireRateMultiplier = reader.Float("fireRateMultiplier", fireRateMultiplier);
  damageMultiplier = reader.Float("damageMultiplier", damageMultiplier);
  distanceAddition = reader.Float("distanceAddition", distanceAddition);
  fireRateAddition = reader.Float("fireRateAddition", fireRateAddition);
  damageAddition = reader.Float("damageAddition", damageAddition);
  oddShootDegree = reader.Float("oddShootDegree", oddShootDegree);
  evenShootDegree = reader.Float("evenShootDegree", evenShootDegree);
  fireRateDiminishing = reader.Float("fireRateDiminishing", fireRateDiminishing);
  // Both ends are allowed: 2 and 10 pass, 1.5 is reported. The negated form also catches NaN,
  // which fails both comparisons and would slip through a test for being below 2 or above 10.
  if (!(fireRateDiminishing >= 2.0f && fireRateDiminishing <= 10.0f)) {
    reader.Fail("fireRateDiminishing", "must lie between 2 and 10");
  }
  moneyMultiplier = reader.Float("moneyMultiplier", moneyMultiplier);
  moneyAddition = reader.Int("moneyAddition", moneyAddition);
}

}  // namespace Zephlark::Game
