#pragma once
// Shows the amount of one UpgradeResource and reacts when it changes: the text follows at once,
// the icon gets a punch, and, with an earn point set, the display travels there, rests and comes
// back.

#include <string>

#include <glm/vec3.hpp>

#include "economy/upgrade_resource.h"
#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {

class ResourceUI : public Engine::Behaviour {
 public:
  // Shown instead of the amount while the resource's isInfinity is set.
  static constexpr const char* INFINITY_SYMBOL = "infinite";

  // Composite format with the amount (a float) as argument 0.
  std::string resourceFormat = "{0}";
  // Seconds the display rests at the earn point.
  float countDuration = 2.0f;
  // Seconds of each move to and from the earn point.
  float fadeInDuration = 1.0f;
  // Strength of the icon punch.
  float punchScaleDifference = 0.2f;
  Engine::Handle<UpgradeResource> resource;
  Engine::Handle<Engine::Text> resourceText;
  // Optional: where the display moves on a change.
  Engine::Handle<Engine::RectTransform> animationOnEarnPoint;
  // The icon punched on a change.
  Engine::Handle<Engine::RectTransform> resourceIcon;

  ResourceUI() { SetFrameMoments(Engine::FrameMoment::FirstFrame); }

  void OnCreated() override;
  // Remembers where the display returns to.
  void OnFirstFrame() override;
  // Reads the amount (loading a saved resource on first use), shows it, follows its changes.
  void OnEnabled() override;
  void OnDisabled() override;

  // Shows `v` (or "infinite").
  void SetValue(float v);
  // The handler added to the resource's onResourceChanged.
  void OnResourceChanged();

  float CurrentValueOnText() const { return currentValueOnText; }
  float PreviousValue() const { return previousValue; }

 private:
  Engine::Handle<Engine::RectTransform> rectTransform;
  float currentValueOnText = 0.0f;
  float previousValue = 0.0f;
  glm::vec3 initialPosition{0.0f};
  bool punchingTweenOn = false;
  int _changedCallback = 0;  // id on the resource's onResourceChanged, 0 when none
};

}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
