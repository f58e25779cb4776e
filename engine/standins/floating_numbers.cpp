/*
 * Spawn takes a hidden pop-up from the template's list or builds one, then stamps it with its
 * start, rise, alpha, spawn tick and lifetime. After that the pop-up runs itself: OnFrame places
 * it from its progress and, when its time is up, hides it if its owner handle still resolves or
 * destroys its object if not. Template and pop-ups know each other only through handles, so either
 * side may go first.
 */
#include "engine/standins/floating_numbers.h"

#include <algorithm>

namespace Engine {

float FloatingNumberPopup::age() const { return static_cast<float>((world().time().GameTicks() - _spawnedAt).Seconds()); }

// A lifetime of zero counts as finished, which also keeps the division below away from zero. Past
// the end the clamp holds the result at 1.
float FloatingNumberPopup::progress() const {
  if (_lifetime.value <= 0) return 1.0f;
  Ticks elapsed = world().time().GameTicks() - _spawnedAt;
  return std::clamp(static_cast<float>(static_cast<double>(elapsed.value) / static_cast<double>(_lifetime.value)), 0.0f, 1.0f);
}

// The offset is measured from the spawn point, not from the current position, so a rise already
// under way is not counted twice. Start (1, 4, 0) and target (0, 5, -10) give (1, -1, 10).
void FloatingNumberPopup::Follow(const Transform& target) {
  _follow = Handle<Transform>(const_cast<Transform*>(&target));
  _followOffset = _start - target.position();
  Place();
}

// Works out the position afresh from the base each time, so nothing accumulates over frames, and a
// position set from outside lasts only until the next call.
void FloatingNumberPopup::Place() {
  float p = progress();
  const Transform* follow = _follow.Get();
  const glm::vec3 base = follow ? follow->position() + _followOffset : _start;
  transform().SetPosition(base + glm::vec3(0.0f, _riseDistance * p, 0.0f));
  // Solid for the first 60 % of its life, then fading out.
  const float fade = std::clamp((p - FadeFrom) / (1.0f - FadeFrom), 0.0f, 1.0f);
  // At progress 0.8 the fade is (0.8 - 0.6) / 0.4 = 0.5, leaving half the starting alpha. An alpha
  // the caller writes to the label is overwritten here.
  if (TextLabel3D* label = _label.Get()) label->color.a = _startAlpha * (1.0f - fade);
}

void FloatingNumberPopup::OnFrame() {
  Place();
  if (world().time().GameTicks() - _spawnedAt < _lifetime) return;
  if (_owner.Get()) {
    gameObject().SetActive(false);
  } else {
    world().Destroy(&gameObject());
  }
}

FloatingNumberPopup& FloatingNumbers::Spawn(const glm::vec3& position, std::string text) {
  // Pop-ups gone are forgotten here, so the list stays as long as what is on screen (and, for a
  // template that reuses them, the hidden ones kept).
  std::erase_if(_popups, [](const Handle<FloatingNumberPopup>& h) {
    FloatingNumberPopup* p = h.Get();
    return !p || p->IsDestroyQueued() || p->gameObject().IsDestroyQueued();
  });
  FloatingNumberPopup* reused = nullptr;
  if (reusesPopups) {
    for (const auto& h : _popups) {
      FloatingNumberPopup* p = h.Get();
      // The resets below write through the label, so a pop-up that lost its label is passed over,
      // as is one hidden in a scene that is no longer active.
      if (p && !p->gameObject().activeSelf() && p->label() && p->gameObject().scene() == world().activeScene()) {
        reused = p;
        break;
      }
    }
  }
  if (reused) {
    // Everything a spawn or its caller sets goes back to how a new pop-up starts.
    GameObject& go = reused->gameObject();
    TextLabel3D& label = *reused->label();
    label.text.assign(text);
    label.color = color;
    label.fontSize = fontSize;
    label.minScreenShare = 0.0f;
    label.maxWidth = 0.0f;
    go.transform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    go.transform().SetLocalScale(glm::vec3(1.0f));
    go.transform().SetPosition(position);
    reused->_follow.Reset();
    reused->_followOffset = glm::vec3(0.0f);
    go.SetActive(true);
  } else {
    reused = &Build(position, std::move(text));
  }
  FloatingNumberPopup& popup = *reused;
  // Decided anew at each spawn: switching reusesPopups does not change how pop-ups already showing
  // will end.
  popup._owner = reusesPopups ? Handle<FloatingNumbers>(*this) : Handle<FloatingNumbers>();
  popup._start = position;
  popup._riseDistance = riseDistance;
  popup._startAlpha = color.a;
  popup._spawnedAt = world().time().GameTicks();
  // A negative lifetime becomes zero, so such a pop-up ends at its first OnFrame.
  popup._lifetime = Ticks::FromSeconds(lifetime > 0 ? lifetime : 0.0f);
  // A reused pop-up is already listed; a second entry would make LivePopups return it twice.
  if (std::none_of(_popups.begin(), _popups.end(), [&](const auto& h) { return h.Get() == &popup; })) {
    _popups.push_back(Handle<FloatingNumberPopup>(popup));
  }
  return popup;
}

FloatingNumberPopup& FloatingNumbers::Build(const glm::vec3& position, std::string text) {
  GameObject& go = world().CreateGameObject("FloatingNumber");
  go.transform().SetPosition(position);
  auto& label = go.AddComponent<TextLabel3D>(std::move(text));
  label.color = color;
  label.fontSize = fontSize;
  auto& popup = go.AddComponent<FloatingNumberPopup>();
  popup._label = Handle<TextLabel3D>(label);
  return popup;
}

FloatingNumberPopup* FloatingNumbers::PreparePopup() {
  if (!reusesPopups) return nullptr;
  FloatingNumberPopup& popup = Build(transform().position(), std::string());
  popup._owner = Handle<FloatingNumbers>(*this);
  popup.gameObject().SetActive(false);
  _popups.push_back(Handle<FloatingNumberPopup>(popup));
  return &popup;
}

void FloatingNumbers::OnCreated() {
  if (!reusesPopups || preparedPopups <= 0) return;
  // Room for as many built pop-ups again as prepared ones before the list has to grow.
  _popups.reserve(static_cast<size_t>(preparedPopups) * 2);
  for (int i = 0; i < preparedPopups; ++i) PreparePopup();
}

void FloatingNumbers::OnDestroyed() {
  // Hidden pop-ups kept for reuse go with their template; showing ones finish their life.
  for (const auto& h : _popups) {
    FloatingNumberPopup* p = h.Get();
    if (!p) continue;
    // With no owner, OnFrame destroys the pop-up instead of hiding it where no template would show
    // it again.
    p->_owner.Reset();
    if (!p->gameObject().activeSelf()) world().Destroy(&p->gameObject());
  }
}

std::vector<FloatingNumberPopup*> FloatingNumbers::LivePopups() {
  std::vector<FloatingNumberPopup*> live;
  for (const auto& h : _popups) {
    FloatingNumberPopup* p = h.Get();
    if (p && p->gameObject().activeSelf() && !p->gameObject().IsDestroyQueued()) live.push_back(p);
  }
  return live;
}

}  // namespace Engine
