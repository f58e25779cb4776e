#pragma once
// A stat upgrade over float values, with the look of its increase text and an optional generator
// that fills the stage table with two arithmetic progressions (value and price) when initialised:
//
//   "fillAuto": true, "fillStartPoint": 0, "fillEndPoint": 5, "moneyAddition": 50, "upgradeAddition": 0.5
//
// with initialValue 1 gives (1.5, 50), (2.0, 100), (2.5, 150), (3.0, 200), (3.5, 250). Generation
// runs after the upgrade was applied at start, so the stored table must already hold every stage
// a saved purchase count can reach.

#include <string>

#include "game/shooting/generic_upgrade.h"

namespace Zephlark::Game::UpgradeSystem::Core {

class FloatBasedUpgrade : public GenericUpgrade<float> {
 public:
  static constexpr const char* TypeName = "FloatBasedUpgrade";

  // Composite format of the increase text; {0} is the scaled increase.
  std::string valueFormat = "{0}";
  // Applied to the increase before formatting (100 shows a fraction as percent).
  float valueFormatMultiplier = 1.0f;
  // Generate stages when initialised.
  bool fillAuto = false;
  // First stage index to generate.
  int fillStartPoint = 0;
  // Stage count after generation.
  int fillEndPoint = 0;
  // Price step between generated stages.
  int moneyAddition = 0;
  // Value step between generated stages.
  float upgradeAddition = 0.0f;

  // With fillAuto, fillEndPoint may not lie below the authored stage count (generation would cut
  // stages that players may already own).
  void Read(Engine::AssetReader& reader) override;

  // |a - b|.
  float GetDistanceBetween(float a, float b) const override;
  // valueFormat with the scaled value as a whole number when within 0.01 of one, else with two
  // decimals: 0.5 reads "0.50", 1.0 reads "1".
  std::string FormatValue(float value) const override;
  // Generates the stages when fillAuto is set.
  void Init() override;
};

}  // namespace Zephlark::Game::UpgradeSystem::Core
