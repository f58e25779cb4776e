#pragma once
// The content's tuning of the runner's templates (assets/runner/RunnerTuning.json): one optional
// record per template ("character", "ball", "pickup", "plinkoBall", "ground", "tester"), each read
// over the game's defaults. Register the templates with it after loading it.

#include <string_view>

#include "engine/core/world.h"
#include "framework/core/configuration_asset.h"
#include "game/runner/runner_templates.h"

namespace Zephlark::Game {

class RunnerTuning : public Orlimo::ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "RunnerTuning";
  static constexpr const char* MenuName = "Runner/RunnerTuning";
  static constexpr const char* DefaultFileName = "RunnerTuning";
  // Where the game's own tuning lives in the asset folder.
  static constexpr std::string_view DefaultPath = "runner/RunnerTuning";

  RunnerTemplateTunings tunings;

  void Read(Engine::AssetReader& reader) override;
};

// Loads the tuning at `path` (the asset types must be registered) and registers the runner's
// templates with it. Throws the asset database's error for bad content.
const RunnerTuning& RegisterRunnerTemplatesFromContent(Engine::World& world,
                                                       std::string_view path = RunnerTuning::DefaultPath);

}  // namespace Zephlark::Game
