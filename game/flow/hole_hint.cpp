/*
 * Works in one of two modes by the sign of _shownFor: below 0 it looks for a hole ahead of the
 * character, from 0 on it times the visible hint and then hides it.
 */
#include "game/flow/hole_hint.h"

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/events/interface_bus.h"
#include "game/doors/hole_controller.h"

namespace Zephlark::Game {

void HoleHint::OnEnabled() {
  _done = world().preferences().GetInt(SeenKey, 0) != 0;
  _shownFor = -1.0f;
  if (Engine::Text* text = hintText.Get()) text->gameObject().SetActive(false);
}

bool HoleHint::IsShown() const {
  const Engine::Text* text = hintText.Get();
  return text && text->gameObject().activeInHierarchy();
}

void HoleHint::OnFrame() {
  Engine::Text* text = hintText.Get();
  if (!text) return;
  if (_shownFor >= 0.0f) {
    _shownFor += world().time().deltaTime();
    if (_shownFor >= ShowSeconds) {
      text->gameObject().SetActive(false);
      _shownFor = -1.0f;
    }
    return;
  }
  // A few looks a second are enough.
  if (_done || --_lookCountdown > 0) return;
  // Counted down before it is tested, so a look is made every tenth frame.
  _lookCountdown = 10;
  const Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
  if (!character) return;
  const float z = character->position().z;
  const HoleRegistry* holes = world().FindService<HoleRegistry>();
  if (!holes) return;
  // The holes that take balls, in no particular order: any one ahead shows the hint.
  for (const HoleController* hole : holes->holes()) {
    // With the character at z 100 a hole at 115 counts; one at 122, or behind the character, does
    // not.
    const float ahead = hole->transform().position().z - z;
    if (ahead > 0.0f && ahead < AheadDistance) {
      _done = true;
      // Recorded as the hint appears, so being enabled again midway hides it for good.
      world().preferences().SetInt(SeenKey, 1);
      text->text = Text;
      text->gameObject().SetActive(true);
      _shownFor = 0.0f;
      return;
    }
  }
}

}  // namespace Zephlark::Game
