#include "levels/level_layout.h"

#include <string>

namespace Zephlark::Orlimo {

void LevelLayout::Read(Engine::AssetReader& reader) {
  ConfigurationAsset::Read(reader);
  Engine::World* world = Engine::World::Current();
  if (!world) reader.Fail("props", "level layouts are read inside a world, whose templates they place");
  const Engine::TemplateRegistry& templates = world->Service<Engine::TemplateRegistry>();
  base.reset();
  props.clear();
  if (reader.Has("base")) {
    reader.Record("base", [&](Engine::AssetReader& r) { base = Engine::TemplatePlacement::Read(r, templates); });
  }
  if (reader.Has("props")) {
    const size_t count = reader.Field("props").Elements().size();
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
  Engine::World::BuildScope scope(world);
  Engine::GameObject& root = world.CreateGameObject(Name(), parent);
  if (base) base->Instantiate(world, templates, &root.transform());
  for (const Engine::TemplatePlacement& prop : props) prop.Instantiate(world, templates, &root.transform());
  return root;
}

}  // namespace Zephlark::Orlimo
