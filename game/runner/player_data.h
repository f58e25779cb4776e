#pragma once
// The shooter's tuning values (maximums, multipliers and additions of distance, fire rate and
// damage, the spread of multiple shots, money) and the animator hashes it uses. Designers create it
// as "ShooterData"; the shooter keeps a reference to it.

#include "engine/standins/animator.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Game {

class PlayerData : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "PlayerData";
  static constexpr const char* MenuName = "ShooterData";
  static constexpr const char* DefaultFileName = "ShooterData";
  static constexpr int MenuOrder = 1;

  // Shooting maximum values.
  float maxDistance = 25.0f;
  float maxFireRate = 17.0f;
  float maxDamage = 25.0f;
  // Shooting multiplier values.
  float distanceMultiplier = 1.0f;
  float fireRateMultiplier = 1.0f;
  float damageMultiplier = 1.0f;
  // Shooting addition values.
  float distanceAddition = 0.0f;
  float fireRateAddition = 0.0f;
  float damageAddition = 0.0f;
  // Multiple shoot degrees.
  float oddShootDegree = 4.0f;
  float evenShootDegree = 1.5f;
  // Other shooter settings: 2 … 10.
  float fireRateDiminishing = 5.0f;
  // Animation hashes.
  static constexpr int Exit = Engine::Animator::StringToHash("Exit");
  static constexpr int AnimSpeed = Engine::Animator::StringToHash("AnimSpeed");
  static constexpr int Upgrade1 = Engine::Animator::StringToHash("Upgrade");
  static constexpr int Attack = Engine::Animator::StringToHash("Attack");
  static constexpr int Start1 = Engine::Animator::StringToHash("Start");

  float moneyMultiplier = 1.0f;
  int moneyAddition = 0;

  // Every field is optional and keeps its default when absent; fireRateDiminishing must lie in
  // 2 … 10.
  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
