#pragma once
// Pays a fixed amount into the saved money when told to (bound to a control or a scene event in
// the level's content).

#include "engine/core/component.h"

namespace Zephlark::Game {

class MoneyGiver final : public Engine::Behaviour {
 public:
  static constexpr const char* ResourceKey = "gold_saved";

  float amount = 0.0f;

  MoneyGiver() { SetFrameMoments(Engine::FrameMoment::None); }

  // Announces ResourceChangeEvent for the saved money with the amount truncated to a whole number.
  void GiveMoney();
};

}  // namespace Zephlark::Game
