#pragma once
// A sack in a slot: catches falling board balls and pays their power times its multiplier (its
// level + 1) into the plinko manager's collected money. In the merge state the finger can pick it
// up and drag it onto another slot (see PlinkoSlot); before that it stays put.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "framework/events/event_listener.h"
#include "framework/events/plinko_economy_events.h"

namespace Engine {
class AudioSource;
class Collider;
class Draggable;
class DragTranslate;
class MeshRenderer;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoSlot;

class PlinkoSack final : public Engine::Behaviour {
 public:
  static constexpr float PunchStrength = 0.2f;
  static constexpr float PunchSeconds = 0.3f;

  Engine::Handle<PlinkoSlot> slot;                     // the slot that owns it
  Engine::Handle<Engine::TextLabel3D> multiplierTMP;  // "x N"

  PlinkoSack() { SetFrameMoments(Engine::FrameMoment::None); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnTriggerEntered(Engine::Collider& other) override;

  int Level() const { return _level; }
  int Multiplier() const { return _multiplier; }
  // Takes its parts, lets the finger at it only once the merge state has begun, sets the level.
  void Init(int level, PlinkoSlot& owner);
  // Sets the level and punches.
  void ChangeLevel(int level);
  // Back to the centre of its slot.
  void SetToDefaultPosition();
  // Puts the sack at the world point `from` and slides it back to its slot.
  void SlideHomeFrom(const glm::vec3& from);
  static constexpr float SlideHomeSeconds = 0.3f;
  // Its slot lets go of it, then it leaves the board: its slot keeps it hidden for its next sack
  // (a sack without a slot is destroyed).
  void DestroySack();
  // Hidden and at rest: its punch and slide ended, back in the centre of its slot.
  void PutAway();
  bool IsDraggable() const;

 private:
  void SetLevel(int level);
  void PlayTween();
  void SetDraggable(bool draggable);
  void OnMergeStateStarted(const Orlimo::MergeStateStartedEvent& e);
  Orlimo::EventListener<Orlimo::MergeStateStartedEvent> MergeListener() {
    return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&PlinkoSack::OnMergeStateStarted>(this);
  }

  Engine::Handle<Engine::AudioSource> _source;
  Engine::Handle<Engine::MeshRenderer> _meshRenderer;
  Engine::Handle<Engine::DragTranslate> _leanDrag;
  Engine::Tween _slideTween;
  Engine::Handle<Engine::Draggable> _leanSelectableByFinger;
  Engine::Tween _tween;
  int _droppedListener = 0;
  int _level = 0;
  int _multiplier = 1;
};

}  // namespace Zephlark::Game
