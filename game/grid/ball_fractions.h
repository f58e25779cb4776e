#pragma once
// One shell of a ball's fraction display: many small parts, hidden at first, revealed one at a
// time in the colour of a broken grid layer. When the last hidden part is revealed the shell is
// full; its parts stay visible and become the candidates for recolouring.

#include <functional>
#include <memory>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/standins/color.h"
#include "engine/standins/material.h"
#include "engine/standins/mesh_renderer.h"
#include "engine/tween/tween.h"

namespace Zephlark::Game {

class BallFractions final : public Engine::Behaviour {
 public:
  static constexpr int BaseColor = Engine::Material::BaseColor;

  float enqueueTime = 0.0f;  // set in content; nothing reads it
  int totalAmount = 0;       // parts of the shell, counted when created
  int currentAmount = 0;     // nothing reads it

  BallFractions() { SetFrameMoments(Engine::FrameMoment::None); }

  // Takes the mesh renderers of its active child objects as its parts and hides them.
  void OnCreated() override;

  // Materials a revealed part takes, shared, when its colour is one of theirs (the depth colours);
  // a part of another colour gets a material of its own. Must outlive the shell's use of it.
  void SetPalette(const std::vector<std::shared_ptr<Engine::Material>>* palette) { _palette = palette; }

  // Reveals one random hidden part in `color` with a punch of its scale. When that was the last
  // hidden part, calls onFill, then this shell's own OnFill. Nothing happens with no hidden part.
  void Add(const Engine::Color& color, const std::function<void()>& onFill);
  // Makes the revealed parts, in reveal order, the hidden list again (they stay visible).
  void OnFill();
  // Completes a running shrink, then shrinks the uniform scale by scaleDiff over timeToRescale.
  void PlayScaleTween(float scaleDiff, float timeToRescale);
  // Deactivates the object of every part in the hidden list.
  void HideAllParts();
  // As when created: every part hidden and waiting, in its first order; the shell at its first
  // scale, no tween running.
  void ResetParts();

  // The parts waiting to be revealed, and those revealed since the shell was last full.
  const std::vector<Engine::Handle<Engine::MeshRenderer>>& partRenderers() const { return _partRenderers; }
  const std::vector<Engine::Handle<Engine::MeshRenderer>>& enabledRenderers() const { return _enabledRenderers; }

 private:
  std::vector<Engine::Handle<Engine::MeshRenderer>> _partRenderers;
  std::vector<Engine::Handle<Engine::MeshRenderer>> _enabledRenderers;
  std::vector<Engine::Handle<Engine::MeshRenderer>> _partsAsCreated;
  glm::vec3 _scaleAsCreated{1.0f};
  Engine::Tween _tween;
  const std::vector<std::shared_ptr<Engine::Material>>* _palette = nullptr;
};

}  // namespace Zephlark::Game
