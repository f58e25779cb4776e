/*
 * Exercises the typed asset reads from the outside: each test writes JSON files into a test
 * folder, registers asset types, loads a file through AssetDatabase, and then inspects either the
 * resulting object or the AssetError. Readers are never built directly, so reference loading,
 * error wording and clean-up after a failure are covered along with the conversions. Types have to
 * be registered and files written before the load that needs them. Good content is checked field
 * by field, while bad content and range limits run from tables of cases.
 */
#include "engine/assets/asset_reader.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/assets/asset_test_types.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

using namespace TestAssets;

// Members are built in declaration order, whatever the initialiser list says. The database takes
// the folder's root and the log, so `db` must stay declared last.
class AssetReaderTest : public ::testing::Test {
 protected:
  AssetReaderTest() : db(folder.Root(), log) { RegisterAll(db.Types()); }
  TestFolder folder;
  Log log;
  AssetDatabase db;
};

TEST_F(AssetReaderTest, ReadsEveryKindOfField) {
  folder.Write("presets/Phone.json", R"({"type": "Preset", "TargetFrameRate": 60})");
  folder.Write("presets/Tablet.json", R"({"type": "Preset", "TargetFrameRate": 30})");
  // One file covers the accepted spellings: a whole number written as 3.0, comment keys at the top
  // level and inside a record, colours as hex text and as arrays, and a reference to the file
  // itself. "editorNotes" gets through only if Sampler's Read asks for it or ignores it, since
  // unread keys are refused.
  folder.Write("sampler.json", R"({
    "type": "Sampler",
    "// note": "comments are keys that begin with //",
    "enabled": false,
    "count": 3.0,
    "speed": -2.25,
    "title": "Grid",
    "mode": "Bonus",
    "size": [2, 3],
    "offset": [1, 2, 3],
    "rect": [0, 0.5, 1, 2],
    "tint": "#FF000080",
    "colors": ["#00ff00", [0.5, 0.25, 1], [0, 0, 0, 0.5]],
    "steps": [1, -2, 3],
    "tags": ["a", "b"],
    "weights": {"x": 0.5, "y": 2},
    "grid": {"size": 25, "// about": "ignored too"},
    "levels": [{"name": "one", "preset": "presets/Phone"}, {"name": "two", "levelType": "Bonus", "preset": null}],
    "preset": "presets/Phone",
    "platformPresets": {"Android": "presets/Phone", "iPad": "presets/Tablet"},
    "self": "sampler",
    "editorNotes": {"anything": [1, 2]}
  })");

  auto* s = db.Load<Sampler>("sampler");
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->Name(), "sampler");
  EXPECT_EQ(s->AssetType(), "Sampler");
  EXPECT_FALSE(s->enabled);
  EXPECT_EQ(s->count, 3);
  EXPECT_FLOAT_EQ(s->speed, -2.25f);
  EXPECT_EQ(s->title, "Grid");
  EXPECT_EQ(s->mode, Mode::Bonus);
  EXPECT_EQ(s->size, glm::vec2(2, 3));
  EXPECT_EQ(s->offset, glm::vec3(1, 2, 3));
  EXPECT_EQ(s->rect, glm::vec4(0, 0.5f, 1, 2));
  // 0x80 is 128. The expected alpha is written as the same float division the parser does, so
  // exact equality holds.
  EXPECT_EQ(s->tint, glm::vec4(1, 0, 0, 128.0f / 255.0f));
  ASSERT_EQ(s->colors.size(), 3u);
  // Lower-case hex digits are accepted, and six digits imply an alpha of 1; the next line shows
  // the same for an array of three channels.
  EXPECT_EQ(s->colors[0], glm::vec4(0, 1, 0, 1));
  EXPECT_EQ(s->colors[1], glm::vec4(0.5f, 0.25f, 1, 1));
  EXPECT_EQ(s->colors[2], glm::vec4(0, 0, 0, 0.5f));
  EXPECT_EQ(s->steps, (std::vector<int>{1, -2, 3}));
  EXPECT_EQ(s->tags, (std::vector<std::string>{"a", "b"}));
  EXPECT_EQ(s->weights, (std::map<std::string, float>{{"x", 0.5f}, {"y", 2.0f}}));
  EXPECT_EQ(s->gridSize, 25);
  // ASSERT stops the test here, because the lines below index both elements.
  ASSERT_EQ(s->levels.size(), 2u);
  EXPECT_EQ(s->levels[0].name, "one");
  // The first level leaves out "levelType" and gets Normal, while the second spells out Bonus and
  // has an explicit null preset.
  EXPECT_EQ(s->levels[0].mode, Mode::Normal);
  EXPECT_EQ(s->levels[1].mode, Mode::Bonus);
  EXPECT_EQ(s->levels[1].preset, nullptr);

  // Loads a file the sampler already refers to. Comparing pointers, not contents, shows that the
  // field, the level and the map entry share one object with this direct load.
  auto* phone = db.Load<Preset>("presets/Phone");
  EXPECT_EQ(phone->TargetFrameRate, 60);
  EXPECT_EQ(s->preset, phone);
  EXPECT_EQ(s->levels[0].preset, phone);
  EXPECT_EQ(s->platformPresets.at("Android"), phone);
  EXPECT_EQ(s->platformPresets.at("iPad")->TargetFrameRate, 30);
  // The reference is met while the sampler itself is still being read, and it must give that same
  // object instead of starting another load.
  EXPECT_EQ(s->self, s);
}

