#include "game/doors/door_pass_feedback.h"

#include <cmath>

#include <fmt/format.h>

#include "engine/core/world.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/floating_numbers.h"
#include "game/doors/damage_door_data.h"
#include "game/doors/door.h"
#include "game/doors/door_data.h"

namespace Zephlark::Game {

float DoorPassFeedback::PassAmount(const DoorData& data, float initialValue) {
  if (dynamic_cast<const DamageDoorData*>(&data)) return std::trunc(initialValue);
  return initialValue;
}

std::string DoorPassFeedback::PassText(const DoorData& data, float initialValue) {
  const float amount = PassAmount(data, initialValue);
  // Up to two decimals, without trailing zeros: 1, 0.5, 0.25.
  std::string number = fmt::format("{:.2f}", std::fabs(amount));
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
  return fmt::format("{}{} {}", amount < 0.0f ? "-" : "+", number, data.header);
}

void DoorPassFeedback::OnCreated() {
  Door* door = GetComponent<Door>();
  if (!door) return;
  _door = Engine::Handle<Door>(door);
  const Engine::Handle<DoorPassFeedback> self(this);
  _listener = door->OnCollideWithPlayer.Add([self] {
    if (DoorPassFeedback* feedback = self.Get()) feedback->OnPassed();
  });
}

void DoorPassFeedback::OnDestroyed() {
  if (Door* door = _door.Get(); door && _listener != 0) door->OnCollideWithPlayer.Remove(_listener);
  _listener = 0;
}

void DoorPassFeedback::OnPassed() {
  const Door* door = _door.Get();
  if (!door || !door->doorData || _passed) return;
  _passed = true;
  // The colour the door is drawn in: green for a value above 0.
  const bool gain = door->GetShownValue() > 0.0f;
  _lastText = PassText(*door->doorData, door->initialValue);
  if (Engine::FloatingNumbers* template_ = popups.Get()) {
    template_->color = gain ? GainColor : LossColor;
    template_->Spawn(transform().position() + glm::vec3(0.0f, popupHeight, 0.0f), _lastText);
  }
  if (Engine::AudioSource* audio = sound.Get()) {
    audio->clip = gain ? GainClip : LossClip;
    audio->Play();
  }
}

}  // namespace Zephlark::Game
