/*
 * Loads files through AssetDatabase and checks the objects, the count of files read, and the file
 * and field that errors name. Tests on the AssetDatabaseTest fixture write JSON into its folder,
 * load it, and compare pointers to show which references share an object. Failing loads mostly go
 * through ErrorOf, which hands back the error so its parts can be checked. The last two tests need
 * no database: they check the path rules and the type registry on their own.
 */
#include "engine/assets/asset_database.h"

#include <filesystem>

#include <gtest/gtest.h>

#include "engine/assets/asset_path.h"
#include "engine/assets/asset_reader.h"
#include "engine/assets/asset_test_folder.h"
#include "engine/assets/asset_test_types.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

using namespace TestAssets;
namespace fs = std::filesystem;

class AssetDatabaseTest : public ::testing::Test {
 protected:
  AssetDatabaseTest() : db(folder.Root(), log) { RegisterAll(db.Types()); }

  // The AssetError a call throws (failing the test when it throws none).
  template <class F>
  AssetError ErrorOf(F&& call) {
    try {
      call();
    } catch (const AssetError& e) {
      return e;
    }
    // ADD_FAILURE lets the function go on, so an empty error is returned and the checks that
    // follow still run.
    ADD_FAILURE() << "no AssetError";
    return AssetError("", "", "");
  }

  // Members are built in this order and destroyed in reverse. db takes the folder's root and a
  // reference to log, so both have to exist before it, and log has to outlive it.
  TestFolder folder;
  Log log;
  AssetDatabase db;
};

TEST_F(AssetDatabaseTest, EachFileIsReadOnceAndSharedByEveryReference) {
  folder.Write("presets/Editor.json", R"({"type": "Preset", "TargetFrameRate": 30})");
  folder.Write("modules/a.json", R"({"type": "Grid", "editorPreset": "presets/Editor"})");
  folder.Write("modules/b.json", R"({"type": "Grid", "editorPreset": "presets/Editor"})");
  folder.Write("registry.json", R"({"type": "Registry", "modules": ["modules/a", "modules/b", "modules/a"]})");

  auto* registry = db.Load<Registry>("registry");
  ASSERT_EQ(registry->modules.size(), 3u);
  auto* a = dynamic_cast<Grid*>(registry->modules[0]);
  auto* b = dynamic_cast<Grid*>(registry->modules[1]);
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(registry->modules[2], a);
  EXPECT_EQ(a->editorPreset, b->editorPreset);
  EXPECT_EQ(a->editorPreset, db.Load<Preset>("presets/Editor"));
  // Registry, a, b and Editor make four; the second mention of a and the second reference to
  // Editor come from the cache.
  EXPECT_EQ(db.FilesRead(), 4u);

  // Later loads come from the cache, even once the file is gone.
  EXPECT_EQ(db.LoadAll<TestModule>("modules"), (std::vector<TestModule*>{a, b}));
  // Locate looks in the cache before the disk, so the missing file goes unnoticed.
  fs::remove(folder.Root() / "modules/a.json");
  EXPECT_EQ(db.Load<Grid>("modules/a"), a);
  EXPECT_EQ(db.FilesRead(), 4u);
}

TEST_F(AssetDatabaseTest, ReferenceCyclesResolveToTheSameObjects) {
  folder.Write("a.json", R"({"type": "Node", "next": "b"})");
  folder.Write("b.json", R"({"type": "Node", "next": "c"})");
  folder.Write("c.json", R"({"type": "Node", "next": "a", "others": ["c", "b"]})");
  folder.Write("self.json", R"({"type": "Node", "next": "self"})");

  // Reading a leads to b and then c, whose reference back finds a already cached though still
  // being read.
  auto* a = db.Load<Node>("a");
  ASSERT_NE(a->next, nullptr);
  Node* b = a->next;
  Node* c = b->next;
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->next, a);
  EXPECT_EQ(c->others, (std::vector<TestModule*>{c, b}));
  EXPECT_EQ(db.Load<Node>("c"), c);
  EXPECT_EQ(db.FilesRead(), 3u);

  auto* self = db.Load<Node>("self");
  EXPECT_EQ(self->next, self);
}