// Covers both ways to reach a fallback: "speed", "mode" and "tint" are null, while "enabled",
// "title", "colors" and "preset" are absent. Only "count" must have a value.
TEST_F(AssetReaderTest, AbsentAndNullOptionalFieldsTakeTheirFallbacks) {
  folder.Write("a.json", R"({"type": "Sampler", "count": 1, "speed": null, "mode": null, "tint": null})");
  auto* s = db.Load<Sampler>("a");
  EXPECT_TRUE(s->enabled);
  EXPECT_FLOAT_EQ(s->speed, 1.5f);
  EXPECT_EQ(s->title, "untitled");
  EXPECT_EQ(s->mode, Mode::Normal);
  EXPECT_EQ(s->tint, glm::vec4(1.0f));
  EXPECT_TRUE(s->colors.empty());
  EXPECT_EQ(s->preset, nullptr);
}

// `name` becomes part of the test's name, so it must be unique and hold only characters GoogleTest
// allows there. `file` is not always bad.json: when a referenced file is at fault, the error names
// that one, such as presets/Broken.json. `detail` is matched as a substring, so a case can pin
// down just the words that matter to it.
struct BadCase {
  const char* name;
  const char* text;      // content of bad.json
  const char* file;      // the file the error must name
  const char* field;     // the field it must name ("" for the file as a whole)
  const char* detail;    // a part of the message
};

