#pragma once
// The success screen's sum of what the level earned: the run (money doors and coins on the track),
// the finish line's reward and the board's catches, and their total, which is what the money
// gained from the level's start to the merge state. When the merge state begins the lines are
// written and coins fly from the total to the money counter.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/events/event_listener.h"
#include "framework/events/level_flow_events.h"
#include "framework/events/plinko_economy_events.h"

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
namespace UI {
class ResourceUI;
}
}  // namespace Zephlark::Orlimo::UpgradeSystem

namespace Zephlark::Game {

struct LevelEarnings {
  float run = 0.0f;     // from the level's start to the finish line
  float finish = 0.0f;  // the finish line's reward
  float board = 0.0f;   // the board's catches, as they were earned
  float total = 0.0f;   // the money gained from the level's start to the merge state
  bool noSack = false;  // no sack stood on the board to catch the balls
};

class LevelEarningsView final : public Engine::Behaviour {
 public:
  static constexpr float CoinFlightSeconds = 0.6f;
  static constexpr float CoinStagger = 0.07f;
  // Shown under the sum when no sack stood on the board: why the board paid so little.
  static constexpr const char* NoSackHint = "Balls in sacks pay much more: buy a sack!";
  // What the line says instead once a sack was bought: the advice was taken.
  static constexpr const char* SackBoughtHint = "Your sacks catch the balls on the next board!";

  Engine::Handle<Engine::Text> runText, finishText, boardText, totalText;
  Engine::Handle<Engine::Text> sackHintText;  // shown only when the board had no sack
  // The coins that fly to the counter (hidden between flights), and where they start from.
  std::vector<Engine::Handle<Engine::RectTransform>> coins;
  Engine::Handle<Engine::RectTransform> flightStart;

  LevelEarningsView() { SetFrameMoments(Engine::FrameMoment::Frame); }

  void OnEnabled() override;
  void OnDisabled() override;
  void OnFrame() override;

  // Valid from the merge state on.
  const LevelEarnings& earnings() const { return _earnings; }
  bool summed() const { return _summed; }
  // A coin is on its way to the counter.
  bool CoinsFlying() const;

 private:
  void OnLevelStart(const Orlimo::LevelStartEvent& e);
  void OnFinishPassed(const Orlimo::FinishPassedEvent& e);
  void OnCatch(const Orlimo::PlinkoMoneyChangedEvent& e);
  void OnMergeStateStarted(const Orlimo::MergeStateStartedEvent& e);
  Orlimo::UpgradeSystem::UpgradeResource* Money();
  // The money counter's coin on the screen, in canvas units of the coins' canvas.
  glm::vec2 CounterPoint() const;
  void AnswerSackBought();

  Orlimo::EventListener<Orlimo::LevelStartEvent> StartListener() {
    return Orlimo::EventListener<Orlimo::LevelStartEvent>::Of<&LevelEarningsView::OnLevelStart>(this);
  }
  Orlimo::EventListener<Orlimo::FinishPassedEvent> FinishListener() {
    return Orlimo::EventListener<Orlimo::FinishPassedEvent>::Of<&LevelEarningsView::OnFinishPassed>(this);
  }
  Orlimo::EventListener<Orlimo::PlinkoMoneyChangedEvent> CatchListener() {
    return Orlimo::EventListener<Orlimo::PlinkoMoneyChangedEvent>::Of<&LevelEarningsView::OnCatch>(this);
  }
  Orlimo::EventListener<Orlimo::MergeStateStartedEvent> MergeListener() {
    return Orlimo::EventListener<Orlimo::MergeStateStartedEvent>::Of<&LevelEarningsView::OnMergeStateStarted>(this);
  }

  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> _money;
  float _moneyAtStart = 0.0f;
  float _caught = 0.0f;
  bool _started = false;
  bool _finishPassed = false;
  bool _summed = false;
  LevelEarnings _earnings;
  float _flightAge = -1.0f;  // below 0: no flight
  glm::vec2 _flightFrom{0.0f}, _flightTo{0.0f};
  // The look-ups' buffers, kept with their room from the level's load on.
  std::vector<Orlimo::UpgradeSystem::UpgradeResource*> _resources;
  mutable std::vector<Orlimo::UpgradeSystem::UI::ResourceUI*> _counters;
};

}  // namespace Zephlark::Game
