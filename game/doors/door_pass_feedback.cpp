/*
 * Turns a door's pass into a pop-up, a sound and, for money, refreshed counters. The component
 * listens to its door from creation; the first pass with door data formats the text, finds a free
 * row among the pop-ups showing and spawns there. Counter refresh is left to the next frame
 * callback through a flag. The static text helpers build on one another, so the amount shown
 * follows the same truncation as the damage upgrade.
 */
#include "game/doors/door_pass_feedback.h"

#include <cmath>

#include <fmt/format.h>

#include <algorithm>

#include <glm/trigonometric.hpp>

#include "economy/ui/resource_ui.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/floating_numbers.h"
#include "game/doors/damage_door_data.h"
#include "game/doors/door.h"
#include "game/doors/door_data.h"
#include "game/doors/money_door_data.h"

namespace Zephlark::Game {

float DoorPassFeedback::PassAmount(const DoorData& data, float initialValue) {
  // Matches the integer cast in the damage door's upgrade: 2.9 gives 2 and -1.5 gives -1.
  if (dynamic_cast<const DamageDoorData*>(&data)) return std::trunc(initialValue);
  return initialValue;
}

std::string DoorPassFeedback::NumberText(float value) {
  // Two decimals always leave a point, which stops the stripping: 10.00 becomes "10." and then
  // "10", keeping its own zero. A tiny negative such as -0.001 ends as "-0" and is turned into "0"
  // below.
  std::string number = fmt::format("{:.2f}", value);
  while (!number.empty() && number.back() == '0') number.pop_back();
  if (!number.empty() && number.back() == '.') number.pop_back();
  if (number == "-0") number = "0";
  return number;
}

std::string DoorPassFeedback::AmountText(const DoorData& data, float initialValue) {
  const float amount = PassAmount(data, initialValue);
  // Formatted without its sign so that the zero test sees the rounded text: 0.004 reads "0", not
  // "+0".
  const std::string number = NumberText(std::fabs(amount));
  if (number == "0") return number;  // a door that gives nothing says so without a sign
  return (amount < 0.0f ? "-" : "+") + number;
}

std::string DoorPassFeedback::PassText(const DoorData& data, float initialValue) {
  return fmt::format("{} {}", AmountText(data, initialValue), data.header);
}

// On a 1000 x 2000 screen, 8 characters are 5.44 letter heights wide. The height is min(100, 920 /
// 5.44) = 100, the half width 272, and x is held between 312 and 688.
DoorPopupPlacement DoorPassFeedback::PlacePopup(glm::vec2 doorOnScreen, size_t characters, int row, glm::vec2 screen) {
  DoorPopupPlacement out;
  const float margin = screen.x * ScreenMargin;
  const float widthPerHeight = std::max<float>(1.0f, static_cast<float>(characters)) * LetterWidth;
  out.letterHeight = std::min(screen.y * PopupLetterShare, (screen.x - 2.0f * margin) / widthPerHeight);
  out.halfWidth = 0.5f * widthPerHeight * out.letterHeight;
  const float x = std::clamp(doorOnScreen.x, margin + out.halfWidth, screen.x - margin - out.halfWidth);
  // Rows go down from the first, which rises from where the door stood; the stack stays between
  // the stats row at the top and the queue at the bottom.
  const float top = screen.y * 0.78f, bottom = screen.y * 0.3f;
  const float first = std::clamp(doorOnScreen.y, bottom, top);
  // The floor lies two rows under the bottom line. With bottom 600 and letters 100 high, rows 0, 1
  // and 2 starting there sit at 600, 465 and 330, and later rows stay at 330.
  const float y = std::max(bottom - out.letterHeight * RowSpacing * 2.0f,
                           first - static_cast<float>(row) * out.letterHeight * RowSpacing);
  out.centre = glm::vec2(x, y);
  return out;
}

void DoorPassFeedback::OnCreated() {
  Door* door = GetComponent<Door>();
  if (!door) return;
  _door = Engine::Handle<Door>(door);
  // The callback holds a handle instead of this, so a call after the component is gone does
  // nothing.
  const Engine::Handle<DoorPassFeedback> self(this);
  _listener = door->OnCollideWithPlayer.Add([self] {
    if (DoorPassFeedback* feedback = self.Get()) feedback->OnPassed();
  });
  // The pass's pop-up and the lists its placing reads are made with the door, so the pass itself
  // builds nothing.
  if (Engine::FloatingNumbers* template_ = popups.Get()) {
    if (Engine::FloatingNumberPopup* popup = template_->PreparePopup()) popup->gameObject().AddComponent<DoorPassPopup>();
  }
  _showing.reserve(MaxRows);
  _counters.reserve(4);
  _lastText.reserve(32);
}

DoorPassPopup& DoorPassFeedback::RowOf(Engine::FloatingNumberPopup& popup) {
  if (auto* row = popup.GetComponent<DoorPassPopup>()) return *row;
  return popup.gameObject().AddComponent<DoorPassPopup>();
}

void DoorPassFeedback::OnDestroyed() {
  // Id 0 means no listener was added; the door may also have gone first, hence the handle check.
  if (Door* door = _door.Get(); door && _listener != 0) door->OnCollideWithPlayer.Remove(_listener);
  _listener = 0;
}

void DoorPassFeedback::OnPassed() {
  const Door* door = _door.Get();
  // Once set, _passed is not cleared, so a repeated notification shows and plays nothing more.
  if (!door || !door->doorData || _passed) return;
  _passed = true;
  _moneyToShow = dynamic_cast<const MoneyDoorData*>(door->doorData) != nullptr;
  // The colour the door is drawn in: green for a value above 0.
  const bool gain = door->GetShownValue() > 0.0f;
  _lastText = PassText(*door->doorData, door->initialValue);
  if (Engine::FloatingNumbers* template_ = popups.Get()) {
    template_->color = gain ? GainColor : LossColor;
    const glm::vec3 above = transform().position() + glm::vec3(0.0f, popupHeight, 0.0f);
    // The first row no pop-up showing holds.
    world().FindObjectsOfType(_showing);
    // Bit i stands for row i. With rows 0, 1 and 3 taken the mask is binary 1011, and the search
    // below stops at row 2.
    uint64_t taken = 0;
    int beyond = 0;  // rows past the mask's reach, taken in order
    for (const DoorPassPopup* other : _showing) {
      if (other->gameObject().IsDestroyQueued() || other->row < 0) continue;
      if (other->row < 64) {
        taken |= uint64_t{1} << other->row;
      } else {
        beyond = std::max(beyond, other->row + 1);
      }
    }
    int row = 0;
    while (row < 64 && (taken & (uint64_t{1} << row)) != 0) ++row;
    // Reached only when all 64 bits are set. If rows 64 and 65 are also held, beyond is 66 and
    // that row is used.
    if (row == 64) row = std::max(64, beyond);
    Engine::Camera* camera = Engine::Camera::main(world());
    const glm::vec3 onScreen = camera ? camera->WorldToScreenPoint(above) : glm::vec3(0.0f);
    // The pixel sizing below needs a perspective camera and a point beyond its near plane;
    // otherwise the pop-up spawns over the door with the template's own size.
    if (!camera || camera->orthographic || onScreen.z <= camera->nearClipPlane) {
      RowOf(template_->Spawn(above, _lastText)).row = row;
    } else {
      // Placed on the screen, sized in pixels, and kept there while the camera runs on.
      const glm::vec2 screen(static_cast<float>(camera->pixelWidth()), static_cast<float>(camera->pixelHeight()));
      const DoorPopupPlacement place = PlacePopup(glm::vec2(onScreen), _lastText.size(), row, screen);
      // The view at depth d is 2 * d * tan(fov / 2) high. At depth 10 with 60 degrees and 1000
      // pixels, a pixel is about 0.0115 units, so a 50-pixel letter is about 0.58.
      const float worldPerPixel = 2.0f * onScreen.z * std::tan(glm::radians(camera->fieldOfView) * 0.5f) / screen.y;
      const float fontSize = template_->fontSize, rise = template_->riseDistance;
      template_->fontSize = place.letterHeight * worldPerPixel;
      template_->riseDistance = place.letterHeight * worldPerPixel * 1.2f;
      Engine::FloatingNumberPopup& popup =
          template_->Spawn(camera->ScreenToWorldPoint(glm::vec3(place.centre, onScreen.z)), _lastText);
      // The template outlives this spawn, so its size and rise go back; otherwise a later spawn at
      // the template's own size would inherit this placement's numbers.
      template_->fontSize = fontSize;
      template_->riseDistance = rise;
      popup.Follow(camera->transform());
      RowOf(popup).row = row;
    }
  }
  if (Engine::AudioSource* audio = sound.Get()) {
    audio->clip = gain ? GainClip : LossClip;
    audio->Play();
  }
}

void DoorPassFeedback::OnFrame() {
  if (!_moneyToShow) return;
  // Cleared first, so one pass refreshes the counters once.
  _moneyToShow = false;
  // Only the display follows (text and punch); the money's own change notification stays unraised.
  world().FindObjectsOfType(_counters);
  for (auto* counter : _counters) {
    const Orlimo::UpgradeSystem::UpgradeResource* shown = counter->resource.Get();
    // A counter whose text already matches is left alone and does not punch needlessly.
    if (shown && counter->CurrentValueOnText() != shown->value) counter->OnResourceChanged();
  }
}

}  // namespace Zephlark::Game