// Every case is a Sampler file (count is its one required field) with one fault.
const BadCase BadCases[] = {
    {"MalformedJson", R"({"type": "Sampler", "count": 1,)", "bad.json", "", "malformed JSON"},
    {"EmptyFile", "", "bad.json", "", "malformed JSON"},
    {"NotAnObject", R"([1, 2])", "bad.json", "", "expected a JSON object"},
    {"MissingType", R"({"count": 1})", "bad.json", "type", "missing"},
    {"TypeNotAString", R"({"type": 5, "count": 1})", "bad.json", "type", "expected the asset type's name"},
    {"UnknownType", R"({"type": "Nope", "count": 1})", "bad.json", "type", "unknown asset type \"Nope\""},
    {"MissingRequired", R"({"type": "Sampler"})", "bad.json", "count", "missing"},
    {"IntAsString", R"({"type": "Sampler", "count": "3"})", "bad.json", "count", "expected a whole number, got \"3\""},
    {"IntWithFraction", R"({"type": "Sampler", "count": 2.5})", "bad.json", "count", "expected a whole number"},
    {"IntOutOfRange", R"({"type": "Sampler", "count": 3000000000})", "bad.json", "count", "out of range"},
    {"FloatAsString", R"({"type": "Sampler", "count": 1, "speed": "fast"})", "bad.json", "speed", "expected a number"},
    {"FloatOutOfRange", R"({"type": "Sampler", "count": 1, "speed": 1e39})", "bad.json", "speed", "out of range"},
    {"BoolAsNumber", R"({"type": "Sampler", "count": 1, "enabled": 1})", "bad.json", "enabled", "expected true or false"},
    {"StringAsNumber", R"({"type": "Sampler", "count": 1, "title": 7})", "bad.json", "title", "expected a string"},
    {"UnknownEnum", R"({"type": "Sampler", "count": 1, "mode": "Fast"})", "bad.json", "mode",
     "expected one of \"Normal\", \"Bonus\"; got \"Fast\""},
    {"VectorTooShort", R"({"type": "Sampler", "count": 1, "offset": [1, 2]})", "bad.json", "offset",
     "expected an array of 3 numbers"},
    {"VectorElement", R"({"type": "Sampler", "count": 1, "offset": [1, "2", 3]})", "bad.json", "offset[1]",
     "expected a number"},
    {"ColourInArray", R"({"type": "Sampler", "count": 1, "colors": ["#FF0000", "#00FF00", "#12"]})", "bad.json",
     "colors[2]", "expected a colour \"#RRGGBB\""},
    {"ColourNotHex", R"({"type": "Sampler", "count": 1, "tint": "#GG0000"})", "bad.json", "tint", "expected a colour"},
    {"ColourIn255", R"({"type": "Sampler", "count": 1, "colors": [[1, 255, 0]]})", "bad.json", "colors[0][1]",
     "not 0..255"},
    {"ArrayNotArray", R"({"type": "Sampler", "count": 1, "steps": 3})", "bad.json", "steps", "expected an array"},
    {"ArrayElement", R"({"type": "Sampler", "count": 1, "steps": [1, 2, true]})", "bad.json", "steps[2]",
     "expected a whole number"},
    {"MapValue", R"({"type": "Sampler", "count": 1, "weights": {"a": 1, "b": "x"}})", "bad.json", "weights.b",
     "expected a number"},
    {"RecordField", R"({"type": "Sampler", "count": 1, "grid": {"size": "big"}})", "bad.json", "grid.size",
     "expected a whole number"},
    {"RecordUnknownField", R"({"type": "Sampler", "count": 1, "grid": {"size": 1, "sise": 2}})", "bad.json",
     "grid.sise", "unknown field"},
    {"RecordsElementField", R"({"type": "Sampler", "count": 1, "levels": [{"name": "a"}, {"name": 2}]})", "bad.json",
     "levels[1].name", "expected a string"},
    {"UnknownField", R"({"type": "Sampler", "count": 1, "speeed": 2})", "bad.json", "speeed",
     "unknown field (not a field of Sampler)"},
    {"DuplicateKey", R"({"type": "Sampler", "count": 1, "count": 2})", "bad.json", "count", "given twice"},
    {"DuplicateNestedKey", R"({"type": "Sampler", "count": 1, "levels": [{"name": "a"}, {"name": "b", "name": "c"}]})",
     "bad.json", "levels[1].name", "given twice"},
    {"ReferenceNotAString", R"({"type": "Sampler", "count": 1, "preset": 5})", "bad.json", "preset",
     "expected an asset path or null"},
    {"ReferenceMissing", R"({"type": "Sampler", "count": 1, "preset": "presets/Missing"})", "bad.json", "preset",
     "no asset \"presets/Missing\""},
    {"ReferenceWrongType", R"({"type": "Sampler", "count": 1, "preset": "grid"})", "bad.json", "preset",
     "\"grid\" is a Grid, expected a Preset"},
    {"ReferenceInMapWrongType", R"({"type": "Sampler", "count": 1, "platformPresets": {"Android": "grid"}})",
     "bad.json", "platformPresets.Android", "is a Grid, expected a Preset"},
    {"ReferenceWithExtension", R"({"type": "Sampler", "count": 1, "preset": "presets/Phone.json"})", "bad.json",
     "preset", "without the extension"},
    {"ReferenceParent", R"({"type": "Sampler", "count": 1, "preset": "../outside"})", "bad.json", "preset",
     "leaves the asset folder"},
    {"ReferenceInnerParent", R"({"type": "Sampler", "count": 1, "levels": [{"name": "a", "preset": "presets/../grid"}]})",
     "bad.json", "levels[0].preset", "leaves the asset folder"},
    {"ReferenceAbsolute", R"({"type": "Sampler", "count": 1, "preset": "/etc/passwd"})", "bad.json", "preset",
     "is absolute"},
    {"ReferenceBackslash", R"({"type": "Sampler", "count": 1, "preset": "presets\\Phone"})", "bad.json", "preset",
     "backslash"},
    {"FaultInReferencedFile", R"({"type": "Sampler", "count": 1, "preset": "presets/Broken"})", "presets/Broken.json",
     "TargetFrameRate", "expected a whole number, got \"sixty\"; referenced by bad.json field \"preset\""},
    {"MalformedReferencedFile", R"({"type": "Sampler", "count": 1, "preset": "presets/Malformed"})",
     "presets/Malformed.json", "", "malformed JSON"},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of BadCase.
// Without it a failing case would be printed as the raw bytes of the struct.
void PrintTo(const BadCase& c, std::ostream* out) { *out << c.name; }

// Holds no state of its own. The test body builds a new folder, log and database for each case, so
// the checks on what is loaded cannot see leftovers from another case.
class AssetReaderBadContent : public ::testing::TestWithParam<BadCase> {};

TEST_P(AssetReaderBadContent, IsRefusedWithFileAndField) {
  const BadCase& c = GetParam();
  TestFolder folder;
  // These files exist in every case, so a reference to "presets/Phone.json" or "presets/../grid"
  // is refused for its spelling and not because its target is missing. Broken and Malformed serve
  // the cases whose fault lies one file further on.
  folder.Write("grid.json", R"({"type": "Grid"})");
  folder.Write("presets/Phone.json", R"({"type": "Preset", "TargetFrameRate": 60})");
  folder.Write("presets/Broken.json", R"({"type": "Preset", "TargetFrameRate": "sixty"})");
  folder.Write("presets/Malformed.json", R"({"type": "Preset", )");
  // A well-formed Preset outside the asset folder. The case with "../outside" expects a message
  // about leaving the folder, not one about a missing asset.
  TestFolder::WriteAt(folder.Outside() / "outside.json", R"({"type": "Preset"})");
  folder.Write("bad.json", c.text);
  Log log;
  AssetDatabase db(folder.Root(), log);
  RegisterAll(db.Types());

  try {
    db.Load<Sampler>("bad");
    // Reached only when the load returns normally, which is a failure for every row of the table.
    // Exceptions other than AssetError are not caught below and make GoogleTest fail the test.
    FAIL() << "no error for " << c.name;
  } catch (const AssetError& e) {
    EXPECT_EQ(e.File(), c.file);
    EXPECT_EQ(e.Field(), c.field);
    // Builds the expected start of the message, for example: bad.json: field "levels[1].name": and
    // then the detail. Faults of the file as a whole have an empty field, and the field part is
    // left out.
    std::string prefix = std::string(c.file) + ": ";
    if (*c.field) prefix += "field \"" + std::string(c.field) + "\": ";
    std::string message = e.what();
    // rfind with position 0 succeeds only when the message begins with the prefix.
    EXPECT_EQ(message.rfind(prefix, 0), 0u) << message;
    EXPECT_NE(message.find(c.detail), std::string::npos) << message;
    // The error also reaches the log, and nothing half-read stays behind.
    EXPECT_TRUE(log.Contains(LogSeverity::Error, c.detail)) << message;
    EXPECT_FALSE(db.IsLoaded("bad"));
    // This matters in FaultInReferencedFile, where loading "bad" pulls in presets/Broken, which
    // fails in turn. Neither may remain loaded.
    EXPECT_FALSE(db.IsLoaded("presets/Broken"));
  }
}

// Makes one test per table row and ends its name with the row's `name`, so a single case can be
// picked with a filter.
INSTANTIATE_TEST_SUITE_P(Cases, AssetReaderBadContent, ::testing::ValuesIn(BadCases),
                         [](const auto& info) { return std::string(info.param.name); });

// An amount, a count and a price step read with their ranges, as content of the game reads them.
class Ranged : public Asset {
 public:
  // The files below declare this name as their type. AssetValue's Cast also uses T::TypeName when
  // it reports a reference to the wrong type.
  static constexpr const char* TypeName = "Ranged";
  void Read(AssetReader& reader) override {
    // "amount" has no fallback and so must be present. The fallbacks 3 and 0.5 below lie inside
    // their own ranges, as they must, because a fallback is range-checked too.
    amount = reader.FloatInRange("amount", -10000.0f, 10000.0f);
    count = reader.IntInRange("count", 3, 1, 100);
    step = reader.FloatInRange("step", 0.5f, 0.0f, 1.0f);
  }
  float amount = 0.0f;
  int count = 0;
  float step = 0.0f;
};

// The bounds themselves are accepted; past them, in either direction and at any size, the file is
// refused naming the field and the range.
TEST(AssetReaderRanges, ValuesPastTheirRangeAreRefusedNamingTheField) {
  struct Case {
    const char* text;
    const char* field;   // "" when accepted
    const char* detail;  // a part of the message
  };
  const char* range = "must lie between";
  // The first two rows sit exactly on bounds: -10000, 100 and 1, then 10000. The refused numbers
  // are chosen to pass the basic type checks, so that the range check is what stops them:
  // 2147483647 is the largest int, 3e38 and 1e30 still fit a float, and 10000.5 is exact as a
  // float and does not round back to the limit.
  const Case cases[] = {
      {R"({"type": "Ranged", "amount": -10000, "count": 100, "step": 1})", "", ""},
      {R"({"type": "Ranged", "amount": 10000})", "", ""},
      {R"({"type": "Ranged", "amount": -1000000})", "amount", "must lie between -10000 and 10000"},
      {R"({"type": "Ranged", "amount": 10000.5})", "amount", range},
      {R"({"type": "Ranged", "amount": 3e38})", "amount", range},
      {R"({"type": "Ranged"})", "amount", "missing"},
      {R"({"type": "Ranged", "amount": 0, "count": 0})", "count", "must lie between 1 and 100"},
      {R"({"type": "Ranged", "amount": 0, "count": 2147483647})", "count", range},
      {R"({"type": "Ranged", "amount": 0, "step": -0.001})", "step", "must lie between 0 and 1"},
      {R"({"type": "Ranged", "amount": 0, "step": 1e30})", "step", range},
  };
  for (const Case& c : cases) {
    // Adds the file's text to any failure in this pass; otherwise the rows could not be told
    // apart, as they share the same source lines.
    SCOPED_TRACE(c.text);
    // Each pass has its own folder and database, so reusing the name "ranged" cannot return an
    // object from an earlier row.
    TestFolder folder;
    folder.Write("ranged.json", c.text);
    Log log;
    AssetDatabase db(folder.Root(), log);
    db.Types().Register<Ranged>();
    try {
      db.Load<Ranged>("ranged");
      // Getting here means the file was accepted, which is right only for rows with an empty
      // field. STREQ compares the characters, not the pointers.
      EXPECT_STREQ(c.field, "") << "accepted";
    } catch (const AssetError& e) {
      // For a row that should be accepted the expected field is "", so an error naming a field
      // fails here. The detail check below cannot catch that, since an empty string is found in
      // any message.
      EXPECT_EQ(e.Field(), c.field) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.detail), std::string::npos) << e.what();
    }
  }
}

}  // namespace
}  // namespace Engine
