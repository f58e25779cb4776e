#include "game/plinko/plinko_ball_pool.h"

#include <algorithm>

#include "engine/assets/template_registry.h"
#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/physics_world.h"
#include "game/plinko/plinko_ball.h"

namespace Zephlark::Game {
Engine::Transform* PlinkoBallPool::Holder() {
  if (Engine::Transform* holder = _holder.Get()) return holder;
  // Active, so a ball built under it wakes at once; the balls waiting under it are inactive.
  Engine::GameObject& go = _world.CreateGameObject("PlinkoBallPool");
  _world.DontDestroyOnLoad(go);
  _holder = Engine::Handle<Engine::Transform>(&go.transform());
  return &go.transform();
}

void PlinkoBallPool::DropGone() {
  _entries.erase(std::remove_if(_entries.begin(), _entries.end(), [](const Entry& e) { return !e.ball.IsAlive(); }),
                 _entries.end());
}

bool PlinkoBallPool::IsWaiting(const Entry& e) const {
  const PlinkoBall* ball = e.ball.Get();
  if (!ball || e.out) return false;
  // A ball given back this frame is deactivated at its end.
  const Engine::GameObject& go = ball->gameObject();
  return !go.activeSelf() && !Engine::IsDestroyQueuedInHierarchy(go);
}

PlinkoBallPool::Entry* PlinkoBallPool::Build(std::string_view templateName, const Engine::TemplateTuning* tuning,
                                             uint64_t variant) {
  Engine::Transform* holder = Holder();
  Engine::GameObject* go = nullptr;
  PlinkoBall* ball = nullptr;
  {
    Engine::World::BuildScope scope(_world);
    go = _world.Service<Engine::TemplateRegistry>().Instantiate(_world, templateName, holder, tuning);
    if (!go) return nullptr;  // the registry logged why
    // Any template serves as a plinko ball: one without the component gets it.
    ball = go->GetComponent<PlinkoBall>();
    if (!ball) ball = &go->AddComponent<PlinkoBall>();
  }
  // Woken once (its created and enabled moments have run, its body has been made), then put away.
  go->SetActive(false);
  DropGone();
  _entries.push_back({Engine::Handle<PlinkoBall>(ball), std::string(templateName), variant, false});
  return &_entries.back();
}

PlinkoBall* PlinkoBallPool::Take(std::string_view templateName, const Engine::TemplateTuning* tuning, uint64_t variant,
                                 Engine::Transform* parent) {
  Entry* found = nullptr;
  for (Entry& e : _entries) {
    if (e.variant == variant && e.templateName == templateName && IsWaiting(e)) {
      found = &e;
      break;
    }
  }
  if (!found) found = Build(templateName, tuning, variant);
  if (!found) return nullptr;
  found->out = true;
  PlinkoBall* ball = found->ball.Get();
  ball->MakeReady(parent);
  return ball;
}

int PlinkoBallPool::Reserve(std::string_view templateName, const Engine::TemplateTuning* tuning, uint64_t variant,
                            int count) {
  DropGone();
  int have = 0;
  for (const Entry& e : _entries) {
    if (e.variant == variant && e.templateName == templateName) ++have;
  }
  _entries.reserve(_entries.size() + static_cast<size_t>(std::max(count - have, 0)));
  int built = 0;
  for (; have < count; ++have, ++built) {
    if (!Build(templateName, tuning, variant)) break;
  }
  return built;
}

void PlinkoBallPool::Rehearse(std::string_view templateName, uint64_t variant) {
  _rehearsing.clear();
  for (const Entry& e : _entries) {
    if (e.variant != variant || e.templateName != templateName || !IsWaiting(e)) continue;
    Engine::GameObject& go = e.ball->gameObject();
    // Where it waits (under the holder, at the template's pose): out of the way of play, and put
    // away before any physics step.
    go.SetActive(true);
    _rehearsing.push_back(&go);
  }
  if (_rehearsing.empty()) return;
  _world.Service<Engine::PhysicsWorld>().SyncTransforms();
  for (Engine::GameObject* go : _rehearsing) go->SetActive(false);
  {
    // Every one of them may drop at once: their drops' routine frames, made together and dropped.
    std::vector<Engine::Routine> drops;
    drops.reserve(_rehearsing.size());
    for (Engine::GameObject* go : _rehearsing) {
      if (auto* ball = go->GetComponent<PlinkoBall>()) drops.push_back(ball->UnstartedDropRoutine());
    }
  }
  _rehearsing.clear();
}

void PlinkoBallPool::Give(PlinkoBall& ball) {
  Engine::GameObject& go = ball.gameObject();
  for (Entry& e : _entries) {
    if (e.ball.Get() != &ball) continue;
    if (e.out) {
      e.out = false;
      // Where a destroy would have removed it, and in the same order.
      _world.DeactivateLater(go, 0.0f);
    }
    return;
  }
  _world.Destroy(&go);
}

void PlinkoBallPool::TakeBackFromLevelsGoing() {
  Engine::Transform* holder = nullptr;
  for (Entry& e : _entries) {
    PlinkoBall* ball = e.ball.Get();
    if (!ball) continue;
    Engine::GameObject& go = ball->gameObject();
    if (go.IsDestroyQueued() || !Engine::IsDestroyQueuedInHierarchy(go)) continue;
    if (!holder) holder = Holder();
    ball->PutAway();
    // One given back this frame is deactivated at its end already; one still out goes now.
    if (e.out) go.SetActive(false);
    e.out = false;
    go.transform().SetParent(holder, false);
  }
}

bool PlinkoBallPool::Owns(const PlinkoBall& ball) const {
  return std::any_of(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.ball.Get() == &ball; });
}

size_t PlinkoBallPool::CountAll(std::string_view templateName) const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
    return e.ball.IsAlive() && e.templateName == templateName;
  }));
}

size_t PlinkoBallPool::CountWaiting(std::string_view templateName) const {
  return static_cast<size_t>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
    return e.templateName == templateName && IsWaiting(e);
  }));
}

}  // namespace Zephlark::Game
