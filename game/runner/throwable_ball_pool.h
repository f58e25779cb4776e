#pragma once
// The thrown balls of a session, kept for reuse. A ball in play is about two hundred objects (its
// fraction shells), so a queue takes a ball that has finished its trip (shrunk away, or sunk out of
// sight in a hole) from here instead of building one, and a new level's queue takes over the balls of the level going away (those still in its play excepted).
// A ball waits here inactive (or sunk), under the level of the queue that last used it, and is
// made as new (ThrowableBall::ResetForReuse) when taken.

#include <string>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace Zephlark::Game {

class PlayerQueueController;
class ThrowableBall;

class ThrowableBallPool final : public Engine::WorldService {
 public:
  explicit ThrowableBallPool(Engine::World&) {}

  // A ball of that template waiting in the pool, made as new and now `owner`'s; nullptr when
  // none waits. It is still inactive.
  ThrowableBall* Take(const std::string& templateName, PlayerQueueController& owner);
  // A ball `owner` built: it comes back here once its trip is over.
  void Add(ThrowableBall& ball, const std::string& templateName, PlayerQueueController& owner);
  // An inactive ball built ahead (BallWarmUp), free to take.
  void AddWaiting(ThrowableBall& ball, const std::string& templateName);
  // The balls of queues that are gone or go with their level at the end of this frame: those
  // queued, parked, shrinking away (once they have shrunk) and in a hole, out of play, moved under
  // `parent` and free to take. One still in the old level's play (held, rolling) goes with it.
  void TakeOverFromLevelsGoing(Engine::Transform* parent);

  // Balls the pool knows, and those waiting to be taken.
  size_t CountAll() const;
  size_t CountWaiting() const;

 private:
  struct Entry {
    Engine::Handle<ThrowableBall> ball;
    Engine::Handle<PlayerQueueController> owner;  // none while it waits after a takeover
    std::string templateName;
  };
  // Drops the balls that no longer exist (gone with a level that was not taken over).
  void DropGone();

  std::vector<Entry> _entries;
};

}  // namespace Zephlark::Game
