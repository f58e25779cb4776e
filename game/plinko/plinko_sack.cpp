/*
 * Lets a sack catch balls for money and, once the merge state has begun, be dragged by the finger.
 * Init comes first, since it finds the parts the other methods use and sets the level. Whether the
 * finger may move the sack is read from the manager at set-up and later switched on by the merge
 * event. Punch and slide are separate tweens, one for scale and one for position, and each is
 * killed before a new one replaces it.
 */
#include "game/plinko/plinko_sack.h"

#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "engine/standins/audio_source.h"
#include "engine/standins/drag_translate.h"
#include "engine/standins/draggable.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/standins/text_label_3d.h"
#include "engine/tween/tween_manager.h"
#include "framework/events/event_bus.h"
#include "framework/utility/behaviour_utility.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_manager.h"
#include "game/plinko/plinko_settings.h"
#include "game/plinko/plinko_slot.h"

namespace Zephlark::Game {

namespace {

bool MergeStarted() {
  PlinkoManager* manager = PlinkoManager::Instance();
  return manager && manager->IsMergeStarted();
}

}  // namespace

void PlinkoSack::OnEnabled() { Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::AddListener(MergeListener()); }

void PlinkoSack::OnDisabled() { Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::RemoveListener(MergeListener()); }

void PlinkoSack::OnMergeStateStarted(const Orlimo::MergeStateStartedEvent&) { SetDraggable(true); }

void PlinkoSack::SetDraggable(bool draggable) {
  if (auto* select = _leanSelectableByFinger.Get()) select->SetEnabled(draggable);
  if (auto* drag = _leanDrag.Get()) drag->SetEnabled(draggable);
}

bool PlinkoSack::IsDraggable() const {
  // Only the selecting part is asked, so SetToDefaultPosition switching the dragging part off and
  // on does not change the answer.
  const auto* select = _leanSelectableByFinger.Get();
  return select && select->enabled();
}

void PlinkoSack::Init(int level, PlinkoSlot& owner) {
  slot = Engine::Handle<PlinkoSlot>(owner);
  _leanSelectableByFinger = Engine::Handle<Engine::Draggable>(GetComponent<Engine::Draggable>());
  _meshRenderer = Engine::Handle<Engine::MeshRenderer>(GetComponentInChildren<Engine::MeshRenderer>(true));
  _source = Engine::Handle<Engine::AudioSource>(GetComponentInChildren<Engine::AudioSource>(true));
  _leanDrag = Engine::Handle<Engine::DragTranslate>(GetComponent<Engine::DragTranslate>());
  // The zero check keeps a repeated Init from adding a second listener.
  if (auto* select = _leanSelectableByFinger.Get(); select && _droppedListener == 0) {
    // Let go where no slot and no out-of-bounds area is: it goes home instead of staying there.
    _droppedListener = select->dropped().Add([this](Engine::GameObject* target, const Engine::Finger&) {
      if (!target) SetToDefaultPosition();
    });
  }
  // The merge event may have fired before this sack was set up, so the state is read here rather
  // than waited for.
  SetDraggable(MergeStarted());
  SetLevel(level);
}

void PlinkoSack::SetLevel(int level) {
  // Levels count from 0: level 0 pays the ball's plain value as "x 1", level 3 shows "x 4".
  _multiplier = level + 1;
  _level = level;
  if (auto* label = multiplierTMP.Get()) label->text = "x " + std::to_string(_multiplier);
  if (auto* renderer = _meshRenderer.Get()) {
    const PlinkoSlot* owner = slot.Get();
    if (PlinkoSettings* settings = owner ? owner->Settings() : PlinkoSettings::Instance()) {
      renderer->material().SetColor(Engine::Material::BaseColor, settings->SackColor(level));
    }
  }
  SetToDefaultPosition();
}

void PlinkoSack::ChangeLevel(int level) {
  SetLevel(level);
  PlayTween();
}

void PlinkoSack::PlayTween() {
  // Finishing the running punch first brings the scale back to rest, so quick level changes cannot
  // add up to a wrong size.
  _tween.Kill(true);
  _tween = world().Service<Engine::TweenManager>().PunchScale(transform(), glm::vec3(PunchStrength), PunchSeconds, 1,
                                                              1.0f);
}

void PlinkoSack::SetToDefaultPosition() {
  // The slide has to stop first, or it would go on moving the sack after it is centred.
  _slideTween.Kill(false);
  if (auto* drag = _leanDrag.Get()) drag->SetEnabled(false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  if (auto* drag = _leanDrag.Get()) drag->SetEnabled(MergeStarted());
}

void PlinkoSack::SlideHomeFrom(const glm::vec3& from) {
  transform().SetPosition(from);
  Engine::TweenOptions options;
  options.ease = Engine::Ease::OutQuad;
  // Killed without finishing, so an older slide cannot jump to its end and lose the start point
  // just set.
  _slideTween.Kill(false);
  _slideTween = world().Service<Engine::TweenManager>().LocalMove(transform(), glm::vec3(0.0f), SlideHomeSeconds,
                                                                  std::move(options));
}

void PlinkoSack::DestroySack() {
  PlinkoSlot* owner = slot.Get();
  if (!owner) {
    world().Destroy(&gameObject());
    return;
  }
  owner->UnBindSack();
  owner->KeepSpare(*this);
}

void PlinkoSack::PutAway() {
  _tween.Kill(true);  // a punch ends at the sack's own scale
  _slideTween.Kill(false);
  transform().SetLocalPosition(glm::vec3(0.0f));
  gameObject().SetActive(false);
}

void PlinkoSack::OnTriggerEntered(Engine::Collider& other) {
  PlinkoBall* ball = nullptr;
  if (!Orlimo::BehaviourUtility::GenericTryGetFromCollider(other, ball)) return;
  // A ball may touch another trigger before it is gone; the mark, set before paying, makes it pay
  // once.
  if (ball->IsCaught() || ball->gameObject().IsDestroyQueued()) return;
  ball->MarkCaught();
  if (PlinkoManager* manager = PlinkoManager::Instance()) {
    // A level 2 sack and a ball of 10 collect 3 * 10 = 30. The ball's value and position are read
    // before it goes back to the pool.
    manager->CollectBall(static_cast<float>(_multiplier * ball->val), ball->transform().position());
  }
  if (auto* source = _source.Get()) source->Play();
  world().Service<PlinkoBallPool>().Give(*ball);  // destroyed when it is none of the pool's
}

}  // namespace Zephlark::Game
