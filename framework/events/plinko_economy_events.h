#pragma once
// Events of the plinko bonus and of the economy. Each is an immutable record whose one
// constructor takes its fields in order; the empty ones are signals.

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

namespace Zephlark::Orlimo {

// A board ball was caught: the amount just added and where.
struct PlinkoMoneyChangedEvent {
  const float collectedMoney;
  const glm::vec3 pos;

  PlinkoMoneyChangedEvent(float collectedMoney, glm::vec3 pos) : collectedMoney(collectedMoney), pos(pos) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("collectedMoney", collectedMoney);
    visit("pos", pos);
  }
};

// The spill is over and the merge state begins.
struct MergeStateStartedEvent {};

// A dragged sack was dropped on a slot.
struct PlinkoMergeTriedEvent {
  const bool isSucceed;

  explicit PlinkoMergeTriedEvent(bool isSucceed) : isSucceed(isSucceed) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("isSucceed", isSucceed);
  }
};

// Every upgrade resource named `resourceName` earns `valueChange`.
struct ResourceChangeEvent {
  const std::string resourceName;
  const float valueChange;

  ResourceChangeEvent(std::string resourceName, float valueChange)
      : resourceName(std::move(resourceName)), valueChange(valueChange) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("resourceName", resourceName);
    visit("valueChange", valueChange);
  }
};

class ApplyUpgradeEvent {
 public:
  ApplyUpgradeEvent(int upgradeID, std::vector<float> values) : _upgradeID(upgradeID), _values(std::move(values)) {}

  int upgradeID() const { return _upgradeID; }
  const std::vector<float>& values() const { return _values; }

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("upgradeID", _upgradeID);
    visit("values", _values);
  }

 private:
  int _upgradeID;
  std::vector<float> _values;
};

class TryApplyUpgradeEvent {
 public:
  TryApplyUpgradeEvent(int upgradeID, std::vector<float> values, std::function<void()> onUpgradeSuccessful,
                       std::function<void(int)> onUpgradeFailed)
      : onUpgradeSuccessful(std::move(onUpgradeSuccessful)),
        onUpgradeFailed(std::move(onUpgradeFailed)),
        _upgradeID(upgradeID),
        _values(std::move(values)) {}

  int upgradeID() const { return _upgradeID; }
  const std::vector<float>& values() const { return _values; }

  const std::function<void()> onUpgradeSuccessful;
  const std::function<void(int)> onUpgradeFailed;

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("upgradeID", _upgradeID);
    visit("values", _values);
    visit("onUpgradeSuccessful", onUpgradeSuccessful);
    visit("onUpgradeFailed", onUpgradeFailed);
  }

 private:
  int _upgradeID;
  std::vector<float> _values;
};

class HighlightUpgradeEvent {
 public:
  HighlightUpgradeEvent(int upgradeId, int level, glm::vec4 highlightColor)
      : _upgradeId(upgradeId), _level(level), _highlightColor(highlightColor) {}

  int upgradeId() const { return _upgradeId; }
  int level() const { return _level; }
  // r, g, b, a
  const glm::vec4& highlightColor() const { return _highlightColor; }

  template <class V>
  void VisitMembers(V&& visit) const {
    visit("upgradeId", _upgradeId);
    visit("level", _level);
    visit("highlightColor", _highlightColor);
  }

 private:
  int _upgradeId;
  int _level;
  glm::vec4 _highlightColor;
};

// A rewarded ad paid for an upgrade; the description is the upgrade's name.
struct RewardedWatchedEvent {
  const std::string description;

  explicit RewardedWatchedEvent(std::string description) : description(std::move(description)) {}
  template <class V>
  void VisitMembers(V&& visit) const {
    visit("description", description);
  }
};

}  // namespace Zephlark::Orlimo
