/*
 * Reveals a shell's parts in random order and recycles them once all are shown. Add moves handles
 * from the hidden list to the revealed one; when the hidden list runs out the two swap, so later
 * calls recolour visible parts. OnCreated has to run first, as it records the parts and the scale
 * that ResetParts restores. Punch tweens act on single parts, the shrink tween on the whole shell.
 */
#include "game/grid/ball_fractions.h"

#include <glm/vec3.hpp>

#include "engine/core/world.h"
#include "engine/tween/tween_manager.h"

namespace Zephlark::Game {

void BallFractions::OnCreated() {
  _partRenderers.clear();
  std::vector<Engine::MeshRenderer*> found;
  for (Engine::Transform* child : transform().children()) {
    if (child->gameObject().activeInHierarchy()) child->gameObject().GetComponentsInChildren(found);
  }
  for (Engine::MeshRenderer* r : found) _partRenderers.emplace_back(r);
  _partsAsCreated = _partRenderers;
  _scaleAsCreated = transform().localScale();
  _enabledRenderers.clear();
  // Both lists hold at most every part, so revealing and refilling never grow them again.
  _enabledRenderers.reserve(_partRenderers.size());
  totalAmount = static_cast<int>(_partRenderers.size());
  HideAllParts();
}

void BallFractions::Add(const Engine::Color& color, const std::function<void()>& onFill) {
  Engine::MeshRenderer* part = nullptr;
  // Each pass removes one handle, so the loop ends with a live part or an empty list: if the first
  // pick of 3 is dead, the next draws from 2.
  while (!_partRenderers.empty() && !part) {
    const int pick = world().random().Range(0, static_cast<int>(_partRenderers.size()));
    Engine::Handle<Engine::MeshRenderer> chosen = _partRenderers[static_cast<size_t>(pick)];
    _partRenderers.erase(_partRenderers.begin() + pick);
    part = chosen.Get();
    if (part) _enabledRenderers.push_back(chosen);  // a part destroyed with its object is dropped
  }
  if (!part) return;

  part->gameObject().SetActive(true);
  const std::shared_ptr<Engine::Material>* shared = nullptr;
  if (_palette) {
    for (const auto& m : *_palette) {
      if (m && m->color() == color) {
        shared = &m;
        break;
      }
    }
  }
  if (shared) {
    part->SetSharedMaterial(*shared);
  } else {
    part->material().SetColor(BaseColor, color);
  }
  auto& tweens = world().Service<Engine::TweenManager>();
  // A part recoloured while still punching would otherwise keep the punch's scale as its rest size.
  tweens.Kill(part->transform(), true);
  tweens.PunchScale(part->transform(), glm::vec3(1.2f), 0.3f, 3, 1.0f);

  if (_partRenderers.empty()) {
    // The callback runs before the swap, so it still sees an empty hidden list, and an Add made
    // from it reveals nothing.
    if (onFill) onFill();
    OnFill();
  }
}

void BallFractions::OnFill() {
  _partRenderers.swap(_enabledRenderers);
  _enabledRenderers.clear();
}

void BallFractions::PlayScaleTween(float scaleDiff, float timeToRescale) {
  if (_tween.IsActive()) _tween.Kill(true);
  // Measured after the kill above, so shrinks add up exactly: two calls of 0.1 from scale 1.0 aim
  // at 0.9, then 0.8, even when the second interrupts the first.
  const float target = transform().localScale().x - scaleDiff;
  _tween = world().Service<Engine::TweenManager>().Scale(transform(), target, timeToRescale);
}

void BallFractions::ResetParts() {
  auto& tweens = world().Service<Engine::TweenManager>();
  // Stopped before the scale is restored, or a running shrink would overwrite it.
  if (_tween.IsActive()) _tween.Kill(false);
  _tween = {};
  tweens.Kill(transform(), false);
  transform().SetLocalScale(_scaleAsCreated);
  // A part still punching comes back at its rest size.
  for (const auto& handle : _enabledRenderers) {
    if (Engine::MeshRenderer* part = handle.Get()) tweens.Kill(part->transform(), true);
  }
  // After a fill the visible parts are in this list, and the last may still be punching.
  for (const auto& handle : _partRenderers) {
    if (Engine::MeshRenderer* part = handle.Get()) tweens.Kill(part->transform(), true);
  }
  _partRenderers = _partsAsCreated;
  _enabledRenderers.clear();
  HideAllParts();
}

void BallFractions::HideAllParts() {
  for (const auto& handle : _partRenderers) {
    if (Engine::MeshRenderer* part = handle.Get()) part->gameObject().SetActive(false);
  }
}

}  // namespace Zephlark::Game
