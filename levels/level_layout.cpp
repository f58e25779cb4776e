/*
 * Reads a level file into an optional base and a bounded list of props, then builds them as
 * children of one root object. Reading resolves each placement against the templates of the
 * current world, so that world has to exist first. Building stops at the first part that fails,
 * and then either the whole level is returned or the root is destroyed and an error thrown.
 */
#include "levels/level_layout.h"

#include <string>

#include "engine/assets/asset_error.h"

namespace Zephlark::Orlimo {

void LevelLayout::Read(Engine::AssetReader& reader) {
  ConfigurationAsset::Read(reader);
  Engine::World* world = Engine::World::Current();
  if (!world) reader.Fail("props", "level layouts are read inside a world, whose templates they place");
  const Engine::TemplateRegistry& templates = world->Service<Engine::TemplateRegistry>();
  // Drops what an earlier read left, so a second read neither keeps an old base nor appends to the
  // old props.
  base.reset();
  props.clear();
  if (reader.Has("base")) {
    reader.Record("base", [&](Engine::AssetReader& r) { base = Engine::TemplatePlacement::Read(r, templates); });
  }
  if (reader.Has("props")) {
    const size_t count = reader.Field("props").Elements().size();
    // Checked before any prop is parsed: 1000 entries pass, 1001 are refused.
    if (count > MaxProps) {
      reader.Fail("props", std::to_string(count) + " props; a level holds at most " + std::to_string(MaxProps));
    }
    props.reserve(count);
    reader.Records("props",
                   [&](Engine::AssetReader& r) { props.push_back(Engine::TemplatePlacement::Read(r, templates)); });
  }
}

Engine::GameObject& LevelLayout::Instantiate(Engine::World& world, Engine::Transform* parent) const {
  Engine::TemplateRegistry& templates = world.Service<Engine::TemplateRegistry>();
  Engine::GameObject* root = nullptr;
  std::string failed;  // the field of the first part that did not build
  std::string failedTemplate;
  {
    Engine::World::BuildScope scope(world);
    root = &world.CreateGameObject(Name(), parent);
    if (base && !base->Instantiate(world, templates, &root->transform())) {
      failed = "base";
      failedTemplate = base->templateName;
    }
    // A failed base already fills `failed`, so no prop is tried after it.
    for (size_t i = 0; i < props.size() && failed.empty(); ++i) {
      if (!props[i].Instantiate(world, templates, &root->transform())) {
        failed = "props[" + std::to_string(i) + "]";
        failedTemplate = props[i].templateName;
      }
    }
  }
  if (!failed.empty()) {
    // Never half a level: what was built goes again, and the level's file and part are named.
    world.DestroyImmediate(root);
    throw Engine::AssetError(Path() + ".json", failed,
                             "the template \"" + failedTemplate + "\" failed to build (the log says why); the level is not built");
  }
  return *root;
}

}  // namespace Zephlark::Orlimo
