// Feeds arbitrary bytes to the asset database as the content of one asset file, read as a type
// that reads a field of every kind, beside a few well-formed files it may reference (or that
// reference it). Any outcome but a loaded asset or an AssetError is a bug.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/assets/asset_test_types.h"
#include "engine/core/log.h"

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

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Engine::Log log;
  Engine::AssetDatabase db(Fixtures().Root(), log);
  RegisterAll(db.Types());
  db.AddMemoryFile("fuzz", std::string(reinterpret_cast<const char*>(data), size));
  try {
    auto* sampler = db.Load<Sampler>("fuzz");
    // What was read must hold together: references point at live, loaded assets.
    if (sampler->self != nullptr && sampler->self != sampler) __builtin_trap();
    for (const auto& [key, preset] : sampler->platformPresets) {
      if (preset == nullptr || !db.IsLoaded(preset->Path())) __builtin_trap();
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