TEST_F(AssetDatabaseTest, AFailedLoadLeavesNothingBehindAndCanBeRetried) {
  // b is fine on its own, but it points back at a, which fails after reading its reference: b
  // must not survive holding a pointer to the dropped a.
  folder.Write("a.json", R"({"type": "Node", "next": "b", "others": [5]})");
  folder.Write("b.json", R"({"type": "Node", "next": "a"})");
  // The 5 is no reference, so a fails after b has finished, and the transaction erases both.
  AssetError error = ErrorOf([&] { db.Load<Node>("a"); });
  EXPECT_EQ(error.File(), "a.json");
  EXPECT_EQ(error.Field(), "others[0]");
  EXPECT_FALSE(db.IsLoaded("a"));
  EXPECT_FALSE(db.IsLoaded("b"));

  // Neither path stayed cached, so the corrected a is read from disk and b is read again with it,
  // pointing at the new object.
  folder.Write("a.json", R"({"type": "Node", "next": "b", "label": "fixed", "others": ["b"]})");
  auto* a = db.Load<Node>("a");
  EXPECT_EQ(a->label, "fixed");
  EXPECT_EQ(a->next->next, a);
  EXPECT_EQ(a->others, (std::vector<TestModule*>{a->next}));
}

// Reads a reference and swallows its error: the load must fail all the same.
class Forgiving : public Asset {
 public:
  static constexpr const char* TypeName = "Forgiving";
  void Read(AssetReader& reader) override {
    try {
      preset = reader.OptionalReference<Preset>("preset");
    } catch (const AssetError&) {
      preset = nullptr;
    }
  }
  Preset* preset = nullptr;
};

TEST_F(AssetDatabaseTest, AnErrorCaughtInsideReadStillFailsTheLoad) {
  db.Types().Register<Forgiving>();
  folder.Write("presets/Broken.json", R"({"type": "Preset", "TargetFrameRate": "x"})");
  folder.Write("f.json", R"({"type": "Forgiving", "preset": "presets/Broken"})");
  AssetError error = ErrorOf([&] { db.Load<Forgiving>("f"); });
  // Transaction rethrows the first failure once Read of f has returned, so the error names the
  // broken preset and not f.
  EXPECT_EQ(error.File(), "presets/Broken.json");
  EXPECT_EQ(error.Field(), "TargetFrameRate");
  EXPECT_FALSE(db.IsLoaded("f"));
  EXPECT_FALSE(db.IsLoaded("presets/Broken"));
}

TEST_F(AssetDatabaseTest, LoadAllFindsDerivedTypesInFileAndFolderSorted) {
  folder.Write("modules.json", R"({"type": "TestModule", "label": "file"})");
  folder.Write("modules/b.json", R"({"type": "Grid"})");
  folder.Write("modules/a/z.json", R"({"type": "Node"})");
  folder.Write("modules/c.json", R"({"type": "Preset"})");
  folder.Write("modules/readme.txt", "not an asset");
  folder.Write("modulesX.json", R"({"type": "TestModule"})");
  folder.Write("other/x.json", R"({"type": "TestModule"})");

  auto modules = db.LoadAll<TestModule>("modules");
  std::vector<std::string> paths;
  for (auto* m : modules) paths.push_back(m->Path());
  // modules/c is loaded too but fails the cast to TestModule. The order is that of the whole path
  // strings, so a/z precedes b.
  EXPECT_EQ(paths, (std::vector<std::string>{"modules", "modules/a/z", "modules/b"}));
  EXPECT_EQ(modules[0]->label, "file");
  EXPECT_EQ(modules[1]->Name(), "z");
  EXPECT_NE(dynamic_cast<Node*>(modules[1]), nullptr);

  auto presets = db.LoadAll<Preset>("modules");
  ASSERT_EQ(presets.size(), 1u);
  EXPECT_EQ(presets[0]->Path(), "modules/c");
  EXPECT_EQ(db.LoadAll<Grid>("modules/b").size(), 1u);
  EXPECT_EQ(db.LoadAll<Asset>("").size(), 6u);
  EXPECT_TRUE(db.LoadAll<TestModule>("missing").empty());
}

