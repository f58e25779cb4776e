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

// Bursts that have flown, waiting for the next catch.
struct CoinBurstShelf final : Engine::WorldService {
  explicit CoinBurstShelf(Engine::World&) {}
  std::vector<Engine::Handle<CoinBurst>> waiting;
};

CoinBurst& CoinBurst::Spawn(Engine::World& world, glm::vec3 at, int coins, uint32_t seed) {
  auto& shelf = world.Service<CoinBurstShelf>();
  CoinBurst* burst = nullptr;
  while (!burst && !shelf.waiting.empty()) {
    burst = shelf.waiting.back().Get();
    shelf.waiting.pop_back();
  }
  if (!burst) {
    Engine::GameObject& root = world.CreateGameObject("CoinBurst");
    burst = &root.AddComponent<CoinBurst>();
  }
  Engine::GameObject& root = burst->gameObject();
  root.transform().SetPosition(at);
  burst->_age = 0.0f;
  burst->_done = false;
  burst->_count = static_cast<size_t>(std::max(coins, 0));
  std::minstd_rand random(seed + 1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  for (size_t i = 0; i < std::max(burst->_count, burst->_coins.size()); ++i) {
    if (i >= burst->_coins.size()) {
      Engine::GameObject& coin = world.CreateGameObject("Coin", &root.transform());
      coin.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Coin, kCoinMaterial);
      burst->_coins.push_back({Engine::Handle<Engine::Transform>(coin.transform())});
    }
    Coin& c = burst->_coins[i];
    Engine::Transform* t = c.transform.Get();
    if (!t) continue;
    t->gameObject().SetActive(i < burst->_count);
    if (i >= burst->_count) continue;
    t->SetLocalPosition(glm::vec3(0.0f));
    t->SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    t->SetLocalScale(glm::vec3(CoinSize));
    // Up and out in a fan across the board's face, a little towards the camera.
    const float across = (static_cast<float>(i) + unit(random)) / static_cast<float>(std::max(coins, 1)) - 0.5f;
    c.velocity = {across * 4.0f, 3.0f + unit(random) * 1.5f, -0.6f};
    c.spin = 360.0f + unit(random) * 360.0f;
    c.angle = 0.0f;
  }
  root.SetActive(true);
  return *burst;
}

glm::vec3 CoinBurst::CoinPosition(size_t i) const {
  const Engine::Transform* t = _coins[i].transform.Get();
  return t ? t->position() : transform().position();
}

void CoinBurst::OnFrame() {
  const float dt = world().time().deltaTime();
  _age += dt;
  if (_age >= lifetime) {
    if (!_done) world().DeactivateLater(gameObject(), 0.0f);
    _done = true;
    return;
  }
  // Full size for the first half of its life, then shrinking away.
  const float left = 1.0f - _age / lifetime;
  const float size = CoinSize * std::min(1.0f, left * 2.0f);
  for (size_t i = 0; i < _count && i < _coins.size(); ++i) {
    Coin& c = _coins[i];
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

void CoinBurst::OnDisabled() {
  if (!_done) return;  // switched off some other way: not a burst that has flown
  world().Service<CoinBurstShelf>().waiting.emplace_back(this);
}

}  // namespace Zephlark::Game
