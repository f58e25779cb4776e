#pragma once
// Runs the plinko bonus of a level (one per level scene).
//
// The board: ten board balls of power 1 at the start, then one more for every track ball that
// reaches the glass; catches add to collectedMoney. Board balls come from the session's
// PlinkoBallPool and go back there when caught. The spill (started by the finish line): the
// spawner's animation plays and a timer runs; once every spawned ball was caught, or the timer ran
// out, collectedMoney (truncated) is earned into the saved money and MergeStateStartedEvent starts
// the merge state, once per level.
//
// The sack shop: slots below the manager, each holding at most one sack; purchases put a level-0
// sack into the first free open slot, or, with every open slot full, raise the first level-0 sack
// by one. The first sack is free; each purchase raises the next price by costForEachSack. The
// number of purchases is saved under "BoughtSackAmount".

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/standins/callback_list.h"
#include "engine/standins/color.h"
#include "framework/core/scene_singleton.h"
#include "framework/prefs/preference_entry_int.h"

namespace Engine {
class Button;
class Material;
struct TemplateTuning;
class Transform;
}  // namespace Engine

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
}  // namespace Zephlark::Orlimo::UpgradeSystem

namespace Zephlark::Game {

class PlinkoBall;
class PlinkoSack;
class PlinkoSlot;
class SpawnerAnimation;

class PlinkoManager final : public Orlimo::SceneSingleton<PlinkoManager> {
 public:
  static constexpr const char* BoughtSackAmountKey = "BoughtSackAmount";
  // The most purchases a save may hold (every slot of the highest sack level is fewer); a stored
  // count outside 0 to this is brought into it, with a warning.
  static constexpr int MaxBoughtSackAmount = 1 << 30;
  static constexpr int ExtraBallsOnStart = 10;
  static constexpr float ExtraBallInterval = 0.1f;
  // Board balls built (in the session's PlinkoBallPool) when the first board starts: more than a
  // board holds at once in play (a long session's busiest board has 45), so the spill builds none.
  static constexpr int BoardBallsReserved = 64;

  // ---- references ----
  Engine::Handle<Engine::Button> buyButton;  // where the buy tutorial points
  Engine::Handle<Orlimo::UpgradeSystem::UpgradeResource> savedMoney;
  // The board ball template (a registered template with its tuning, none for its defaults).
  std::string ball;
  std::shared_ptr<const Engine::TemplateTuning> ballTuning;
  // The spawner: board balls appear at its transform's position; the spill plays it.
  Engine::Handle<SpawnerAnimation> ballSpawnerAnimation;
  // Board balls appear up to this far left or right of the spawner (0: on it), so they do not
  // stack on one point or balance on the peg below it.
  float spawnSpreadX = 0.0f;
  // Where board balls are kept (so they go with the level); the spawner's parent when empty.
  Engine::Handle<Engine::Transform> ballParent;

  // ---- settings ----
  int costForEachSack = 100;
  float spillMaxWaitTime = 10.0f;

  // Money caught on the board during this level.
  float collectedMoney = 0.0f;

  PlinkoManager() { SetFrameMoments(Engine::FrameMoment::FirstFrame | Engine::FrameMoment::Frame); }

  // Collects its slots, takes back the plinko balls of the level going away and starts giving the
  // ten start balls.
  void OnCreated() override;
  // Makes sure the session's pool holds the board's balls (the first board builds them).
  void OnFirstFrame() override;
  // Starts the merge state once the spill is over.
  void OnFrame() override;

  // ---- the board ----
  void SpillBalls();
  // A board ball of `power` at the spawner, from the session's PlinkoBallPool; nullptr when the
  // template cannot be built. Whatever catches it gives it back to the pool.
  PlinkoBall* AddNewBall(int power);
  PlinkoBall* AddNewBallWithColor(const Engine::Color& color, int power);
  PlinkoBall* AddNewBallWithMaterial(std::shared_ptr<Engine::Material> material, int power);
  // A copy of another template at the spawner, with a PlinkoBall added.
  PlinkoBall* AddNewCustomBall(const std::string& templateName, int power);
  // A board ball was caught: counts it, adds the money and announces it.
  void CollectBall(float moneyAdded, const glm::vec3& pos);
  bool IsMergeStarted() const { return _isMergeStarted; }
  bool IsSpillStarted() const { return _isSpillStarted; }
  bool IsTimePassedForMergeState() const { return _isTimePassedForMergeState; }
  int SpawnedBallCount() const { return _collectedBall; }
  int CaughtBallCount() const { return _destroyedBall; }
  glm::vec3 SpawnPosition() const;

  // ---- the sacks ----
  // Raised after every purchase.
  static Engine::CallbackList<>& OnSackAdded();
  // Purchases so far; reading it with nothing stored stores 0.
  int BoughtSackAmount() const;
  void SetBoughtSackAmount(int amount);
  // costForEachSack x BoughtSackAmount, at most the largest int.
  int NextSackCost() const;
  // The first slot holding a level-0 sack, or -1.
  int GetIndexWithLevel1Sack() const;
  // Sum of (stored level + 1) over the slots; empty slots add nothing.
  int GetTotalSackLevel() const;
  // The sacks of the slots whose stored level is 0 or more, in slot order.
  std::vector<PlinkoSack*> GetActiveSacks() const;
  // The same into `out` (cleared first), for callers on the frame path.
  void GetActiveSacks(std::vector<PlinkoSack*>& out) const;
  // The sack objects standing on the slots, in slot order, without reading the save: for what is
  // drawn every frame (each stored-level read is a query of the save).
  void GetShownSacks(std::vector<PlinkoSack*>& out) const;
  bool CanAddNewSack() const;
  bool IsThereAnyLevel1SackAndCanUpgradeSack() const;
  // The first slot that can take a new sack, or -1.
  int EmptySlotIndex() const;
  bool CanAffordNextSack() const;
  void AddNewSack();
  // The slots below the manager, in hierarchy order (as collected when it was created).
  std::vector<PlinkoSlot*> Slots() const;

 private:
  // Where a spawned board ball is put (null: it is a root).
  Engine::Transform* BallParent();
  Engine::Routine GiveExtraBallsOnStart();
  Engine::Routine SpillTimerStart();
  void GoToMergeStateIfConditionsAreMet();
  PlinkoBall* SpawnBall(const std::string& templateName, const Engine::TemplateTuning* tuning, int power);
  // Tells board balls of different tuning apart in the pool.
  static uint64_t PoolVariantOf(const Engine::TemplateTuning* tuning);

  std::vector<Engine::Handle<PlinkoSlot>> _slots;
  // The purchase counter's entry, made once: the buy button reads it several times a refresh.
  mutable Orlimo::PreferenceEntryInt _boughtSackAmount{BoughtSackAmountKey, 0};
  int _collectedBall = 0;
  int _destroyedBall = 0;
  bool _isTimePassedForMergeState = false;
  bool _isSpillStarted = false;
  bool _isMergeStarted = false;
};

}  // namespace Zephlark::Game
