#pragma once
// The level's sack settings (one per level scene): the sack template the slots build their sacks
// from, and the colour of every sack level.

#include <memory>
#include <string>
#include <vector>

#include "engine/standins/color.h"
#include "framework/core/scene_singleton.h"

namespace Engine {
struct TemplateTuning;
}  // namespace Engine

namespace Zephlark::Game {

class PlinkoSettings final : public Orlimo::SceneSingleton<PlinkoSettings> {
 public:
  // A registered template whose root carries a PlinkoSack, with its tuning (none: its defaults).
  std::string sackPrefab;
  std::shared_ptr<const Engine::TemplateTuning> sackPrefabTuning;
  // By sack level; levels past the last entry use the last colour.
  std::vector<Engine::Color> sackColors;

  PlinkoSettings() { SetFrameMoments(Engine::FrameMoment::None); }

  // The colour of a sack level (clamped into the list); raises OrlimoCommonException when the
  // list is empty.
  const Engine::Color& SackColor(int level) const;
};

}  // namespace Zephlark::Game
