#pragma once
// A place under the board for one sack. A slot opens from a level number on (openAtLevel; 0:
// always open) and keeps the level of its sack in the preference store under "Slot" and its
// index among its siblings (-1: no sack), so the sacks come back at every level load.
//
// Dropping a sack on it (HandleDeploy, from the drop target on its object): a closed slot sends
// the sack home; an empty slot takes the sack over; the sack's own slot sends it home; a sack of
// the same level merges into this slot's sack one level up; a sack of another level swaps levels
// with it. Every drop of a sack announces PlinkoMergeTriedEvent, succeeded only for a merge.

#include <string>

#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/standins/finger.h"

namespace Engine {
class DropTarget;
class TextLabel3D;
class Transform;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoSack;
class PlinkoSettings;

class PlinkoSlot final : public Engine::Behaviour {
 public:
  static constexpr const char* KeyPrefix = "Slot";
  // The highest sack level: one sack of it is worth 2^30 of the lowest, more than can be bought.
  // A stored level outside -1 to this reads as no sack, with a warning; two sacks of it do not merge.
  static constexpr int MaxSackLevel = 30;
  // A sack dropped on a closed slot goes home and the slot's lock shakes this far sideways.
  static constexpr float LockShake = 0.12f;
  static constexpr float LockShakeSeconds = 0.35f;

  int openAtLevel = 0;
  Engine::Handle<Engine::TextLabel3D> levelTMP;  // "Lvl N" (under "opens at") on a closed slot
  Engine::Handle<Engine::Transform> sackParent;  // where the sack sits (the slot itself when empty)

  PlinkoSlot() { SetFrameMoments(Engine::FrameMoment::None); }

  // Decides whether it is open, shows its label, and builds the stored sack.
  void OnCreated() override;
  // Receives drops from the drop target on its object while enabled.
  void OnEnabled() override;
  void OnDisabled() override;

  PlinkoSack* Sack() const;
  // Open, and no sack object.
  bool CanAddNewSack() const;
  bool IsOpened() const { return _isOpened; }
  const std::string& SlotKey() const { return _slotKey; }
  // The stored level; reading with nothing stored stores -1, and a level out of range is replaced
  // by -1 (with a warning) and stored so.
  int SackLevelOnThisSlot() const;
  void SetSackLevelOnThisSlot(int level);
  // Stores the level; builds the sack when there is none (an open slot only), otherwise sets the
  // sack's level with its punch.
  void ChangeSackLevel(int level);
  // Forgets the sack; the stored level becomes -1.
  void UnBindSack();
  // Takes back a sack of this slot that left the board (moved or merged away): it is hidden and
  // shown again, fresh, for the slot's next sack, so buying or moving one builds nothing.
  void KeepSpare(PlinkoSack& sack);
  // The hidden sack kept for this slot's next one, if any.
  PlinkoSack* Spare() const;
  // The sack settings of the slot's board.
  PlinkoSettings* Settings() const;
  void HandleDeploy(Engine::GameObject& dropped, const Engine::Finger& finger);
  // How many sacks this closed slot sent home with a shake.
  int refusedDrops() const { return _refusedDrops; }

  static std::string KeyFor(int siblingIndex) { return KeyPrefix + std::to_string(siblingIndex); }
  // What a closed slot's label says: the level number the slot opens at ("Lvl 3", under
  // a small "opens at"); short, so it can be big enough to read between its neighbours.
  static std::string LockedText(int openAtLevel);

 private:
  void CreateSack(int level);
  // A new sack object from the template under the sack parent, not yet shown as this slot's.
  PlinkoSack* BuildSack();
  void ShakeLock();

  Engine::Handle<PlinkoSettings> _plinkoSettings;
  Engine::Handle<PlinkoSack> _sack;
  Engine::Handle<PlinkoSack> _spare;  // hidden, for the next sack of an open slot
  Engine::Handle<Engine::DropTarget> _dropTarget;
  int _dropListener = 0;
  std::string _slotKey;
  bool _isOpened = false;
  int _refusedDrops = 0;
};

}  // namespace Zephlark::Game
