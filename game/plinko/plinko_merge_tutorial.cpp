#include "game/plinko/plinko_merge_tutorial.h"

#include <algorithm>

#include "engine/core/world.h"
#include "engine/scene/camera.h"
#include "engine/standins/draggable.h"
#include "engine/tween/tween_manager.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/rect_transform.h"
#include "framework/events/event_bus.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_sack.h"

namespace Zephlark::Game {

void PlinkoMergeTutorial::OnCreated() {
  _plinkoManager = Engine::Handle<PlinkoManager>(PlinkoManager::Instance());
  _mainCamera = Engine::Handle<Engine::Camera>(Engine::Camera::main(world()));
  if (Engine::Transform* hand = tutorialHandSprite.Get()) _handRestScale = hand->localScale();
  _sacks.reserve(16);  // more than a board's slots
  _shownSacks.reserve(16);
}

void PlinkoMergeTutorial::OnEnabled() {
  Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::AddListener(MergeStateListener());
  Orlimo::EventBus<Orlimo::PlinkoMergeTriedEvent>::AddListener(MergeTriedListener());
  _sackAddedListener = PlinkoManager::OnSackAdded().Add([this] { OnNewSackAdded(); });
}

void PlinkoMergeTutorial::OnDisabled() {
  Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::RemoveListener(MergeStateListener());
  Orlimo::EventBus<Orlimo::PlinkoMergeTriedEvent>::RemoveListener(MergeTriedListener());
  // Zero stands for no subscription, so a repeated disable removes nothing. The lambda holds a raw
  // this and must not outlive the component.
  if (_sackAddedListener != 0) PlinkoManager::OnSackAdded().Remove(_sackAddedListener);
  _sackAddedListener = 0;
}

void PlinkoMergeTutorial::OnMergeStateStarted(const Orlimo::MergeStateStartedEvent&) {
  ShowBuyTutorial();
  if (HasTwoLowestLevelSacks()) ShowMergeTutorial();
}

// Failed tries arrive here too, and moving a sack to an empty slot counts as one, so the slide is
// rebuilt from the current positions whatever the result.
void PlinkoMergeTutorial::OnMerge(const Orlimo::PlinkoMergeTriedEvent&) {
  KillTutorial(_handTweenForMergeTutorial);
  if (HasTwoLowestLevelSacks()) ShowMergeTutorial();
}

void PlinkoMergeTutorial::OnNewSackAdded() {
  KillTutorial(_handTweenForBuyTutorial);
  if (HasTwoLowestLevelSacks()) {
    ShowMergeTutorial();
  } else {
    KillTutorial(_handTweenForMergeTutorial);
  }
}

bool PlinkoMergeTutorial::HasTwoLowestLevelSacks() const {
  const PlinkoManager* manager = _plinkoManager.Get();
  if (!manager) return false;
  manager->GetActiveSacks(_sacks);
  return _sacks.size() == 2 && manager->GetTotalSackLevel() == 2;
}

glm::vec2 PlinkoMergeTutorial::ScreenToCanvas(glm::vec2 pixels) const {
  const Engine::Transform* hand = tutorialHandSprite.Get();
  // The hand may still be inactive here, since its target is worked out before it is shown.
  // Without a canvas the pixels come back unchanged.
  const Engine::Canvas* canvas = hand ? hand->GetComponentInParent<Engine::Canvas>(true) : nullptr;
  return canvas ? canvas->rootCanvas()->ScreenToCanvas(pixels) : pixels;
}

glm::vec2 PlinkoMergeTutorial::WorldToCanvas(const glm::vec3& point) {
  // The camera that draws the board now: the one taken when the tutorial was made can be another
  // level's or the splash's, which projects the sacks to a point far from where they are shown.
  Engine::Camera* camera = Engine::Camera::main(world());
  if (camera) {
    _mainCamera = Engine::Handle<Engine::Camera>(camera);
  } else {
    camera = _mainCamera.Get();
  }
  if (!camera) return glm::vec2(0.0f);
  return ScreenToCanvas(glm::vec2(camera->WorldToScreenPoint(point)));
}

void PlinkoMergeTutorial::PlaceHand(glm::vec2 canvasPoint) {
  if (Engine::Transform* hand = tutorialHandSprite.Get()) hand->SetLocalPosition(glm::vec3(canvasPoint, 0.0f));
}

void PlinkoMergeTutorial::SetHandShown(bool shown) {
  Engine::Transform* hand = tutorialHandSprite.Get();
  if (!hand) return;
  if (!shown) hand->SetLocalScale(_handRestScale);  // a pulse cut short must not leave it swollen
  hand->gameObject().SetActive(shown);
}

bool PlinkoMergeTutorial::IsHandShown() const {
  const Engine::Transform* hand = tutorialHandSprite.Get();
  return hand && hand->gameObject().activeSelf();
}

void PlinkoMergeTutorial::ShowBuyTutorial() {
  PlinkoManager* manager = _plinkoManager.Get();
  Engine::Transform* hand = tutorialHandSprite.Get();
  if (!manager || !hand || manager->BoughtSackAmount() != 0) return;
  glm::vec2 at(0.0f);
  if (Engine::Button* button = manager->buyButton.Get()) {
    if (auto* rect = button->GetComponent<Engine::RectTransform>()) at = ScreenToCanvas(rect->ScreenRect().center());
  }
  // A button centred at (360, 100) puts the hand at (430, 85). With no button the offset is taken
  // from the canvas origin.
  PlaceHand(at + glm::vec2(_buyButtonOffset));
  SetHandShown(true);
  Engine::TweenOptions options;
  options.ease = Engine::Ease::Linear;
  options.loops = -1;
  _handTweenForBuyTutorial = world().Service<Engine::TweenManager>().PunchScale(
      *hand, glm::vec3(PunchStrength), PunchSeconds, 1, 1.0f, std::move(options));
}

void PlinkoMergeTutorial::ShowMergeTutorial() {
  PlinkoManager* manager = _plinkoManager.Get();
  Engine::Transform* hand = tutorialHandSprite.Get();
  if (!manager || !hand) return;
  manager->GetActiveSacks(_sacks);
  const std::vector<PlinkoSack*>& sacks = _sacks;
  if (sacks.size() < 2) return;
  _mergeSacks[0] = Engine::Handle<PlinkoSack>(sacks[0]);
  _mergeSacks[1] = Engine::Handle<PlinkoSack>(sacks[1]);
  UpdateMergeEnds();
  // A slide already running is replaced, not doubled.
  _handTweenForMergeTutorial.Kill(false);
  _slideProgress = 0.0f;
  PlaceHand(_mergeFrom);
  SetHandShown(true);
  // The slide runs at SlideSpeed over the distance between the sacks, but its ends are the sacks'
  // screen points of every frame: the camera is still swinging to the success view when the merge
  // state begins, and a path fixed at that moment would end far from both sacks.
  const float seconds = std::max(glm::distance(_mergeFrom, _mergeTo), 1.0f) / SlideSpeed;
  Engine::TweenOptions options;
  options.ease = Engine::Ease::Linear;
  options.loops = -1;
  options.loopType = Engine::LoopType::Restart;
  options.target = &hand->gameObject();
  const Engine::Handle<PlinkoMergeTutorial> self(this);
  _handTweenForMergeTutorial = world().Service<Engine::TweenManager>().Value(
      [self] {
        const PlinkoMergeTutorial* t = self.Get();
        return t ? t->_slideProgress : 0.0f;
      },
      [self](float progress) {
        if (PlinkoMergeTutorial* t = self.Get()) t->SlideTo(progress);
      },
      1.0f, seconds, std::move(options));
}

void PlinkoMergeTutorial::UpdateMergeEnds() {
  // A sack that left the board (hidden for its slot's next one) no longer moves the ends.
  if (PlinkoSack* first = _mergeSacks[0].Get(); first && first->gameObject().activeInHierarchy()) {
    _mergeFrom = WorldToCanvas(first->transform().position()) + glm::vec2(_mergeOffset);
  }
  if (PlinkoSack* second = _mergeSacks[1].Get(); second && second->gameObject().activeInHierarchy()) {
    _mergeTo = WorldToCanvas(second->transform().position()) + glm::vec2(_mergeOffset);
  }
}

void PlinkoMergeTutorial::SlideTo(float progress) {
  _slideProgress = progress;
  UpdateMergeEnds();
  PlaceHand(_mergeFrom + (_mergeTo - _mergeFrom) * progress);
  // While the player holds a sack the hand steps aside: it would cover the sack and the finger.
  // The sacks on the board are what can be held (their slots know them: no look-up of the scene).
  bool held = false;
  if (const PlinkoManager* manager = _plinkoManager.Get()) {
    manager->GetShownSacks(_shownSacks);
    for (const PlinkoSack* sack : _shownSacks) {
      const auto* draggable = sack->GetComponent<Engine::Draggable>();
      held = held || (draggable && draggable->isSelected());
    }
  }
  if (held == IsHandShown()) SetHandShown(!held);
}

void PlinkoMergeTutorial::KillTutorial(const Engine::Tween& tween) {
  // A tween that was never started must not hide the hand, which the other tween may be using.
  if (tween.IsNull()) return;
  tween.Kill(false);
  SetHandShown(false);
}

}  // namespace Zephlark::Game
