#pragma once
// Events of the runner, the grid, the doors and the gates. Each is an immutable record whose one
// constructor takes its fields in order; the empty ones are signals. Game components are carried
// as handles of their game types.

#include <string>

#include <glm/vec2.hpp>

#include "engine/core/handle.h"

namespace Zephlark::Game {
class FillingCollectible;
}

namespace Zephlark::Orlimo {

// The character entered a door lane: steering is clamped between these world x positions.
struct LimitPlatformEvent {
  const glm::vec2 limits;  // x: the left limit, y: the right limit

  explicit LimitPlatformEvent(glm::vec2 limits) : limits(limits) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("limits", limits);
  }
};

// The character left the door lane: the normal steering limits return.
struct UnLimitPlatformEvent {};

struct CollectibleCollectedEvent {
  const std::string collectibleName;

  explicit CollectibleCollectedEvent(std::string collectibleName) : collectibleName(std::move(collectibleName)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("collectibleName", collectibleName);
  }
};

struct UpgradeCommandEvent {
  const std::string upgradeName;
  const float value;

  UpgradeCommandEvent(std::string upgradeName, float value) : upgradeName(std::move(upgradeName)), value(value) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("upgradeName", upgradeName);
    visit("value", value);
  }
};

// A filling collectible touched a filling gate.
struct FillingCollectibleAddedToGateEvent {
  const float fillValue;

  explicit FillingCollectibleAddedToGateEvent(float fillValue) : fillValue(fillValue) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("fillValue", fillValue);
  }
};

struct FillingCollectibleCollectedEvent {
  const Engine::Handle<Game::FillingCollectible> fillingCollectible;

  explicit FillingCollectibleCollectedEvent(Engine::Handle<Game::FillingCollectible> fillingCollectible)
      : fillingCollectible(fillingCollectible) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("fillingCollectible", fillingCollectible);
  }
};

struct UpdateStatsEvent {
  const float finalCoolDown;
  const int finalDamage;
  const float finalDistance;

  UpdateStatsEvent(float finalCoolDown, int finalDamage, float finalDistance)
      : finalCoolDown(finalCoolDown), finalDamage(finalDamage), finalDistance(finalDistance) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("finalCoolDown", finalCoolDown);
    visit("finalDamage", finalDamage);
    visit("finalDistance", finalDistance);
  }
};

struct AddMoneyEvent {
  const int add;

  explicit AddMoneyEvent(int add) : add(add) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("add", add);
  }
};

}  // namespace Zephlark::Orlimo
