/*
 * Turns three level events into a list of records. A load appends a record, and the start and
 * completion events then fill in the last one, so both depend on a load having come first. Money
 * is read at the load and again at the completion, and SummaryLine works out the gain from those
 * two amounts alone.
 */
#include "app/level_tracker.h"

#include <cmath>

#include <fmt/format.h>

#include "economy/upgrade_resource.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/events/event_bus.h"

namespace Zephlark::App {

namespace {

using Orlimo::EventBus;
using Orlimo::EventListener;
using Orlimo::LevelCompletedEvent;
using Orlimo::LevelLoadCompletedEvent;
using Orlimo::LevelStartEvent;

}  // namespace

// The listeners are bound to this object's address, which is why the class cannot be copied and
// why the destructor has to remove the same three.
LevelTracker::LevelTracker(Engine::World& world) : _world(world) {
  EventBus<LevelLoadCompletedEvent>::AddListener(
      EventListener<LevelLoadCompletedEvent>::Of<&LevelTracker::OnLevelLoadCompleted>(this));
  EventBus<LevelStartEvent>::AddListener(EventListener<LevelStartEvent>::Of<&LevelTracker::OnLevelStart>(this));
  EventBus<LevelCompletedEvent>::AddListener(
      EventListener<LevelCompletedEvent>::Of<&LevelTracker::OnLevelCompleted>(this));
}

LevelTracker::~LevelTracker() {
  EventBus<LevelLoadCompletedEvent>::RemoveListener(
      EventListener<LevelLoadCompletedEvent>::Of<&LevelTracker::OnLevelLoadCompleted>(this));
  EventBus<LevelStartEvent>::RemoveListener(EventListener<LevelStartEvent>::Of<&LevelTracker::OnLevelStart>(this));
  EventBus<LevelCompletedEvent>::RemoveListener(
      EventListener<LevelCompletedEvent>::Of<&LevelTracker::OnLevelCompleted>(this));
}

// Counts completed levels whatever their outcome: a failed level counts as much as a won one, so a
// run asked for three levels may end with three failures.
int LevelTracker::CompletedCount() const {
  int n = 0;
  for (const LevelRecord& r : _levels) n += r.completed ? 1 : 0;
  return n;
}

float LevelTracker::Money() const {
  // The live resource first: doors pay into its amount, and it is saved only at the level's end.
  if (const auto* money = FindMoney(_world)) return money->value;
  // Between levels the store's amount; a damaged one (loaded by no level yet) shows as 0, never
  // as a number the summary cannot print.
  const float stored = _world.preferences().GetFloat(MoneyKey, 0.0f);
  // The isfinite test turns away NaN and infinity, and the bound turns away finite amounts too
  // large to be real. SummaryLine later casts the amount to long long, which is undefined for
  // values out of its range.
  return std::isfinite(stored) && std::fabs(stored) <= Orlimo::UpgradeSystem::UpgradeResource::MaxStoredAmount ? stored
                                                                                                              : 0.0f;
}

Orlimo::UpgradeSystem::UpgradeResource* LevelTracker::FindMoney(Engine::World& world) {
  for (auto* resource : world.FindObjectsOfType<Orlimo::UpgradeSystem::UpgradeResource>()) {
    if (resource->resourceName == MoneyKey) return resource;
  }
  return nullptr;
}

// Appending can move the whole list, so pointers and references to earlier records do not survive
// a load. The other handlers ask Current() afresh each time for that reason.
void LevelTracker::OnLevelLoadCompleted(Orlimo::EventSender, const LevelLoadCompletedEvent& e) {
  LevelRecord record;
  record.number = e.VirtualLevelIndexAfterLoad() + 1;
  record.levelIndex = e.CurrentLevelIndexAfterLoad();
  record.loadedFrame = _world.time().frameCount();
  record.loadedAt = _world.time().time();
  record.moneyAtLoad = Money();
  record.moneyAtEnd = record.moneyAtLoad;
  _levels.push_back(std::move(record));
}

void LevelTracker::OnLevelStart(Orlimo::EventSender, const LevelStartEvent&) {
  LevelRecord* record = Current();
  // Only the first start after a load counts. A repeated one would overwrite startedFrame with a
  // later frame.
  if (!record || record->started) return;
  record->started = true;
  record->startedFrame = _world.time().frameCount();
}

void LevelTracker::OnLevelCompleted(Orlimo::EventSender, const LevelCompletedEvent& e) {
  LevelRecord* record = Current();
  // A second completion of the same level is dropped, so the callback runs once per record and the
  // first result stands.
  if (!record || record->completed) return;
  record->completed = true;
  record->success = e.IsSuccess();
  record->score = e.Score();
  record->completedFrame = _world.time().frameCount();
  record->completedAt = _world.time().time();
  record->moneyAtEnd = Money();
  // The stats must be filled in before onLevelFinished runs, since a callback that prints the
  // summary line reads them from the record.
  if (describeStats) record->stats = describeStats();
  if (onLevelFinished) onLevelFinished(*record);
}

std::string LevelTracker::SummaryLine(const LevelRecord& r) {
  // Money is shown in whole units, truncated toward zero like every money amount of the game.
  const auto money = static_cast<long long>(std::trunc(r.moneyAtEnd));
  std::string line = fmt::format("level {} (index {}): ", r.number, r.levelIndex);
  if (r.completed) {
    // The gain is truncated after the subtraction, so it can differ by one from the whole amounts:
    // 100.9 at the load and 350.2 at the end give money 350 and a gain of +249, not +250.
    const auto gained = static_cast<long long>(std::trunc(r.moneyAtEnd - r.moneyAtLoad));
    line += fmt::format("{} in {:.1f} s, money {} ({:+d})", r.success ? "success" : "fail", r.completedAt - r.loadedAt,
                        money, gained);
  } else {
    line += fmt::format("unfinished ({}), money {}", r.started ? "running" : "not started", money);
  }
  if (!r.stats.empty()) line += ", " + r.stats;
  return line;
}

}  // namespace Zephlark::App
