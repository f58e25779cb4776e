/*
 * Keeps its sums from events heard while enabled: the level's start takes the money as a baseline
 * and clears the counts, a passed finish and the catches are noted, and the merge state's start
 * settles them into the amounts shown. Settling needs a level start heard before it and a money
 * resource. It also sets _flightAge to 0, which hands over to the frame update: that moves the
 * coins until the last has landed, then sets the age below 0 again.
 */
#include "game/flow/level_earnings_view.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <fmt/format.h>

#include "economy/saved_money.h"
#include "economy/ui/resource_ui.h"
#include "economy/upgrade_resource.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "framework/events/event_bus.h"
#include "game/plinko/plinko_finish_line.h"
#include "game/plinko/plinko_sack.h"

namespace Zephlark::Game {

namespace {

using Orlimo::EventBus;

void Write(const Engine::Handle<Engine::Text>& label, const std::string& text) {
  if (Engine::Text* t = label.Get()) t->text = text;
}

std::string Amount(float money) { return fmt::format("+{}", static_cast<long long>(std::trunc(money))); }

glm::vec2 CanvasPointOf(const Engine::RectTransform& rect) {
  const Engine::Canvas* canvas = rect.GetComponentInParent<Engine::Canvas>(true);
  const glm::vec2 screen = rect.ScreenRect().center();
  return canvas ? canvas->rootCanvas()->ScreenToCanvas(screen) : screen;
}

}  // namespace

void LevelEarningsView::OnEnabled() {
  _resources.reserve(32);
  _counters.reserve(8);
  // Room for the longer of the two hints, so switching between them does not grow the text.
  if (Engine::Text* hint = sackHintText.Get()) {
    hint->text.reserve(std::max(std::char_traits<char>::length(NoSackHint), std::char_traits<char>::length(SackBoughtHint)));
  }
  EventBus<Orlimo::LevelStartEvent>::AddListener(StartListener());
  EventBus<Orlimo::FinishPassedEvent>::AddListener(FinishListener());
  EventBus<Orlimo::PlinkoMoneyChangedEvent>::AddListener(CatchListener());
  EventBus<Orlimo::MergeStateStartedEvent>::AddListener(MergeListener());
}

void LevelEarningsView::OnDisabled() {
  EventBus<Orlimo::LevelStartEvent>::RemoveListener(StartListener());
  EventBus<Orlimo::FinishPassedEvent>::RemoveListener(FinishListener());
  EventBus<Orlimo::PlinkoMoneyChangedEvent>::RemoveListener(CatchListener());
  EventBus<Orlimo::MergeStateStartedEvent>::RemoveListener(MergeListener());
}

// Searches the world by resource name only while the handle yields nothing; nullptr when no
// resource has that name.
Orlimo::UpgradeSystem::UpgradeResource* LevelEarningsView::Money() {
  if (auto* money = _money.Get()) return money;
  world().FindObjectsOfType(_resources);
  for (auto* resource : _resources) {
    if (resource->resourceName == SavedMoneyResourceName) {
      _money = Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource>(resource);
      return resource;
    }
  }
  return nullptr;
}

void LevelEarningsView::OnLevelStart(const Orlimo::LevelStartEvent&) {
  const auto* money = Money();
  _moneyAtStart = money ? money->value : 0.0f;
  _caught = 0.0f;
  _started = true;
  _finishPassed = false;
  _summed = false;
}

void LevelEarningsView::OnFinishPassed(const Orlimo::FinishPassedEvent&) { _finishPassed = true; }

// Fractions are kept while adding and dropped once at the sum: catches of 1.5, 1.5 and 0.4 make
// 3.4 and count as 3, where truncating each would give 2.
void LevelEarningsView::OnCatch(const Orlimo::PlinkoMoneyChangedEvent& e) { _caught += e.collectedMoney; }

void LevelEarningsView::OnMergeStateStarted(const Orlimo::MergeStateStartedEvent&) {
  const auto* money = Money();
  if (!money || !_started) return;
  // The board's catches are earned as one amount, truncated; the finish line paid its reward; the
  // rest of what the level gained came on the track.
  _earnings.total = money->value - _moneyAtStart;
  _earnings.board = std::trunc(_caught);
  _earnings.finish = _finishPassed ? static_cast<float>(Plinko::FinishLine::givenMoney) : 0.0f;
  // The remainder, so the parts add up to the total: 100 at the start, 180 now, 30.7 caught and a
  // reward of 20 give total 80, board 30 and run 30. Any other change of the money lands here too.
  _earnings.run = _earnings.total - _earnings.board - _earnings.finish;
  // The spill is over and the shop has not opened: the sacks standing now are the ones that caught.
  _earnings.noSack = world().FindObjectOfType<PlinkoSack>() == nullptr;
  _summed = true;
  if (Engine::Text* hint = sackHintText.Get()) {
    // Written again each time, as a sack bought earlier may have changed the wording.
    hint->text = NoSackHint;
    hint->gameObject().SetActive(_earnings.noSack);
  }
  Write(runText, Amount(_earnings.run));
  Write(finishText, Amount(_earnings.finish));
  Write(boardText, Amount(_earnings.board));
  Write(totalText, Amount(_earnings.total));
  if (const Engine::RectTransform* start = flightStart.Get()) _flightFrom = CanvasPointOf(*start);
  // Must follow _flightFrom, since the fallback is measured from it: with no counter icon the
  // target is 400 units above the start.
  _flightTo = CounterPoint();
  _flightAge = 0.0f;
}

glm::vec2 LevelEarningsView::CounterPoint() const {
  world().FindObjectsOfType(_counters);
  for (auto* counter : _counters) {
    if (const Engine::RectTransform* icon = counter->resourceIcon.Get()) return CanvasPointOf(*icon);
  }
  return _flightFrom + glm::vec2(0.0f, 400.0f);
}

bool LevelEarningsView::CoinsFlying() const { return _flightAge >= 0.0f; }

void LevelEarningsView::AnswerSackBought() {
  Engine::Text* hint = sackHintText.Get();
  // The wording doubles as the state: once it has changed this test ends the method, and the world
  // is no longer searched each frame.
  if (!hint || !hint->gameObject().activeSelf() || hint->text != NoSackHint) return;
  if (world().FindObjectOfType<PlinkoSack>() != nullptr) hint->text = SackBoughtHint;
}

void LevelEarningsView::OnFrame() {
  AnswerSackBought();
  if (_flightAge < 0.0f) return;
  _flightAge += world().time().unscaledDeltaTime();
  bool anyFlying = false;
  for (size_t i = 0; i < coins.size(); ++i) {
    Engine::RectTransform* coin = coins[i].Get();
    if (!coin) continue;
    // Below 0 the coin still waits, from 1 on it has landed: coin 3 starts at 0.21 s and lands at
    // 0.81 s.
    const float t = (_flightAge - CoinStagger * static_cast<float>(i)) / CoinFlightSeconds;
    const bool flying = t >= 0.0f && t < 1.0f;
    // Waiting coins count too, so the flight lasts until the last one has landed.
    anyFlying = anyFlying || t < 1.0f;
    coin->gameObject().SetActive(flying);
    if (!flying) continue;
    // Eased in, on an arc that swings out to the side.
    const float eased = t * t;
    const glm::vec2 along = _flightFrom + (_flightTo - _flightFrom) * eased;
    // Swings by -60, 0 or 60 units in turn, widest at t = 0.5 and back to nothing at the end, so
    // the coin still meets its target.
    const float swing = std::sin(t * 3.14159265f) * (static_cast<float>(i % 3) - 1.0f) * 60.0f;
    coin->anchoredPosition = along + glm::vec2(swing, 0.0f);
  }
  if (!anyFlying) _flightAge = -1.0f;
}

}  // namespace Zephlark::Game
