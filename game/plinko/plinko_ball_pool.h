#pragma once
// The session's plinko balls, kept for reuse: the small balls a grinder scatters on the track and
// the balls falling through the board. A grinder or the board takes a ball from here instead of
// building one, and gives it back where it would have been destroyed (a track ball once it reaches
// the board, a board ball once it is caught); what a finished level leaves out (balls lying on its
// track, balls stuck on its board) comes back when the next level's board is built. So a thrown
// ball carries no objects of its own for its plinko balls, and once the session has built what
// its busiest moment needs, grinding and spilling build nothing.
//
// A waiting ball is inactive, under a holder kept across levels. Balls are told apart by template
// name and a variant the caller gives (the board's ball tuning, which may differ from board to
// board), so a ball is only ever handed out as the template and tuning it was built from.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/world.h"

namespace Engine {
struct TemplateTuning;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoBall;

class PlinkoBallPool final : public Engine::WorldService {
 public:
  explicit PlinkoBallPool(Engine::World& world) : _world(world) {}

  // A ball of that template and variant, now under `parent` (null: a root) at the template's local
  // pose, as built: value 0, not caught, not flying, its body at rest and of the kind built, its
  // material the template's. Still inactive: the caller places it and activates it. Built when none
  // waits (a template without a PlinkoBall gets one); nullptr when the template cannot be built.
  PlinkoBall* Take(std::string_view templateName, const Engine::TemplateTuning* tuning, uint64_t variant,
                   Engine::Transform* parent);
  // Builds balls of that template and variant until at least `count` exist (waiting or out). Each
  // is woken once and put away, so that taking it later builds and allocates nothing. Returns how
  // many it built.
  int Reserve(std::string_view templateName, const Engine::TemplateTuning* tuning, uint64_t variant, int count);
  // Wakes every waiting ball of that template and variant at once, lets the physics world take them
  // in, and puts them away again: the world's allocator has then held them all, so that as many
  // out in play at once take nothing new from the heap.
  void Rehearse(std::string_view templateName, uint64_t variant);
  // Back in the pool where it would have been destroyed: deactivated at the end of this frame. A
  // ball that is not the pool's is destroyed.
  void Give(PlinkoBall& ball);
  // The pool's balls under a level that goes at the end of this frame (on its track, on its board,
  // flying between them) come back now, without reaching anything.
  void TakeBackFromLevelsGoing();

  bool Owns(const PlinkoBall& ball) const;
  // Balls of that template the pool holds, and those of them waiting to be taken.
  size_t CountAll(std::string_view templateName) const;
  size_t CountWaiting(std::string_view templateName) const;

 private:
  struct Entry {
    Engine::Handle<PlinkoBall> ball;
    std::string templateName;
    uint64_t variant = 0;
    bool out = false;  // taken and not given back
  };
  // Builds one ball under the holder, woken and put away; its entry is added (waiting).
  Entry* Build(std::string_view templateName, const Engine::TemplateTuning* tuning, uint64_t variant);
  Engine::Transform* Holder();
  bool IsWaiting(const Entry& e) const;
  void DropGone();

  Engine::World& _world;
  Engine::Handle<Engine::Transform> _holder;
  std::vector<Entry> _entries;
  std::vector<Engine::GameObject*> _rehearsing;  // Rehearse's list, kept with its room
};

}  // namespace Zephlark::Game
