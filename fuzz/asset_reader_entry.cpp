// Arbitrary bytes as the content of one asset file, read as a type that reads a field of every
// kind, beside a few well-formed files it may reference (or that reference it). Any outcome but a
// loaded asset or an AssetError is a fault.

#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/assets/asset_test_types.h"
#include "engine/core/log.h"
#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {

namespace {

using namespace Engine::TestAssets;

const TestFolder& Fixtures() {
  static TestFolder folder;
  static bool written = [] {
    folder.Write("presets/Phone.json", R"({"type": "Preset", "TargetFrameRate": 60})");
    folder.Write("grid.json", R"({"type": "Grid", "nodeSize": 0.25, "colors": ["#FF0000"], "editorPreset": "presets/Phone"})");
    folder.Write("nodes/a.json", R"({"type": "Node", "next": "nodes/b", "others": ["fuzz"]})");
    folder.Write("nodes/b.json", R"({"type": "Node", "next": "nodes/a"})");
    return true;
  }();
  (void)written;
  return folder;
}

}  // namespace

int AssetReaderEntry(const uint8_t* data, size_t size) {
  Engine::Log log;
  Engine::AssetDatabase db(Fixtures().Root(), log);
  RegisterAll(db.Types());
  db.AddMemoryFile("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  try {
    auto* sampler = db.Load<Sampler>("fuzz");
    // What was read must hold together: references point at live, loaded assets.
    Require(sampler->self == nullptr || sampler->self == sampler, "a self reference is the asset itself");
    for (const auto& [key, preset] : sampler->platformPresets) {
      Require(preset != nullptr && db.IsLoaded(preset->Path()), "a reference points at a loaded asset");
    }
  } catch (const Engine::AssetError&) {
  }
  // The same bytes met through a folder scan and through another file's reference.
  try {
    db.LoadAll<Engine::Asset>("");
  } catch (const Engine::AssetError&) {
  }
  return 0;
}

}  // namespace Zephlark::Fuzz
