/*
 * Follows one UpgradeResource while enabled and turns each of its notifications into new text, an
 * icon punch and an optional trip to the earn point. Enabling shows the current amount before
 * subscribing, so changes made while disabled are caught up then. Callbacks hold a handle instead
 * of a raw pointer, because the display may be gone when they run.
 */
#include "economy/ui/resource_ui.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::UpgradeSystem::UI {

void ResourceUI::OnCreated() { rectTransform = GetComponent<Engine::RectTransform>(); }

// Taken once, so a change that arrives during a trip does not alter where the display returns to.
void ResourceUI::OnFirstFrame() { initialPosition = transform().position(); }

void ResourceUI::OnEnabled() {
  UpgradeResource* shown = resource.Get();
  if (!shown) return;
  SetValue(shown->GetValue());
  Engine::Handle<ResourceUI> self(this);
  _changedCallback = shown->onResourceChanged.Add([self] {
    if (ResourceUI* ui = self.Get()) ui->OnResourceChanged();
  });
}

void ResourceUI::OnDisabled() {
  if (_changedCallback == 0) return;
  if (UpgradeResource* shown = resource.Get()) shown->onResourceChanged.Remove(_changedCallback);
  // Cleared even when the resource no longer exists, because 0 means not subscribed.
  _changedCallback = 0;
}

void ResourceUI::SetValue(float v) {
  const UpgradeResource* shown = resource.Get();
  if (Engine::Text* text = resourceText.Get()) {
    text->text = shown && shown->isInfinity ? std::string(INFINITY_SYMBOL) : Format(resourceFormat, v);
  }
  // Keeps the number even while "infinite" is shown or no text is set.
  currentValueOnText = v;
}

void ResourceUI::OnResourceChanged() {
  UpgradeResource* shown = resource.Get();
  if (!shown) return;
  const float v = shown->GetValue();
  Engine::TweenManager& tweens = world().Service<Engine::TweenManager>();
  if (Engine::RectTransform* earnPoint = animationOnEarnPoint.Get()) {
    Engine::Transform& display = transform();
    Engine::TweenOptions owned;
    owned.target = this;  // the trip ends with the display
    // With the default durations the trip takes 1 + 2 + 1 = 4 seconds; the text below changes
    // without waiting for it.
    tweens.CreateSequence(std::move(owned))
        .Append(tweens.Move(display, earnPoint->transform().position(), fadeInDuration))
        .AppendInterval(countDuration)
        .Append(tweens.Move(display, initialPosition, fadeInDuration));
  }
  SetValue(v);
  // One punch at a time: changes at 0 and 0.5 seconds give a single one-second punch, and a change
  // after it ended starts another.
  if (!punchingTweenOn) {
    if (Engine::RectTransform* icon = resourceIcon.Get()) {
      punchingTweenOn = true;
      Engine::Handle<ResourceUI> self(this);
      tweens
          .PunchScale(icon->transform(), glm::vec3(punchScaleDifference, punchScaleDifference, 0.0f), 1.0f, 1, 0.0f)
          .OnKill([self] {  // at completion, or if anything kills the punch early
            if (ResourceUI* ui = self.Get()) ui->punchingTweenOn = false;
          });
    }
  }
  previousValue = v;
}

}  // namespace Zephlark::Orlimo::UpgradeSystem::UI
