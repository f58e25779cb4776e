/*
 * Restarts a clock on every enable and turns it into alpha and scale, running on unscaled time so
 * that a changed time scale does not hold the screen back.
 */
#include "game/flow/screen_fade_in.h"

#include <algorithm>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/ui/canvas_group.h"

namespace Zephlark::Game {

float ScreenFadeIn::progress() const { return seconds > 0.0f ? std::clamp(_age / seconds, 0.0f, 1.0f) : 1.0f; }

void ScreenFadeIn::OnEnabled() {
  _age = 0.0f;
  // Applied here so the screen never waits for a frame at its old alpha.
  Apply();
}

void ScreenFadeIn::OnFrame() {
  if (progress() >= 1.0f) return;
  _age += world().time().unscaledDeltaTime();
  Apply();
}

void ScreenFadeIn::Apply() {
  const float t = progress();
  // Halfway through, eased is 0.75 and the default start scale of 0.92 has reached 0.98.
  const float eased = 1.0f - (1.0f - t) * (1.0f - t);  // out-quad
  if (Engine::CanvasGroup* g = group.Get()) g->alpha = eased;
  if (Engine::Transform* c = content.Get()) {
    const float s = startScale + (1.0f - startScale) * eased;
    c->SetLocalScale(glm::vec3(s, s, 1.0f));
  }
}

}  // namespace Zephlark::Game
