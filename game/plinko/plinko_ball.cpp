#include "game/plinko/plinko_ball.h"

#include <cmath>

#include "engine/core/world.h"
#include "engine/physics/rigidbody.h"
#include "engine/standins/renderer.h"
#include "engine/tween/tween_manager.h"
#include "framework/events/interface_bus.h"
#include "game/grid/grid_manager.h"
#include "game/grid/grid_node.h"
#include "game/grid/grid_settings.h"
#include "game/plinko/plinko_ball_pool.h"
#include "game/plinko/plinko_manager.h"

namespace Zephlark::Game {

void PlinkoBall::OnCreated() {
  _rigidbody = Engine::Handle<Engine::Rigidbody>(GetComponent<Engine::Rigidbody>());
  _gridManager = Engine::Handle<GridManager>(Orlimo::InterfaceBus<GridManager>::Get());
  const Engine::Transform& t = transform();
  _builtLocalPosition = t.localPosition();
  _builtLocalRotation = t.localRotation();
  _builtLocalScale = t.localScale();
  if (const Engine::Rigidbody* body = _rigidbody.Get()) _builtKinematic = body->isKinematic;
  if (const auto* renderer = GetComponent<Engine::Renderer>()) _builtMaterial = renderer->sharedMaterial();
}

void PlinkoBall::PutAway() {
  world().Service<Engine::TweenManager>().Kill(transform(), false);
  _dropJump = {};
  _toBoard = {};
  StopAllRoutines();
}

void PlinkoBall::MakeReady(Engine::Transform* parent) {
  Engine::Transform& t = transform();
  PutAway();
  _flyingToBoard = false;
  _destroying = false;
  _caught = false;
  val = 0;
  // The grid manager of the level it is carried into, as a new ball takes it.
  _gridManager = Engine::Handle<GridManager>(Orlimo::InterfaceBus<GridManager>::Get());
  if (Engine::Rigidbody* body = _rigidbody.Get()) {
    body->isKinematic = _builtKinematic;
    body->ResetMotion();
  }
  // A track ball takes the colour of its value when released; a board ball without a colour of
  // its own shows the template's.
  if (auto* renderer = GetComponent<Engine::Renderer>(); renderer && renderer->sharedMaterial() != _builtMaterial) {
    renderer->SetSharedMaterial(_builtMaterial);
  }
  if (t.parent() != parent) t.SetParent(parent, false);
  t.SetLocalPosition(_builtLocalPosition);
  t.SetLocalRotation(_builtLocalRotation);
  t.SetLocalScale(_builtLocalScale);
}

void PlinkoBall::OnDestroyed() {
  // Completing a flight must not bring a board ball into a level that is going away.
  _destroying = true;
  if (auto* tweens = world().FindService<Engine::TweenManager>()) tweens->Kill(transform(), true);
}

void PlinkoBall::SetColor(const Engine::Color& color) {
  auto* renderer = GetComponent<Engine::Renderer>();
  if (!renderer) return;
  // A depth colour (what a ball's value shows) is drawn with that depth's shared material.
  if (GridSettings* settings = GridSettings::TryGetInstance()) {
    for (const auto& material : settings->DepthMaterials()) {
      if (material && material->color() == color) {
        renderer->SetSharedMaterial(material);
        return;
      }
    }
  }
  renderer->material().SetColor(BaseColor, color);
}

void PlinkoBall::DropRandomly() {
  // The grid of the level it is released in (a carried ball may come from an earlier level).
  if (!_gridManager.IsAlive()) _gridManager = Engine::Handle<GridManager>(Orlimo::InterfaceBus<GridManager>::Get());
  SetColor(GridSettings::Instance().DepthColor(val - 1));
  transform().SetParent(nullptr, true);
  if (Engine::Rigidbody* body = _rigidbody.Get()) body->isKinematic = true;
  glm::vec3 u = world().random().OnUnitSphere();
  glm::vec3 target = transform().position() + glm::vec3(u.x, u.y, std::fabs(u.z));
  StartRoutine(SetPosYAndJumpAfterAFrame(target));
}

float PlinkoBall::SurfaceHeightAt(const glm::vec3& position, float fallback) {
  GridManager* grid = _gridManager.Get();
  GridNode* node = grid ? grid->GetGridFromWorldPosition(position) : nullptr;
  return node ? node->GetCeilPosition().y + transform().localScale().y : fallback;
}

Engine::Routine PlinkoBall::SetPosYAndJumpAfterAFrame(glm::vec3 target) {
  co_await Engine::EndOfFrame();
  target.y = SurfaceHeightAt(target, target.y);
  Engine::TweenOptions options;
  options.ease = Engine::Ease::Linear;
  _dropTarget = target;
  options.onComplete = [this] {
    if (Engine::Rigidbody* body = _rigidbody.Get()) body->isKinematic = true;
    // The grid may have been dug under it during the hop.
    glm::vec3 p = transform().position();
    p.y = SurfaceHeightAt(_dropTarget, p.y);
    transform().SetPosition(p);
  };
  _dropJump = world().Service<Engine::TweenManager>().Jump(transform(), target, 1.0f, 1, DropJumpSeconds,
                                                           std::move(options));
}

void PlinkoBall::OnCollect() {
  if (_flyingToBoard) return;
  MoveToEnd();
}

void PlinkoBall::MoveToEnd() {
  if (_flyingToBoard) return;
  _flyingToBoard = true;
  // A ball still hopping into place leaves the hop where it is.
  _dropJump.Kill(false);
  StopAllRoutines();

  auto& tweens = world().Service<Engine::TweenManager>();
  Engine::Transform& t = transform();
  const glm::vec3 side(EndPosX, 0.3f, t.position().z + 3.0f);
  // The run along the side is made at its speed from where the first hop lands.
  const float endZ = EndZ();
  const float alongSeconds = std::fabs(endZ - side.z) / MoveZSpeed;
  Engine::TweenOptions owned;
  owned.target = &t;
  _toBoard = tweens.CreateSequence(std::move(owned));
  _toBoard.Append(tweens.Jump(t, side, 2.0f, 1, 1.0f))
      .Append(tweens.MoveZ(t, endZ, alongSeconds))
      .Append(tweens.Jump(t, GlassPosition(), 2.0f, 1, 1.0f))
      .AppendCallback([this] { ArriveAtBoard(); });
}

namespace {
// How far the level's board stands from the standard one along the track.
float BoardShiftZ() {
  const PlinkoManager* manager = PlinkoManager::Instance();
  return manager ? manager->transform().position().z - PlinkoBall::StandardBoardZ : 0.0f;
}
}  // namespace

float PlinkoBall::EndZ() { return EndPosZ + BoardShiftZ(); }

glm::vec3 PlinkoBall::GlassPosition() { return GlassPosZ + glm::vec3(0.0f, 0.0f, BoardShiftZ()); }

void PlinkoBall::ArriveAtBoard() {
  if (_destroying) return;
  if (PlinkoManager* manager = PlinkoManager::Instance()) {
    manager->AddNewBallWithColor(GridSettings::Instance().DepthColor(val - 1), val * 10);
  }
  // Back in the session's pool (destroyed when it is none of the pool's).
  world().Service<PlinkoBallPool>().Give(*this);
}

}  // namespace Zephlark::Game
