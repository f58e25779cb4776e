#include "app/autoplayer.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>

#include "engine/core/world.h"
#include "engine/input/input.h"
#include "engine/input/screen.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"

namespace Zephlark::App {

namespace {

std::string Upper(std::string_view text) {
  std::string out(text);
  std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::toupper(c); });
  return out;
}

// Whether `text` holds `word` (written in capitals), whatever the case of its letters.
bool HoldsWord(std::string_view text, std::string_view word) {
  if (word.size() > text.size()) return false;
  for (size_t at = 0; at + word.size() <= text.size(); ++at) {
    size_t i = 0;
    while (i < word.size() && std::toupper(static_cast<unsigned char>(text[at + i])) == word[i]) ++i;
    if (i == word.size()) return true;
  }
  return false;
}

bool IsCallToAction(std::string_view label) {
  const std::string upper = Upper(label);
  for (std::string_view word : Autoplayer::CallsToAction) {
    if (upper.rfind(word, 0) == 0) return true;
  }
  return false;
}

}  // namespace

Autoplayer::~Autoplayer() = default;

Autoplayer::Autoplayer(Engine::World& world, uint32_t seed) : _world(world), _random(seed ^ 0x9E3779B9u) {
  lookAtTrack = [this] { return _watcher.Look(); };
  lookAtShop = [this] { return _shopWatcher.Look(_world, &Shown()); };
}

std::optional<AutoplayerProfile> AutoplayerProfile::Named(std::string_view name) {
  AutoplayerProfile p;
  p.name = std::string(name);
  if (name == "default") return p;
  if (name == "strong") {
    // Quick on the screens, a firm finger, always on the best lane.
    p.reactionFrames = 8;
    p.steerStepPixels = 22.0f;
    return p;
  }
  if (name == "median") {
    // A little behind what happens, and now and then looking elsewhere.
    p.lateFrames = 10;
    p.noticeChance = 0.7f;
    return p;
  }
  if (name == "weak") {
    // Slow on the screens, steering late and softly, missing doors, and keeping its money until
    // it has twice the price.
    p.reactionFrames = 40;
    p.steerStepPixels = 8.0f;
    p.lateFrames = 20;
    p.noticeChance = 0.5f;
    p.buyMargin = 2.0f;
    return p;
  }
  return std::nullopt;
}

void Autoplayer::UseProfile(const AutoplayerProfile& profile) {
  reactionFrames = profile.reactionFrames;
  steerStepPixels = profile.steerStepPixels;
  lateFrames = profile.lateFrames;
  noticeChance = profile.noticeChance;
  buyMargin = profile.buyMargin;
}

glm::vec2 Autoplayer::ScreenSize() const {
  const Engine::Screen& screen = _world.Service<Engine::Screen>();
  return {static_cast<float>(screen.width()), static_cast<float>(screen.height())};
}

const std::vector<Engine::UiDrawItem>& Autoplayer::Shown() const {
  if (!_updating || !_shownThisUpdate) {
    _shown.clear();
    _world.Service<Engine::EventSystem>().CollectDrawList(_shown);
    _shownThisUpdate = _updating;
  }
  return _shown;
}

Engine::Button* Autoplayer::FindCallToAction() const {
  // Only a button that is on, takes presses and says a call to action can be the one: without
  // any such button, the screen is not worth reading.
  const bool anyCandidate = _world.AnyOfType<Engine::Button>([](const Engine::Button& button) {
    if (!button.gameObject().activeInHierarchy()) return false;
    const Engine::Graphic* graphic = button.targetGraphic.Get();
    if (!graphic || !graphic->isActiveAndEnabled()) return false;
    const Engine::Text* label = button.gameObject().GetComponentInChildren<Engine::Text>();
    return label && IsCallToAction(label->text) && button.IsInteractable();
  });
  if (!anyCandidate) return nullptr;
  Engine::EventSystem& events = _world.Service<Engine::EventSystem>();
  const std::vector<Engine::UiDrawItem>& shown = Shown();
  // Topmost first: the button a player's eye lands on is the one drawn last.
  for (auto it = shown.rbegin(); it != shown.rend(); ++it) {
    Engine::Graphic* graphic = it->graphic.Get();
    if (!graphic) continue;
    auto* button = graphic->GetComponent<Engine::Button>();
    if (!button || button->targetGraphic.Get() != graphic || !button->IsInteractable()) continue;
    const Engine::Text* label = button->gameObject().GetComponentInChildren<Engine::Text>();
    if (!label || !IsCallToAction(label->text)) continue;
    Engine::GameObject* hit = events.RaycastTopmost(it->screenRect.center()).Get();
    if (hit && hit->GetComponentInParent<Engine::Button>() == button) return button;
  }
  return nullptr;
}

