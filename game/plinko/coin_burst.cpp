#include "game/plinko/coin_burst.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/standins/material.h"
#include "engine/standins/mesh_renderer.h"

namespace Zephlark::Game {

namespace {

const auto kCoinMaterial = std::make_shared<Engine::Material>("Coin", Engine::Color(1.0f, 0.80f, 0.15f, 0.9f));

}  // namespace

CoinBurst& CoinBurst::Spawn(Engine::World& world, glm::vec3 at, int coins, uint32_t seed) {
  Engine::GameObject& root = world.CreateGameObject("CoinBurst");
  root.transform().SetPosition(at);
  CoinBurst& burst = root.AddComponent<CoinBurst>();
  std::minstd_rand random(seed + 1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (int i = 0; i < coins; ++i) {
    Engine::GameObject& coin = world.CreateGameObject("Coin", &root.transform());
    coin.transform().SetLocalScale(glm::vec3(CoinSize));
    coin.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Coin, kCoinMaterial);
    // Up and out in a fan across the board's face, a little towards the camera.
    const float across = (static_cast<float>(i) + unit(random)) / static_cast<float>(std::max(coins, 1)) - 0.5f;
    Coin c;
    c.transform = Engine::Handle<Engine::Transform>(coin.transform());
    c.velocity = {across * 4.0f, 3.0f + unit(random) * 1.5f, -0.6f};
    c.spin = 360.0f + unit(random) * 360.0f;
    burst._coins.push_back(c);
  }
  return burst;
}

glm::vec3 CoinBurst::CoinPosition(size_t i) const {
  const Engine::Transform* t = _coins[i].transform.Get();
  return t ? t->position() : transform().position();
}

void CoinBurst::OnFrame() {
  const float dt = world().time().deltaTime();
  _age += dt;
  if (_age >= lifetime) {
    world().Destroy(&gameObject());
    return;
  }
  // Full size for the first half of its life, then shrinking away.
  const float left = 1.0f - _age / lifetime;
  const float size = CoinSize * std::min(1.0f, left * 2.0f);
  for (Coin& c : _coins) {
    Engine::Transform* t = c.transform.Get();
    if (!t) continue;
    c.velocity.y -= gravity * dt;
    c.angle += c.spin * dt;
    t->SetLocalPosition(t->localPosition() + c.velocity * dt);
    // Standing on its rim, facing the camera, turning about the vertical.
    t->SetLocalEulerAngles({90.0f, c.angle, 0.0f});
    t->SetLocalScale(glm::vec3(size));
  }
}

}  // namespace Zephlark::Game