TEST_F(AssetDatabaseTest, LoadAllRefusesABadFileInScope) {
  folder.Write("modules/a.json", R"({"type": "Grid"})");
  folder.Write("modules/b.json", R"({"type": "Grid", "nodeSize": "big"})");
  // a loads in its own transaction before b fails, and the call still throws instead of returning
  // a partial list.
  AssetError error = ErrorOf([&] { db.LoadAll<TestModule>("modules"); });
  EXPECT_EQ(error.File(), "modules/b.json");
  EXPECT_EQ(error.Field(), "nodeSize");
}

TEST_F(AssetDatabaseTest, MemoryFilesShadowTheFolderAndJoinLoadAll) {
  folder.Write("modules/a.json", R"({"type": "TestModule", "label": "disk"})");
  db.AddMemoryFile("modules/a", R"({"type": "TestModule", "label": "memory"})");
  db.AddMemoryFile("modules/b", R"({"type": "Node", "next": "modules/b"})");
  auto all = db.LoadAll<TestModule>("modules");
  // modules/a is found on disk and in memory but listed once.
  ASSERT_EQ(all.size(), 2u);
  EXPECT_EQ(all[0]->label, "memory");
  EXPECT_EQ(static_cast<Node*>(all[1])->next, all[1]);
  // The path is cached by now, so new text would have no effect. This is a mistake in the calling
  // code, not bad content, hence logic_error and not AssetError.
  EXPECT_THROW(db.AddMemoryFile("modules/a", "{}"), std::logic_error);
}

TEST_F(AssetDatabaseTest, WrongTypeAndMissingFileAtTopLevel) {
  folder.Write("grid.json", R"({"type": "Grid"})");
  AssetError wrong = ErrorOf([&] { db.Load<Preset>("grid"); });
  EXPECT_STREQ(wrong.what(), "grid.json: is a Grid, expected a Preset");
  EXPECT_TRUE(log.Contains(LogSeverity::Error, "grid.json: is a Grid, expected a Preset"));
  // The failed cast did not drop the asset, and a request for a base class accepts it.
  EXPECT_EQ(db.Load<TestModule>("grid")->AssetType(), "Grid");

  AssetError missing = ErrorOf([&] { db.Load<Preset>("nothing/here"); });
  EXPECT_EQ(missing.File(), "nothing/here.json");
}

TEST_F(AssetDatabaseTest, ReferenceChainsTooDeepAreRefused) {
  // With a limit of 32 this writes n0 to n36, so a load from n0 is refused at n32, while one from
  // n10 nests 27 files and passes.
  const int files = AssetDatabase::MaxReferenceDepth + 5;
  for (int i = 0; i < files; ++i) {
    std::string next = i + 1 < files ? "\"n" + std::to_string(i + 1) + "\"" : "null";
    folder.Write("n" + std::to_string(i) + ".json", R"({"type": "Node", "next": )" + next + "}");
  }
  AssetError error = ErrorOf([&] { db.Load<Node>("n0"); });
  std::string message = error.what();
  EXPECT_NE(message.find("nest deeper"), std::string::npos) << message;
  // The way there is named by its nearest referrers only.
  EXPECT_NE(message.find("referenced by n30.json field \"next\"; referenced by n29.json"), std::string::npos) << message;
  // n31 holds the failing reference. n30 to n27 add themselves, n26 adds the dots, and earlier
  // referrers change nothing.
  EXPECT_TRUE(message.ends_with("; ...")) << message;
  EXPECT_EQ(message.find("n1.json"), std::string::npos) << message;
  // A chain within the limit loads.
  EXPECT_NE(db.Load<Node>("n10"), nullptr);
}

