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
  explicit CoinBurstShelf(Engine::World&) { waiting.reserve(CoinBurst::ReservedBursts); }
  std::vector<Engine::Handle<CoinBurst>> waiting;
  size_t built = 0;  // bursts made in this world: the shelf has room for every one of them
};

CoinBurst& CoinBurst::Build(Engine::World& world, int coins) {
  Engine::GameObject& root = world.CreateGameObject("CoinBurst");
  world.DontDestroyOnLoad(root);
  CoinBurst& burst = root.AddComponent<CoinBurst>();
  burst.AddCoins(static_cast<size_t>(std::max(coins, 0)));
  // Room on the shelf now, while a burst is being made anyway: putting it away later adds nothing.
  auto& shelf = world.Service<CoinBurstShelf>();
  if (++shelf.built > shelf.waiting.capacity()) shelf.waiting.reserve(std::max(2 * shelf.waiting.capacity(), shelf.built));
  return burst;
}

void CoinBurst::AddCoins(size_t count) {
  Engine::World& w = world();
  _coins.reserve(count);
  while (_coins.size() < count) {
    Engine::GameObject& coin = w.CreateGameObject("Coin", &transform());
    coin.AddComponent<Engine::MeshRenderer>(Engine::MeshKind::Coin, kCoinMaterial);
    coin.SetActive(false);
    _coins.push_back({Engine::Handle<Engine::Transform>(coin.transform())});
  }
}

void CoinBurst::Reserve(Engine::World& world, int bursts, int coins) {
  auto& shelf = world.Service<CoinBurstShelf>();
  int have = 0;
  for (const auto& handle : shelf.waiting) {
    if (const CoinBurst* b = handle.Get(); b && b->_coins.size() >= static_cast<size_t>(std::max(coins, 0))) ++have;
  }
  shelf.waiting.reserve(shelf.waiting.size() + static_cast<size_t>(std::max(bursts - have, 0)));
  for (; have < bursts; ++have) {
    CoinBurst& burst = Build(world, coins);
    // Flown already, as far as the shelf is concerned: it goes there as it is put away.
    burst._done = true;
    burst.gameObject().SetActive(false);
  }
}

CoinBurst& CoinBurst::Spawn(Engine::World& world, glm::vec3 at, int coins, uint32_t seed) {
  auto& shelf = world.Service<CoinBurstShelf>();
  CoinBurst* burst = nullptr;
  while (!burst && !shelf.waiting.empty()) {
    burst = shelf.waiting.back().Get();
    shelf.waiting.pop_back();
  }
  if (!burst) burst = &Build(world, coins);
  Engine::GameObject& root = burst->gameObject();
  root.transform().SetPosition(at);
  burst->_age = 0.0f;
  burst->_done = false;
  burst->_count = static_cast<size_t>(std::max(coins, 0));
  std::minstd_rand random(seed + 1);
  std::uniform_real_distribution<float> unit(0.0f, 1.0f);
  burst->AddCoins(burst->_count);
  for (size_t i = 0; i < burst->_coins.size(); ++i) {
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
