#include "game/plinko/plinko_manager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#include "economy/upgrade_resource.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "engine/standins/renderer.h"
#include "framework/core/static_state.h"
#include "framework/events/event_bus.h"
#include "framework/events/plinko_economy_events.h"
#include "framework/prefs/preference_entry_int.h"
#include "framework/prefs/stored_value_check.h"
#include "game/plinko/plinko_ball.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_sack.h"
#include "game/plinko/plinko_slot.h"
#include "game/plinko/plinko_templates.h"
#include "game/plinko/spawner_animation.h"

namespace Zephlark::Game {

Engine::CallbackList<>& PlinkoManager::OnSackAdded() {
  // The comma expression registers the reset once, when the list is first initialised. A reset
  // empties the list but keeps the object, so references to it stay valid.
  static Engine::CallbackList<> list = (Orlimo::RegisterStaticReset([] { OnSackAdded().Clear(); }),
                                        Engine::CallbackList<>{});
  return list;
}

void PlinkoManager::OnCreated() {
  _slots.clear();
  for (PlinkoSlot* slot : gameObject().GetComponentsInChildren<PlinkoSlot>()) _slots.emplace_back(slot);
  // What the level going away left out (balls lying on its track, stuck on its board) is free
  // again (it goes at the end of this frame).
  world().Service<PlinkoBallPool>().TakeBackFromLevelsGoing();
  StartRoutine(GiveExtraBallsOnStart());
}

void PlinkoManager::OnFirstFrame() {
  // The board's balls are at hand before the first one falls; built on the frame after the
  // level's build, which has enough to do.
  if (ball.empty()) return;
  auto& pool = world().Service<PlinkoBallPool>();
  const uint64_t variant = PoolVariantOf(ballTuning.get());
  if (pool.Reserve(ball, ballTuning.get(), variant, BoardBallsReserved) > 0) pool.Rehearse(ball, variant);
  // The balls fall under one parent: it has room for as many as are kept at hand, so a ball
  // landing there takes nothing from the heap.
  if (Engine::Transform* parent = BallParent())
    parent->ReserveChildren(parent->childCount() + static_cast<size_t>(BoardBallsReserved));
}

// Null: the balls are roots.
Engine::Transform* PlinkoManager::BallParent() {
  if (Engine::Transform* parent = ballParent.Get()) return parent;
  const SpawnerAnimation* spawner = ballSpawnerAnimation.Get();
  return spawner ? spawner->transform().parent() : &transform();
}

void PlinkoManager::OnFrame() { GoToMergeStateIfConditionsAreMet(); }

Engine::Routine PlinkoManager::GiveExtraBallsOnStart() {
  for (int i = 0; i < ExtraBallsOnStart; ++i) {
    // The wait comes before each ball, so the first appears after 0.1 s and the tenth after about
    // 1 s.
    co_await Engine::WaitForSeconds(ExtraBallInterval);
    AddNewBall(1);
  }
}

// ---- the board ----

glm::vec3 PlinkoManager::SpawnPosition() const {
  const SpawnerAnimation* spawner = ballSpawnerAnimation.Get();
  return spawner ? spawner->transform().position() : transform().position();
}

uint64_t PlinkoManager::PoolVariantOf(const Engine::TemplateTuning* tuning) {
  if (!tuning) return 0;
  // Board balls of equal tuning are the same ball, whichever board asked for them.
  if (const auto* board = dynamic_cast<const PlinkoBoardBallTuning*>(tuning)) {
    uint64_t v = 1469598103934665603ull;
    for (float f : {board->radius, board->bounciness, board->friction}) {
      v = (v ^ std::bit_cast<uint32_t>(f)) * 1099511628211ull;
    }
    return v | 1;
  }
  return static_cast<uint64_t>(reinterpret_cast<uintptr_t>(tuning));
}

PlinkoBall* PlinkoManager::SpawnBall(const std::string& templateName, const Engine::TemplateTuning* tuning, int power) {
  ++_collectedBall;
  Engine::World& w = world();
  Engine::Transform* parent = BallParent();
  // From the session's pool (built there when none waits).
  PlinkoBall* plinkoBall = w.Service<PlinkoBallPool>().Take(templateName, tuning, PoolVariantOf(tuning), parent);
  if (!plinkoBall) {
    // Counted all the same would hold the merge state back for the whole timer; a ball that was
    // never made is no ball.
    --_collectedBall;
    return nullptr;
  }
  glm::vec3 at = SpawnPosition();
  if (spawnSpreadX > 0.0f) at.x += w.random().Range(-spawnSpreadX, spawnSpreadX);
  // Placed and valued before it wakes, so its body starts at the spawner.
  Engine::GameObject& go = plinkoBall->gameObject();
  go.transform().SetPositionAndRotation(at, glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
  plinkoBall->val = power;
  go.SetActive(true);
  return plinkoBall;
}

PlinkoBall* PlinkoManager::AddNewBall(int power) { return SpawnBall(ball, ballTuning.get(), power); }

PlinkoBall* PlinkoManager::AddNewBallWithColor(const Engine::Color& color, int power) {
  PlinkoBall* b = AddNewBall(power);
  if (b) b->SetColor(color);
  return b;
}

PlinkoBall* PlinkoManager::AddNewBallWithMaterial(std::shared_ptr<Engine::Material> material, int power) {
  PlinkoBall* b = AddNewBall(power);
  if (!b) return nullptr;
  if (auto* renderer = b->GetComponent<Engine::Renderer>()) renderer->SetSharedMaterial(std::move(material));
  return b;
}

PlinkoBall* PlinkoManager::AddNewCustomBall(const std::string& templateName, int power) {
  return SpawnBall(templateName, nullptr, power);
}

// Still counts and announces catches after the merge state has begun, but those no longer reach
// the saved money, as the payout has already run.
void PlinkoManager::CollectBall(float moneyAdded, const glm::vec3& pos) {
  ++_destroyedBall;
  collectedMoney += moneyAdded;
  Orlimo::EventBus<Orlimo::PlinkoMoneyChangedEvent>::Emit(this, Orlimo::PlinkoMoneyChangedEvent(moneyAdded, pos));
}

// ---- the spill ----

void PlinkoManager::SpillBalls() {
  _isSpillStarted = true;
  if (SpawnerAnimation* spawner = ballSpawnerAnimation.Get()) {
    // Rewound first, so the spill plays the animation from its start even if it was played
    // earlier.
    spawner->Rewind();
    spawner->PlayNext();
  }
  StartRoutine(SpillTimerStart());
}

Engine::Routine PlinkoManager::SpillTimerStart() {
  co_await Engine::WaitForSeconds(spillMaxWaitTime);
  _isTimePassedForMergeState = true;
}

void PlinkoManager::GoToMergeStateIfConditionsAreMet() {
  if (!_isSpillStarted || _isMergeStarted) return;
  if (!_isTimePassedForMergeState && _collectedBall != _destroyedBall) return;
  _isMergeStarted = true;
  // The bonus's pay and whatever the merge state's start saves (the level's money with its record
  // as paid) are one commit.
  Engine::PreferenceStore::Batch batch(world().preferences());
  if (auto* money = savedMoney.Get()) money->Earn(std::trunc(collectedMoney));
  Orlimo::EventBus<Orlimo::MergeStateStartedEvent>::Emit(this, Orlimo::MergeStateStartedEvent{});
}

// ---- the sacks ----

int PlinkoManager::BoughtSackAmount() const {
  Orlimo::PreferenceEntryInt& entry = _boughtSackAmount;
  if (!entry.HasValue()) entry.SetValue(0);
  const int stored = entry.Value();
  const int amount = Orlimo::CheckedStoredInt(BoughtSackAmountKey, stored, 0, MaxBoughtSackAmount,
                                              std::clamp(stored, 0, MaxBoughtSackAmount));
  if (amount != stored) entry.SetValue(amount);
  return amount;
}

int PlinkoManager::NextSackCost() const {
  const int64_t cost = int64_t{costForEachSack} * BoughtSackAmount();
  return static_cast<int>(std::clamp<int64_t>(cost, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

void PlinkoManager::SetBoughtSackAmount(int amount) { _boughtSackAmount.SetValue(amount); }

// Skips slots that no longer exist, so a position in this list can differ from the _slots index
// that EmptySlotIndex and GetIndexWithLevel1Sack return.
std::vector<PlinkoSlot*> PlinkoManager::Slots() const {
  std::vector<PlinkoSlot*> out;
  out.reserve(_slots.size());
  for (const auto& h : _slots) {
    if (PlinkoSlot* s = h.Get()) out.push_back(s);
  }
  return out;
}

int PlinkoManager::EmptySlotIndex() const {
  for (size_t i = 0; i < _slots.size(); ++i) {
    if (PlinkoSlot* s = _slots[i].Get(); s && s->CanAddNewSack()) return static_cast<int>(i);
  }
  return -1;
}

int PlinkoManager::GetIndexWithLevel1Sack() const {
  for (size_t i = 0; i < _slots.size(); ++i) {
    // Only a sack that exists can be raised: a closed slot never shows the level it stores.
    if (PlinkoSlot* s = _slots[i].Get(); s && s->Sack() && s->SackLevelOnThisSlot() == 0) return static_cast<int>(i);
  }
  return -1;
}

// Levels count from 0, so sacks at levels 0 and 2 beside an empty slot give 1 + 3 = 4. Unlike
// GetIndexWithLevel1Sack, this goes by the stored level alone and does not ask whether a sack
// exists.
int PlinkoManager::GetTotalSackLevel() const {
  int total = 0;
  for (const auto& h : _slots) {
    if (PlinkoSlot* s = h.Get()) {
      const int level = s->SackLevelOnThisSlot();
      if (level >= 0) total += level + 1;
    }
  }
  return total;
}

std::vector<PlinkoSack*> PlinkoManager::GetActiveSacks() const {
  std::vector<PlinkoSack*> out;
  GetActiveSacks(out);
  return out;
}

void PlinkoManager::GetActiveSacks(std::vector<PlinkoSack*>& out) const {
  out.clear();
  for (const auto& h : _slots) {
    PlinkoSlot* s = h.Get();
    if (!s || s->SackLevelOnThisSlot() < 0) continue;
    if (PlinkoSack* sack = s->Sack()) out.push_back(sack);
  }
}

void PlinkoManager::GetShownSacks(std::vector<PlinkoSack*>& out) const {
  out.clear();
  for (const auto& h : _slots) {
    const PlinkoSlot* s = h.Get();
    if (PlinkoSack* sack = s ? s->Sack() : nullptr) out.push_back(sack);
  }
}

bool PlinkoManager::CanAffordNextSack() const {
  // Without a saved money object nothing can be bought, not even the first sack at price 0.
  const auto* money = savedMoney.Get();
  return money && money->CanAfford(static_cast<float>(NextSackCost()));
}

bool PlinkoManager::CanAddNewSack() const { return EmptySlotIndex() >= 0 && CanAffordNextSack(); }

bool PlinkoManager::IsThereAnyLevel1SackAndCanUpgradeSack() const {
  return GetIndexWithLevel1Sack() != -1 && CanAffordNextSack();
}

void PlinkoManager::AddNewSack() {
  // The sack, its price and the purchase count are one commit: a crash never leaves a free sack
  // nor money paid for none.
  Engine::PreferenceStore::Batch batch(world().preferences());
  if (CanAddNewSack()) {
    _slots[static_cast<size_t>(EmptySlotIndex())]->ChangeSackLevel(0);
  } else if (IsThereAnyLevel1SackAndCanUpgradeSack()) {
    _slots[static_cast<size_t>(GetIndexWithLevel1Sack())]->ChangeSackLevel(1);
  } else {
    return;
  }
  const int cost = NextSackCost();
  if (auto* money = savedMoney.Get()) money->Spend(static_cast<float>(cost));
  SetBoughtSackAmount(BoughtSackAmount() + 1);
  OnSackAdded().Invoke();
}

}  // namespace Zephlark::Game