bool Autoplayer::ScreenAsksForTap() const { return TapPrompt() == Prompt::Shown; }

Autoplayer::Prompt Autoplayer::TapPrompt() const {
  // Without a shown text asking for a tap anywhere, the screen is not worth reading.
  const bool anyCandidate = _world.AnyOfType<Engine::Text>(
      [](const Engine::Text& text) { return text.isActiveAndEnabled() && HoldsWord(text.text, "TAP"); });
  if (!anyCandidate) return Prompt::None;
  Prompt prompt = Prompt::None;
  for (const Engine::UiDrawItem& item : Shown()) {
    const auto* text = dynamic_cast<const Engine::Text*>(item.graphic.Get());
    if (!text || !HoldsWord(text->text, "TAP")) continue;
    // A prompt on a screen that is leaving (its input off) asks for nothing.
    if (!Engine::EffectiveCanvasGroupState(text->gameObject()).blocksRaycasts) continue;
    if (item.color.w > 0.1f) return Prompt::Shown;
    prompt = Prompt::FadingIn;
  }
  return prompt;
}

glm::vec2 Autoplayer::FreeTapPoint() const {
  const glm::vec2 size = ScreenSize();
  Engine::EventSystem& events = _world.Service<Engine::EventSystem>();
  // From the middle downwards: the start screen's own buttons sit at its edges.
  for (float fy : {0.45f, 0.55f, 0.35f, 0.65f, 0.25f}) {
    const glm::vec2 at{size.x * 0.5f, size.y * fy};
    Engine::GameObject* hit = events.RaycastTopmost(at).Get();
    if (!hit || !hit->GetComponentInParent<Engine::Button>()) return at;
  }
  return {size.x * 0.5f, size.y * 0.45f};
}

void Autoplayer::Tap(glm::vec2 at, std::string what) {
  _world.Service<Engine::Input>().QueuePointerDown(FingerId, at);
  _gesture = Gesture::Tap;
  _position = at;
  _gestureFrame = 0;
  ++_taps;
  _lastAction = std::move(what);
}

void Autoplayer::StartSteer() {
  const glm::vec2 size = ScreenSize();
  _position = {size.x * 0.5f, size.y * 0.3f};
  _world.Service<Engine::Input>().QueuePointerDown(FingerId, _position);
  _gesture = Gesture::Steer;
  _gestureFrame = 0;
  _steerPhase = 0.0f;
  // A new rhythm for every drag, so the character sweeps the whole track over a level.
  _steerSpeed = _random.Range(0.03f, 0.09f) * (_random.Value() < 0.5f ? -1.0f : 1.0f);
  ++_steers;
  _lastAction = "steer";
}

void Autoplayer::ContinueSteer() {
  const glm::vec2 size = ScreenSize();
  glm::vec2 at = _position;
  if (const std::optional<TrackView> view = lookAtTrack ? lookAtTrack() : std::nullopt) {
    const float left = view->left + edgeMargin, right = std::max(left, view->right - edgeMargin);
    // What it steers by: the best lane as it saw it lateFrames ago, when it is paying attention.
    std::optional<float> aim = view->aim;
    if (lateFrames > 0) {
      _seenAims.push_back(view->aim);
      aim = _seenAims.size() > static_cast<size_t>(lateFrames) ? _seenAims.front() : std::nullopt;
      while (_seenAims.size() > static_cast<size_t>(lateFrames)) _seenAims.pop_front();
    }
    if (noticeChance < 1.0f && _gestureFrame % 60 == 1) _noticing = _random.Value() < noticeChance;
    if (!_noticing) aim.reset();
    // The best door ahead; else a new spot every two seconds or so, like a player eyeing the next lane.
    if (aim) {
      _steerTarget = std::clamp(*aim, left, right);
    } else if (!_steerTarget || _gestureFrame % 120 == 0) {
      _steerTarget = _random.Range(left, right);
    }
    const float error = *_steerTarget - view->characterX;
    at.x += std::clamp(error * steerGain, -steerStepPixels, steerStepPixels);
    // A finger at the edge of the glass lifts and starts again from the middle.
    if (at.x < size.x * 0.05f || at.x > size.x * 0.95f) {
      Release();
      _cooldown = 1;
      return;
    }
  } else {
    _steerPhase += _steerSpeed;
    at = {size.x * (0.5f + steerSweep * std::sin(_steerPhase)), size.y * 0.3f};
  }
  if (at != _position) {
    _position = at;
    _world.Service<Engine::Input>().QueuePointerMove(FingerId, at);
  }
}

