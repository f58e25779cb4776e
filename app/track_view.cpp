#include "app/track_view.h"

#include <algorithm>
#include <cmath>

#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/physics/collider.h"
#include "framework/events/interface_bus.h"
#include "game/doors/door.h"
#include "game/grid/grid_manager.h"
#include "game/plinko/grinder.h"
#include "game/plinko/plinko_ball.h"
#include "game/runner/collectible_ball.h"
#include "game/runner/props/collectible.h"
#include "game/runner/props/obstacle.h"

namespace Zephlark::App {

namespace {

// How far before and after a grinder its plinko balls are looked for, and how often (in looks).
constexpr float GrinderReachBefore = 10.0f, GrinderReachAfter = 20.0f;
constexpr int PlinkoBallLookEvery = 15;

// Ten units ahead weigh half as much as what is right in front.
float Nearness(float distance) { return 1.0f / (1.0f + std::max(distance, 0.0f) / 10.0f); }

}  // namespace

std::optional<float> BestLane(const std::vector<TrackThing>& ahead, float fromX, float fromZ, float left, float right,
                              float halfWidth) {
  if (ahead.empty() || right < left) return std::nullopt;
  constexpr float Step = 0.05f;
  const int lanes = static_cast<int>(std::floor((right - left) / Step)) + 1;
  std::optional<float> best;
  float bestScore = 0.0f;
  bool anyWorth = false;
  for (int i = 0; i < lanes; ++i) {
    const float x = left + Step * static_cast<float>(i);
    float score = 0.0f;
    for (const TrackThing& thing : ahead) {
      if (std::abs(x - thing.x) < thing.halfWidth + halfWidth) score += thing.worth * Nearness(thing.z - fromZ);
    }
    anyWorth = anyWorth || score != 0.0f;
    constexpr float Tie = 1e-4f;
    if (!best || score > bestScore + Tie || (score > bestScore - Tie && std::abs(x - fromX) < std::abs(*best - fromX))) {
      best = x;
      bestScore = score;
    }
  }
  return anyWorth ? best : std::nullopt;
}

std::optional<TrackView> TrackWatcher::Look() {
  Engine::Transform* character = Orlimo::InterfaceBus<Engine::Transform>::Get();
  Game::GridManager* grid = Orlimo::InterfaceBus<Game::GridManager>::Get();
  if (!character || !grid || !grid->IsBuilt()) return std::nullopt;
  TrackView view;
  const glm::vec3 at = character->position();
  view.characterX = at.x;
  // Cell centres run from startPosX in steps of nodeSize; the edges lie half a cell outside them.
  const float half = grid->nodeSize() * 0.5f;
  view.left = grid->transform().position().x + grid->startPosX() - half;
  view.right = view.left + grid->nodeSize() * static_cast<float>(grid->gridAmountX());

  // A new grid is a new level: look its things up once.
  if (grid != _grid) {
    _grid = grid;
    _things.clear();
    Engine::World& world = grid->world();
    for (auto* door : world.FindObjectsOfType<Game::Door>()) _things.push_back({Engine::Handle<Engine::Behaviour>(door), Kind::Door});
    for (auto* pickup : world.FindObjectsOfType<Game::Collectible>()) {
      _things.push_back({Engine::Handle<Engine::Behaviour>(pickup), Kind::Pickup});
    }
    for (auto* ball : world.FindObjectsOfType<Game::CollectıbleBall>()) {
      _things.push_back({Engine::Handle<Engine::Behaviour>(ball), Kind::Pickup});
    }
    for (auto* obstacle : world.FindObjectsOfType<Game::Obstacle>()) {
      _things.push_back({Engine::Handle<Engine::Behaviour>(obstacle), Kind::Obstacle});
    }
    _grinders.clear();
    for (auto* grinder : world.FindObjectsOfType<Game::Grinder>()) _grinders.emplace_back(grinder);
    _plinkoBalls.clear();
  }
  // The balls a grinder scatters appear during the run, beside the grinder in its level: looked
  // for there while one is near.
  if (_looks++ % PlinkoBallLookEvery == 0) {
    _plinkoBalls.clear();
    for (const Engine::Handle<Engine::Behaviour>& handle : _grinders) {
      const Engine::Behaviour* grinder = handle.Get();
      const Engine::Transform* level = grinder ? grinder->transform().parent() : nullptr;
      const float dz = grinder ? grinder->transform().position().z - at.z : 0.0f;
      if (!level || dz >= GrinderReachBefore || dz <= -GrinderReachAfter) continue;
      for (const Engine::Transform* child : level->children()) {
        auto* ball = child->gameObject().GetComponent<Game::PlinkoBall>();
        if (!ball) continue;
        const glm::vec3 p = child->position();
        // On the track ahead; not those flying to the board or on it.
        if (p.z >= at.z && p.z - at.z <= sight && p.x > view.left && p.x < view.right && p.y < 0.5f) {
          _plinkoBalls.emplace_back(ball);
        }
      }
    }
  }
  _ahead.clear();
  for (const Thing& listed : _things) {
    Engine::Behaviour* thing = listed.behaviour.Get();
    if (!thing || !thing->isActiveAndEnabled()) continue;
    const Engine::Collider* collider = thing->GetComponentInChildren<Engine::Collider>();
    // An obstacle that opened, a pickup taken: nothing to touch any more.
    if (!collider || !collider->isActiveAndEnabled()) continue;
    const Engine::Bounds box = collider->bounds();
    if (box.max().z < at.z || box.min().z - at.z > sight) continue;
    TrackThing seen{box.center.x, box.center.z, box.extents.x, 0.0f};
    if (listed.kind == Kind::Door) {
      const auto* door = static_cast<const Game::Door*>(thing);
      // Through the door, not along its post: the whole character inside its width.
      seen.halfWidth = std::max(box.extents.x - 2.0f * characterHalfWidth, 0.05f);
      const float value = door->GetShownValue();
      seen.worth = value > 0.0f ? TrackWorths::GoodDoor + std::min(value, 10.0f) : value < 0.0f ? TrackWorths::BadDoor : 0.0f;
    } else if (listed.kind == Kind::Obstacle) {
      seen.worth = TrackWorths::Obstacle;
    } else {
      seen.worth = TrackWorths::Pickup;
    }
    _ahead.push_back(seen);
  }
  for (const Engine::Handle<Engine::Behaviour>& handle : _plinkoBalls) {
    const Engine::Behaviour* ball = handle.Get();
    if (!ball || !ball->isActiveAndEnabled()) continue;
    const glm::vec3 p = ball->transform().position();
    if (p.z < at.z || p.x < view.left || p.x > view.right || p.y >= 0.5f) continue;  // passed, or collected
    _ahead.push_back({p.x, p.z, ball->transform().lossyScale().x * 0.5f, TrackWorths::PlinkoBall});
  }
  const float margin = characterHalfWidth;
  view.aim = BestLane(_ahead, at.x, at.z, view.left + margin, view.right - margin, characterHalfWidth);
  return view;
}

}  // namespace Zephlark::App
