#pragma once
// A handful of gold coins that jump out of a point where money was earned, spin, fall back and
// shrink away, then the burst removes itself. Spawned by the board's money view on every catch.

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

  float lifetime = 0.7f;  // seconds
  float gravity = 9.0f;   // world units per second squared, downwards

  CoinBurst() { SetFrameMoments(Engine::FrameMoment::Frame); }

  // A new burst of `coins` coins at `at`, as a root object; `seed` varies their paths.
  static CoinBurst& Spawn(Engine::World& world, glm::vec3 at, int coins, uint32_t seed);

  size_t CoinCount() const { return _coins.size(); }
  // The coin's place now (its start while it is gone).
  glm::vec3 CoinPosition(size_t i) const;

  void OnFrame() override;

 private:
  struct Coin {
    Engine::Handle<Engine::Transform> transform;
    glm::vec3 velocity{0.0f};
    float spin = 0.0f;  // degrees per second about its own axis
    float angle = 0.0f;
  };
  std::vector<Coin> _coins;
  float _age = 0.0f;
};

}  // namespace Zephlark::Game
