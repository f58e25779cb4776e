/*
 * Reads the optional per-template records of a tuning asset over the defaults, and registers the
 * runner's templates with the result.
 */
#include "game/runner/runner_tuning.h"

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/template_registry.h"

namespace Zephlark::Game {

void RunnerTuning::Read(Engine::AssetReader& reader) {
  Orlimo::ConfigurationAsset::Read(reader);
  // Starting from fresh defaults means that a record missing from the asset leaves its template at
  // the defaults, even if this object was read before.
  tunings = RunnerTemplateTunings{};
  auto record = [&reader](const char* field, auto read, auto& tuning) {
    if (reader.Has(field)) reader.Record(field, [&](Engine::AssetReader& r) { read(r, tuning); });
  };
  record("character", &ReadCharacterTuning, tunings.character);
  record("ball", &ReadThrowableBallTuning, tunings.ball);
  record("pickup", &ReadCollectibleBallTuning, tunings.pickup);
  record("plinkoBall", &ReadTrackPlinkoBallTuning, tunings.plinkoBall);
  record("ground", &ReadUnbreakableGroundTuning, tunings.ground);
  record("tester", &ReadBallTesterTuning, tunings.tester);
}

const RunnerTuning& RegisterRunnerTemplatesFromContent(Engine::World& world, std::string_view path) {
  // The reference outlives the handle returned by Load, so it relies on the asset database keeping
  // the asset loaded.
  const RunnerTuning& tuning = *world.assets().Load<RunnerTuning>(path);
  RegisterRunnerTemplates(world.Service<Engine::TemplateRegistry>(), tuning.tunings);
  return tuning;
}

}  // namespace Zephlark::Game
