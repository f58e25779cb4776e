#pragma once
// The pointing hand that teaches the sack shop. When the merge state begins and no sack was ever
// bought, it pulses by the buy button; whenever exactly two sacks of the lowest level are on the
// board (after the merge state begins, a drop or a purchase), it slides from the first to the
// second, showing the drag that merges them. A purchase ends the pulse; every drop or purchase
// ends the slide and shows it again if two lowest-level sacks are still there. While a sack is
// held, the sliding hand is hidden.
//
// The hand is a UI element on a screen-covering canvas, placed by its local position in canvas
// units from the bottom-left corner.

#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "framework/events/event_listener.h"
#include "framework/events/plinko_economy_events.h"

namespace Engine {
class Draggable;
class Camera;
class Transform;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoManager;
class PlinkoSack;

class PlinkoMergeTutorial final : public Engine::Behaviour {
 public:
  static constexpr float PunchStrength = 0.5f;
  static constexpr float PunchSeconds = 1.0f;
  static constexpr float SlideSpeed = 75.0f;  // canvas units a second

  Engine::Handle<Engine::Transform> tutorialHandSprite;

  PlinkoMergeTutorial() { SetFrameMoments(Engine::FrameMoment::None); }

  // Takes the manager, the main camera and the hand's rest scale.
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  bool IsHandShown() const;
  bool IsBuyTutorialPlaying() const { return _handTweenForBuyTutorial.IsActive(); }
  bool IsMergeTutorialPlaying() const { return _handTweenForMergeTutorial.IsActive(); }
  // Where the slide starts and ends, in canvas units, as of its last step (valid while it plays):
  // the two sacks' screen points plus the offset.
  glm::vec2 MergeFrom() const { return _mergeFrom; }
  glm::vec2 MergeTo() const { return _mergeTo; }

  const glm::vec3 _mergeOffset{30.0f, -50.0f, 0.0f};
  // The fingertip on the button's right end: the hand hangs down and right from it, clear of
  // "BUY SACK" and of the price under it.
  const glm::vec3 _buyButtonOffset{150.0f, -10.0f, 0.0f};

 private:
  std::vector<PlinkoSack*> _shownSacks;  // the slide's look-up of held sacks, kept between frames
  mutable std::vector<PlinkoSack*> _sacks;  // the board's sacks, when a purchase or a merge asks
  void OnMergeStateStarted(const Orlimo::MergeStateStartedEvent& e);
  void OnMerge(const Orlimo::PlinkoMergeTriedEvent& e);
  void OnNewSackAdded();
  void ShowBuyTutorial();
  void ShowMergeTutorial();
  void KillTutorial(const Engine::Tween& tween);
  // The slide's ends from where its two sacks are on the screen now.
  void UpdateMergeEnds();
  // Places the hand `progress` (0 ... 1) of the way along the slide.
  void SlideTo(float progress);
  // Exactly two sacks on the board, both of level 0.
  bool HasTwoLowestLevelSacks() const;
  // A world point on the screen, in the hand's canvas units.
  glm::vec2 WorldToCanvas(const glm::vec3& world);
  glm::vec2 ScreenToCanvas(glm::vec2 pixels) const;
  void PlaceHand(glm::vec2 canvasPoint);
  void SetHandShown(bool shown);

  Orlimo::EventListener<Orlimo::MergeStateStartedEvent> MergeStateListener() {
    return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&PlinkoMergeTutorial::OnMergeStateStarted>(this);
  }
  Orlimo::EventListener<Orlimo::PlinkoMergeTriedEvent> MergeTriedListener() {
    return Orlimo::EventListener<Orlimo::PlinkoMergeTriedEvent>::Of<&PlinkoMergeTutorial::OnMerge>(this);
  }

  Engine::Handle<PlinkoManager> _plinkoManager;
  Engine::Handle<Engine::Camera> _mainCamera;
  Engine::Tween _handTweenForBuyTutorial;
  Engine::Tween _handTweenForMergeTutorial;
  glm::vec3 _handRestScale{1.0f};
  glm::vec2 _mergeFrom{0.0f};
  glm::vec2 _mergeTo{0.0f};
  Engine::Handle<PlinkoSack> _mergeSacks[2];
  float _slideProgress = 0.0f;
  int _sackAddedListener = 0;
};

}  // namespace Zephlark::Game
