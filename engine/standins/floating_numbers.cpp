#include "engine/standins/floating_numbers.h"

#include <algorithm>

namespace Engine {

float FloatingNumberPopup::age() const { return static_cast<float>((world().time().GameTicks() - _spawnedAt).Seconds()); }

float FloatingNumberPopup::progress() const {
  if (_lifetime.value <= 0) return 1.0f;
  Ticks elapsed = world().time().GameTicks() - _spawnedAt;
  return std::clamp(static_cast<float>(static_cast<double>(elapsed.value) / static_cast<double>(_lifetime.value)), 0.0f, 1.0f);
}

void FloatingNumberPopup::Follow(const Transform& target) {
  _follow = Handle<Transform>(const_cast<Transform*>(&target));
  _followOffset = _start - target.position();
  Place();
}

void FloatingNumberPopup::Place() {
  float p = progress();
  const Transform* follow = _follow.Get();
  const glm::vec3 base = follow ? follow->position() + _followOffset : _start;
  transform().SetPosition(base + glm::vec3(0.0f, _riseDistance * p, 0.0f));
  // Solid for the first 60 % of its life, then fading out.
  const float fade = std::clamp((p - FadeFrom) / (1.0f - FadeFrom), 0.0f, 1.0f);
  if (TextLabel3D* label = _label.Get()) label->color.a = _startAlpha * (1.0f - fade);
}

void FloatingNumberPopup::OnFrame() {
  Place();
  if (world().time().GameTicks() - _spawnedAt >= _lifetime) world().Destroy(&gameObject());
}

FloatingNumberPopup& FloatingNumbers::Spawn(const glm::vec3& position, std::string text) {
  // Pop-ups no longer showing are forgotten here, so the list stays as long as what is on screen.
  std::erase_if(_popups, [](const Handle<FloatingNumberPopup>& h) {
    FloatingNumberPopup* p = h.Get();
    return !p || p->IsDestroyQueued() || p->gameObject().IsDestroyQueued();
  });
  GameObject& go = world().CreateGameObject("FloatingNumber");
  go.transform().SetPosition(position);
  auto& label = go.AddComponent<TextLabel3D>(std::move(text));
  label.color = color;
  label.fontSize = fontSize;
  auto& popup = go.AddComponent<FloatingNumberPopup>();
  popup._label = Handle<TextLabel3D>(label);
  popup._start = position;
  popup._riseDistance = riseDistance;
  popup._startAlpha = color.a;
  popup._spawnedAt = world().time().GameTicks();
  popup._lifetime = Ticks::FromSeconds(lifetime > 0 ? lifetime : 0.0f);
  _popups.push_back(Handle<FloatingNumberPopup>(popup));
  return popup;
}

std::vector<FloatingNumberPopup*> FloatingNumbers::LivePopups() {
  std::vector<FloatingNumberPopup*> live;
  for (const auto& h : _popups) {
    FloatingNumberPopup* p = h.Get();
    if (p && !p->gameObject().IsDestroyQueued()) live.push_back(p);
  }
  return live;
}

}  // namespace Engine