void Autoplayer::StartDrag(glm::vec2 from, glm::vec2 to, std::string what) {
  _world.Service<Engine::Input>().QueuePointerDown(FingerId, from);
  _gesture = Gesture::Drag;
  _position = _dragFrom = from;
  _dragTo = to;
  _gestureFrame = 0;
  _lastAction = std::move(what);
}

void Autoplayer::ContinueDrag() {
  // Carried along a straight line, then held still over the other sack a moment before letting go.
  const float t = std::min(1.0f, static_cast<float>(_gestureFrame) / static_cast<float>(std::max(dragFrames, 1)));
  const glm::vec2 at = _dragFrom + (_dragTo - _dragFrom) * t;
  if (at != _position) {
    _position = at;
    _world.Service<Engine::Input>().QueuePointerMove(FingerId, at);
  }
  if (_gestureFrame >= dragFrames + 3) {
    Release();
    _cooldown = reactionFrames;
  }
}

bool Autoplayer::Shop() {
  if (!lookAtShop) return false;
  const ShopView shop = lookAtShop();
  // A press that changed nothing (the button did not take it, the sack went home) counts against
  // the shop; after a few it is left alone until the screen changes.
  std::vector<float> seen{shop.money, static_cast<float>(shop.offers.size())};
  for (const ShopOffer& offer : shop.offers) seen.push_back(offer.price);
  for (const SackOnScreen& sack : shop.sacks) seen.push_back(static_cast<float>(sack.level));
  _fruitless = seen == _shopSeen ? _fruitless + 1 : 0;
  _shopSeen = std::move(seen);
  if (_fruitless >= fruitlessShopping) {
    _fruitless = fruitlessShopping;  // stays given up until the screen changes
    return false;
  }
  // Merging first: it frees a slot for the next sack and is free.
  if (const auto pair = shop.MergeablePair()) {
    ++_merges;
    StartDrag(pair->first.at, pair->second.at, "merge two level " + std::to_string(pair->first.level) + " sacks");
    return true;
  }
  // A careful player keeps its money until it pays for the offer buyMargin times over.
  if (const std::optional<ShopOffer> offer = shop.CheapestAffordable();
      offer && offer->price * buyMargin <= shop.money) {
    ++_purchases;
    char what[96];
    std::snprintf(what, sizeof(what), "buy %s for %.0f", offer->what.c_str(), offer->price);
    Tap(offer->at, what);
    return true;
  }
  _fruitless = 0;
  _shopSeen.clear();
  return false;
}

void Autoplayer::Release() {
  _world.Service<Engine::Input>().QueuePointerUp(FingerId, _position);
  _gesture = Gesture::None;
}

void Autoplayer::Update() {
  _updating = true;
  _shownThisUpdate = false;
  Act();
  _updating = false;
}

void Autoplayer::Act() {
  ++_gestureFrame;
  switch (_gesture) {
    case Gesture::Tap:
      // A finger rests a couple of frames on the glass.
      if (_gestureFrame >= 2) {
        Release();
        _cooldown = reactionFrames;
      }
      return;
    case Gesture::Steer:
      // A button or a prompt on the screen ends the drag: the run is over.
      if (_gestureFrame % 10 == 0 && (FindCallToAction() || ScreenAsksForTap())) {
        Release();
        _cooldown = reactionFrames;
        return;
      }
      if (_gestureFrame >= steerFrames) {
        Release();
        _cooldown = 2;
        return;
      }
      ContinueSteer();
      return;
    case Gesture::Drag:
      ContinueDrag();
      return;
    case Gesture::None: break;
  }
  if (_cooldown > 0) {
    --_cooldown;
    return;
  }
  // A screen that is still fading in is read once it is there, as a player would.
  if (TapPrompt() == Prompt::FadingIn) return;
  if (Shop()) return;
  if (Engine::Button* button = FindCallToAction()) {
    const glm::vec2 at = button->targetGraphic.Get()->ScreenRect().center();
    const Engine::Text* label = button->gameObject().GetComponentInChildren<Engine::Text>();
    char what[96];
    std::snprintf(what, sizeof(what), "tap %s at %.0f,%.0f", label ? label->text.c_str() : "?", at.x, at.y);
    Tap(at, what);
    return;
  }
  if (ScreenAsksForTap()) {
    Tap(FreeTapPoint(), "tap to play");
    return;
  }
  StartSteer();
}

}  // namespace Zephlark::App