TEST_F(AssetDatabaseTest, PathsOutsideTheFolderAreRefused) {
  // Valid content waits outside the root, so only the path checks stand between it and a load.
  const char* preset = R"({"type": "Preset", "TargetFrameRate": 99})";
  TestFolder::WriteAt(folder.Outside() / "outside.json", preset);
  TestFolder::WriteAt(folder.Outside() / "elsewhere/x.json", preset);
  folder.Write("inside.json", preset);
  fs::create_directory_symlink(folder.Outside() / "elsewhere", folder.Root() / "linked");
  // The target lies inside the root, yet the alias is refused: the rule is about links, not where
  // they lead.
  fs::create_symlink(folder.Root() / "inside.json", folder.Root() / "alias.json");
  folder.Write("refs/parent.json", R"({"type": "Sampler", "count": 1, "preset": "../outside"})");
  folder.Write("refs/linked.json", R"({"type": "Sampler", "count": 1, "preset": "linked/x"})");
  folder.Write("refs/alias.json", R"({"type": "Sampler", "count": 1, "preset": "alias"})");

  struct Case {
    const char* path;
    const char* detail;
  };
  // Kept in a named string because the table below stores a pointer to its characters.
  const std::string absolute = (folder.Outside() / "outside").string();
  const Case direct[] = {
      {"../outside", "leaves the asset folder"},
      {"linked/../../outside", "leaves the asset folder"},
      {absolute.c_str(), "is absolute"},
      {"linked/x", "link"},
      {"alias", "link"},
  };
  for (const Case& c : direct) {
    AssetError error = ErrorOf([&] { db.Load<Preset>(c.path); });
    EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << c.path << ": " << error.what();
  }
  EXPECT_EQ(db.FilesRead(), 0u);
  const Case referenced[] = {
      {"refs/parent", "leaves the asset folder"},
      {"refs/linked", "passes through the link \"linked\""},
      {"refs/alias", "passes through the link \"alias.json\""},
  };
  for (const Case& c : referenced) {
    AssetError error = ErrorOf([&] { db.Load<Sampler>(c.path); });
    // The fault is reported against the file that holds the reference, not the one it names.
    EXPECT_EQ(error.File(), std::string(c.path) + ".json");
    EXPECT_EQ(error.Field(), "preset");
    EXPECT_NE(std::string(error.what()).find(c.detail), std::string::npos) << c.path << ": " << error.what();
  }
  // The folder walk in FindAll meets the link here; with an empty path Collect does. Both throw
  // before anything is loaded.
  EXPECT_THROW(db.LoadAll<Preset>("linked"), AssetError);
  EXPECT_THROW(db.LoadAll<Preset>(""), AssetError);
  // Only the three referring files were read, never a file behind a refused path.
  EXPECT_EQ(db.FilesRead(), 3u);
  EXPECT_EQ(db.Load<Preset>("inside")->TargetFrameRate, 99);
}

TEST(AssetPath, RefusesWhatCouldLeaveTheFolder) {
  const char* refused[] = {"", "/etc/passwd", "a\\b", "..", "a/../b", "a/..", "./a", "a/./b", "a//b", "a/",
                           "C:/x", "a.json"};
  for (const char* path : refused) EXPECT_TRUE(AssetPathProblem(path).has_value()) << path;
  // The explicit length keeps the null character in view; as a C string this would be just "a",
  // which is accepted.
  EXPECT_TRUE(AssetPathProblem(std::string_view("a\0b", 3)).has_value());
  const char* accepted[] = {"a", "modules/GridSettings", "..a", "a..", "a.b/c", ".hidden", "a b/c-d_e"};
  for (const char* path : accepted) EXPECT_FALSE(AssetPathProblem(path).has_value()) << path;
}

TEST(AssetTypeRegistry, OneNameOneClass) {
  AssetTypeRegistry types;
  types.Register<Preset>();
  // Registering the same class again is accepted and leaves one entry, as the last check shows.
  types.Register<Preset>();
  // A derived class that forgets its own TypeName would take its base's.
  struct Forgetful : Preset {};
  // Its inherited TypeName is "Preset", a name already held by another class.
  EXPECT_THROW(types.Register<Forgetful>(), std::logic_error);
  EXPECT_TRUE(types.Contains("Preset"));
  EXPECT_NE(dynamic_cast<Preset*>(types.Create("Preset").get()), nullptr);
  // An unknown name gives null rather than an exception, and LoadFile turns that into its own
  // error.
  EXPECT_EQ(types.Create("Forgetful"), nullptr);
  EXPECT_EQ(types.TypeNames(), (std::vector<std::string>{"Preset"}));
}

}  // namespace
}  // namespace Engine
