/*
 * Loads and checks the settings of a float upgrade, words its increases, and can generate its
 * stages. Read rejects bad content at load time, while Init rewrites the stage table later and may
 * also move fillStartPoint.
 */
#include "game/shooting/float_based_upgrade.h"

#include <algorithm>
#include <cmath>

#include "framework/utility/text_format.h"
#include "framework/utility/utils.h"

namespace Zephlark::Game::UpgradeSystem::Core {

void FloatBasedUpgrade::Read(Engine::AssetReader& reader) {
  // The base goes first, because the fillEndPoint check below needs the stage count it loads.
  GenericUpgrade<float>::Read(reader);
  valueFormat = reader.String("valueFormat", "{0}");
  valueFormatMultiplier = reader.Float("valueFormatMultiplier", 1.0f);
  fillAuto = reader.Bool("fillAuto", false);
  fillStartPoint = reader.Int("fillStartPoint", 0);
  fillEndPoint = reader.Int("fillEndPoint", 0);
  moneyAddition = reader.Int("moneyAddition", 0);
  upgradeAddition = reader.Float("upgradeAddition", 0.0f);
  if (fillStartPoint < 0) reader.Fail("fillStartPoint", "must not be negative");
  if (fillEndPoint < 0) reader.Fail("fillEndPoint", "must not be negative");
  if (fillAuto && fillEndPoint < UpgradeCount()) {
    reader.Fail("fillEndPoint", "must not be below the number of stages in upgradeStage");
  }
  if (moneyAddition < 0) reader.Fail("moneyAddition", "must not be negative");
  // Fail early on a format that cannot fill the increase text.
  try {
    (void)Orlimo::Format(valueFormat, "1");
  } catch (const std::exception& e) {
    reader.Fail("valueFormat", e.what());
  }
}

float FloatBasedUpgrade::GetDistanceBetween(float a, float b) const { return std::fabs(a - b); }

std::string FloatBasedUpgrade::FormatValue(float value) const {
  return Orlimo::Format(valueFormat, Orlimo::Utils::FormatClampIntegerIfTooClose(valueFormatMultiplier * value, 0.01f));
}

void FloatBasedUpgrade::Init() {
  if (!fillAuto) return;
  const int count = UpgradeCount();
  // Moves a start past the table onto the last stage, or to 0 when the table is empty, so the seed
  // stage exists. With 3 stages a start of 7 becomes 2.
  if (fillStartPoint >= count) fillStartPoint = std::max(count - 1, 0);
  float value = initialValue;
  float price = 0.0f;
  if (fillStartPoint > 0) {
    const Stage& seed = upgradeStage[static_cast<size_t>(fillStartPoint - 1)];
    value = seed.UpgradedValue;
    price = seed.Price;
  }
  // This may reallocate the table, which is why the seed's value and price were copied out first.
  // Stages before fillStartPoint keep their contents.
  upgradeStage.resize(static_cast<size_t>(std::max(fillEndPoint, 0)));
  for (int i = fillStartPoint; i < fillEndPoint; ++i) {
    value += upgradeAddition;
    price += static_cast<float>(moneyAddition);
    upgradeStage[static_cast<size_t>(i)] = Stage(value, price);
  }
}

}  // namespace Zephlark::Game::UpgradeSystem::Core
