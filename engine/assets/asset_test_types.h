/*
 * Each class here fills its public fields from an AssetReader in Read, and RegisterAll enters the
 * classes in a type registry under their TypeName. Classes derived from TestModule run its Read
 * first on the same reader, so their files take its field as well. References to other assets are
 * held as raw pointers that these classes do not delete. Members start with usable defaults, so an
 * object that has not been read yet is still in a defined state.
 */
#pragma once
// Small asset classes for the asset database's tests and fuzzer: a base with derived types (for
// LoadAll of a base type), a preset referenced from several files, a node that can reference
// itself (cycles), and a sampler that reads one field of every kind the reader offers.

#include <map>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "engine/assets/asset.h"
#include "engine/assets/asset_database.h"
#include "engine/assets/asset_reader.h"

namespace Engine::TestAssets {

class TestModule : public Asset {
 public:
  static constexpr const char* TypeName = "TestModule";
  void Read(AssetReader& reader) override { label = reader.String("label", ""); }
  std::string label;
};

class Preset : public Asset {
 public:
  static constexpr const char* TypeName = "Preset";
  void Read(AssetReader& reader) override { TargetFrameRate = reader.Int("TargetFrameRate", 0); }
  int TargetFrameRate = 0;
};

// Derives from TestModule; holds references shared with other files.
class Grid : public TestModule {
 public:
  // Declared again in each derived class: with the inherited "TestModule", registering Grid beside
  // TestModule would throw, because one name would stand for two classes.
  static constexpr const char* TypeName = "Grid";
  void Read(AssetReader& reader) override {
    // Takes label from the same record; without this call a Grid's label would stay empty.
    TestModule::Read(reader);
    nodeSize = reader.Float("nodeSize", 0.2f);
    maxDepth = reader.Int("maxDepth", 6);
    colors = reader.Colors("colors", {});
    editorPreset = reader.OptionalReference<Preset>("editorPreset");
  }
  float nodeSize = 0.2f;
  int maxDepth = 6;
  std::vector<glm::vec4> colors;
  Preset* editorPreset = nullptr;
};

// Derives from TestModule; `next` may point back along a chain (cycles).
class Node : public TestModule {
 public:
  static constexpr const char* TypeName = "Node";
  void Read(AssetReader& reader) override {
    TestModule::Read(reader);
    next = reader.OptionalReference<Node>("next");
    // The list is assigned in both cases, so a file without "others" leaves it empty instead of
    // asking the reader for an absent field.
    others = reader.Has("others") ? reader.References<TestModule>("others") : std::vector<TestModule*>{};
  }
  Node* next = nullptr;
  std::vector<TestModule*> others;
};

class Registry : public Asset {
 public:
  static constexpr const char* TypeName = "Registry";
  // Null entries are asked for here, so code walking modules must check each pointer.
  void Read(AssetReader& reader) override { modules = reader.References<TestModule>("modules", NullEntries::Kept); }
  std::vector<TestModule*> modules;
};

enum class Mode { Normal, Bonus };
// Pairs the spelling used in files with the enumerator. Sampler uses it for both "mode" and
// "levelType", so a new Mode needs a row here before content can name it.
inline constexpr EnumName<Mode> ModeNames[] = {{"Normal", Mode::Normal}, {"Bonus", Mode::Bonus}};

struct Level {
  std::string name;
  Mode mode = Mode::Normal;
  Preset* preset = nullptr;
};

// One field of every kind; required ones have no fallback.
class Sampler : public Asset {
 public:
  static constexpr const char* TypeName = "Sampler";
  void Read(AssetReader& reader) override {
    enabled = reader.Bool("enabled", true);
    count = reader.Int("count");
    speed = reader.Float("speed", 1.5f);
    title = reader.String("title", "untitled");
    mode = reader.Enum("mode", ModeNames, Mode::Normal);
    size = reader.Vec2("size", glm::vec2(1.0f));
    offset = reader.Vec3("offset", glm::vec3(0.0f));
    rect = reader.Vec4("rect", glm::vec4(0.0f));
    tint = reader.Color("tint", glm::vec4(1.0f));
    colors = reader.Colors("colors", {});
    steps = reader.Array<int>("steps", {});
    tags = reader.Array<std::string>("tags", {});
    if (reader.Has("weights")) weights = reader.Map<float>("weights");
    if (reader.Has("grid")) {
      // The callback gets a reader for the nested record, so "size" here is the integer inside
      // "grid", separate from the top-level "size" vector.
      reader.Record("grid", [&](AssetReader& grid) {
        gridSize = grid.Int("size");
        gridOrigin = grid.Vec2("origin", glm::vec2(0.0f));
      });
    }
    if (reader.Has("levels")) {
      reader.Records("levels", [&](AssetReader& level) {
        Level entry;
        entry.name = level.String("name");
        entry.mode = level.Enum("levelType", ModeNames, Mode::Normal);
        entry.preset = level.OptionalReference<Preset>("preset");
        // Entries are appended while the other lists are assigned, so Read expects a freshly
        // created Sampler.
        levels.push_back(entry);
      });
    }
    preset = reader.OptionalReference<Preset>("preset");
    if (reader.Has("platformPresets")) platformPresets = reader.ReferenceMap<Preset>("platformPresets");
    self = reader.OptionalReference<Sampler>("self");
    // Names a field that is accepted in the file but not stored in any member.
    reader.Ignore("editorNotes");
  }
  bool enabled = true;
  int count = 0;
  float speed = 1.5f;
  // Empty until Read runs, which puts "untitled" here when the file has no title.
  std::string title;
  Mode mode = Mode::Normal;
  glm::vec2 size{1.0f};
  glm::vec3 offset{0.0f};
  glm::vec4 rect{0.0f};
  glm::vec4 tint{1.0f};
  std::vector<glm::vec4> colors;
  std::vector<int> steps;
  std::vector<std::string> tags;
  std::map<std::string, float> weights;
  int gridSize = 0;
  glm::vec2 gridOrigin{0.0f};
  std::vector<Level> levels;
  Preset* preset = nullptr;
  std::map<std::string, Preset*> platformPresets;
  Sampler* self = nullptr;
};

// Calling this twice on one registry is harmless, since registering the same class again returns
// early. The order of the calls does not matter.
inline void RegisterAll(AssetTypeRegistry& types) {
  types.Register<TestModule>();
  types.Register<Preset>();
  types.Register<Grid>();
  types.Register<Node>();
  types.Register<Registry>();
  types.Register<Sampler>();
}

}  // namespace Engine::TestAssets
