#pragma once
// A handful of gold coins that jump out of a point where money was earned, spin, fall back and
// shrink away, then the burst goes (inactive) back to the world's shelf of bursts, where the next
// catch takes it: a catch builds nothing once a burst is at hand. Spawned by the board's money
// view on every catch; bursts are kept across levels, and the first board puts a few on the shelf
// before its first catch.

#include <cstdint>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"

namespace Engine {
class Transform;
class World;
}  // namespace Engine

namespace Zephlark::Game {

class CoinBurst final : public Engine::Behaviour {
 public:
  static constexpr float CoinSize = 0.22f;
  // Bursts put on the shelf ahead (Reserve): more than fly at once while the board spills.
  static constexpr int ReservedBursts = 24;

  float lifetime = 0.7f;  // seconds
  float gravity = 9.0f;   // world units per second squared, downwards

  CoinBurst() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // A burst of `coins` coins at `at`, as a root object (one back on the shelf, or a new one);
  // `seed` varies their paths.
  static CoinBurst& Spawn(Engine::World& world, glm::vec3 at, int coins, uint32_t seed);
  // Puts bursts of at least `coins` coins on the shelf until `bursts` wait there.
  static void Reserve(Engine::World& world, int bursts, int coins);

  size_t CoinCount() const { return _count; }
  // The coin's place now (its start while it is gone).
  glm::vec3 CoinPosition(size_t i) const;

  void OnFrame() override;
  // Back on the shelf.
  void OnDisabled() override;

 private:
  // A burst of `coins` coins, as a kept root object (a burst outlives the level it flew in).
  static CoinBurst& Build(Engine::World& world, int coins);
  // Coin objects (hidden) up to `count`.
  void AddCoins(size_t count);

  struct Coin {
    Engine::Handle<Engine::Transform> transform;
    glm::vec3 velocity{0.0f};
    float spin = 0.0f;  // degrees per second about its own axis
    float angle = 0.0f;
  };
  std::vector<Coin> _coins;  // the first _count fly; the rest wait, hidden, for a bigger burst
  size_t _count = 0;
  float _age = 0.0f;
  bool _done = false;
};

}  // namespace Zephlark::Game
