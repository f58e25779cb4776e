/*
 * Runs templates end to end, from level text held in memory to built objects. The fixture
 * registers a Crate template and the Track asset type, Track reads its placements through the
 * world's registry, and the Crate component records what it sees in OnCreated. The tests compare
 * those records with the content, then check how bad content and failing builders are reported.
 */
#include "engine/assets/template_registry.h"

#include <gtest/gtest.h>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"

namespace Engine {
namespace {

struct Crate : Behaviour {
  int hits = 0;
  // Starts at -1, a value no test sets, so a moment that did not run shows up as a mismatch.
  int hitsAtCreation = -1;
  glm::vec3 positionAtCreation{-1.0f};
  void OnCreated() override {
    hitsAtCreation = hits;
    positionAtCreation = transform().position();
  }
};

struct CrateTuning {
  int hits = 3;
};

// A small level asset: a list of placed templates.
class Track : public Asset {
 public:
  static constexpr const char* TypeName = "Track";
  std::vector<TemplatePlacement> props;
  void Read(AssetReader& reader) override {
    // Needs a current world when the asset is loaded; the fixture's world member provides it.
    auto& templates = World::Current()->Service<TemplateRegistry>();
    reader.Records("props", [&](AssetReader& r) { props.push_back(TemplatePlacement::Read(r, templates)); });
  }
};

class TemplateRegistryTest : public ::testing::Test {
 protected:
  TemplateRegistryTest() : db("/nonexistent-root", world.log()), templates(world.Service<TemplateRegistry>()) {
    db.Types().Register<Track>();
    templates.Register<CrateTuning>(
        "Crate", [](AssetReader& r, CrateTuning& t) { t.hits = r.Int("hits", t.hits); },
        [](World& w, Transform* parent, const CrateTuning& t) -> GameObject& {
          GameObject& go = w.CreateGameObject("Crate", parent);
          // The value is set after AddComponent returns, so hitsAtCreation can match it only if
          // OnCreated waits for the build scope to end.
          go.AddComponent<Crate>().hits = t.hits;
          return go;
        });
  }
  // Must stay first: members are built in declaration order, and both the database and the
  // registry reference are obtained from the world.
  World world;
  AssetDatabase db;
  TemplateRegistry& templates;
};

TEST_F(TemplateRegistryTest, PlacementsBuildTunedObjectsWhoseMomentsSeeTheTuning) {
  db.AddMemoryFile("levels/one", R"({"type": "Track", "props": [
      {"template": "Crate", "position": [1, 0, 5], "tuning": {"hits": 7}, "name": "big"},
      {"template": "Crate"}]})");
  Track* track = db.Load<Track>("levels/one");
  ASSERT_EQ(track->props.size(), 2u);
  GameObject& root = world.CreateGameObject("Level");
  for (auto& p : track->props) ASSERT_NE(p.Instantiate(world, templates, &root.transform()), nullptr);

  // Children follow the order of "props", so child 0 is the tuned crate and child 1 the plain one.
  Crate* big = root.transform().GetChild(0)->gameObject().GetComponent<Crate>();
  Crate* plain = root.transform().GetChild(1)->gameObject().GetComponent<Crate>();
  EXPECT_EQ(big->name(), "big");
  EXPECT_EQ(big->hitsAtCreation, 7);
  EXPECT_EQ(big->transform().position(), glm::vec3(1, 0, 5));
  EXPECT_EQ(big->positionAtCreation, glm::vec3(1, 0, 5));  // placed before its moments ran
  // No "tuning" in the second entry, so the builder gets a default CrateTuning with 3 hits.
  EXPECT_EQ(plain->hitsAtCreation, 3);
}

TEST_F(TemplateRegistryTest, BadPlacementsNameFileAndField) {
  struct Case {
    const char* text;
    const char* field;
  };
  // In order: an unregistered template, a tuning value of the wrong type, a misspelled tuning
  // field and a missing template name. Each message must contain the text in the second column.
  const Case cases[] = {
      {R"({"type": "Track", "props": [{"template": "Nope"}]})", "props[0].template"},
      {R"({"type": "Track", "props": [{"template": "Crate", "tuning": {"hits": "many"}}]})", "props[0].tuning.hits"},
      {R"({"type": "Track", "props": [{"template": "Crate", "tuning": {"hitz": 1}}]})", "hitz"},
      {R"({"type": "Track", "props": [{"position": [0, 0, 0]}]})", "template"},
  };
  int i = 0;
  for (const Case& c : cases) {
    // A separate path per case lets the check below prove that the message names the file that
    // failed.
    std::string path = "levels/bad" + std::to_string(i++);
    db.AddMemoryFile(path, c.text);
    try {
      db.Load<Track>(path);
      // Records the failure without leaving the loop, so the remaining cases still run.
      ADD_FAILURE() << "accepted: " << c.text;
    } catch (const AssetError& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.field), std::string::npos) << e.what();
    }
  }
}

TEST_F(TemplateRegistryTest, UnknownOrFailingTemplateIsALoggedErrorNotACrash) {
  templates.Register("Broken", [](World&, Transform*) -> GameObject& { throw std::runtime_error("no mesh"); });
  // "Missing" stops at the name lookup, while "Broken" is found and throws inside its builder.
  // Both give nullptr, and the log must hold the unknown name and the exception's text.
  EXPECT_EQ(templates.Instantiate(world, "Missing", nullptr), nullptr);
  EXPECT_EQ(templates.Instantiate(world, "Broken", nullptr), nullptr);
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "Missing"));
  EXPECT_TRUE(world.log().Contains(LogSeverity::Error, "no mesh"));
}

}  // namespace
}  // namespace Engine
