/*
 * Takes a placed template from content to a live object in two stages. TemplatePlacement::Read
 * stores name, pose and tuning while the content is read; its Instantiate later passes the tuning
 * to the registered builder and applies the pose. Mistakes in content fail on the field that holds
 * the name, while build errors are logged and give nullptr.
 */
#include "engine/assets/template_registry.h"

#include "engine/assets/asset_error.h"

namespace Engine {

// Wraps the builder in the general form: the reader makes an empty tuning object and the builder
// drops it.
void TemplateRegistry::Register(std::string name, std::function<GameObject&(World&, Transform*)> build) {
  RegisterRaw(
      std::move(name), [](AssetReader&) { return std::make_unique<TemplateTuning>(); },
      [build](World& world, Transform* parent, const TemplateTuning&) -> GameObject& { return build(world, parent); });
}

void TemplateRegistry::RegisterRaw(std::string name, Reader read, Builder build) {
  // Registering a name again replaces the earlier template.
  _templates[std::move(name)] = Entry{std::move(read), std::move(build)};
}

std::vector<std::string> TemplateRegistry::Names() const {
  std::vector<std::string> names;
  for (const auto& [name, entry] : _templates) names.push_back(name);
  return names;
}

std::unique_ptr<TemplateTuning> TemplateRegistry::ReadTuning(std::string_view name, AssetReader& reader,
                                                             const AssetValue& where) const {
  auto it = _templates.find(name);
  // Fail has to leave the function by throwing, because the next line dereferences the iterator.
  if (it == _templates.end()) where.Fail("unknown template \"" + std::string(name) + "\"");
  return it->second.read(reader);
}

GameObject* TemplateRegistry::Instantiate(World& world, std::string_view name, Transform* parent,
                                          const TemplateTuning* tuning) {
  auto it = _templates.find(name);
  if (it == _templates.end()) {
    world.log().Error("Template \"" + std::string(name) + "\" is not registered");
    return nullptr;
  }
  // Stands in when no tuning was read. It is not the typed template's own holder, so the cast in
  // that builder gives null and a default T is used.
  TemplateTuning none;
  World::BuildScope scope(world);
  try {
    return &it->second.build(world, parent, tuning ? *tuning : none);
  } catch (const std::exception& e) {
    world.log().Error("Template \"" + std::string(name) + "\" failed to build: " + e.what());
    return nullptr;
  }
}

TemplatePlacement TemplatePlacement::Read(AssetReader& reader, const TemplateRegistry& templates) {
  TemplatePlacement p;
  AssetValue nameField = reader.Field("template");
  p.templateName = nameField.AsString();
  // The placement's own initial values serve as fallbacks: no "position" gives 0, 0, 0 and no
  // "scale" gives 1, 1, 1.
  p.position = reader.Vec3("position", p.position);
  p.eulerAngles = reader.Vec3("rotation", p.eulerAngles);
  p.scale = reader.Vec3("scale", p.scale);
  p.name = reader.String("name", "");
  std::unique_ptr<TemplateTuning> tuning;
  if (reader.Has("tuning")) {
    reader.Record("tuning", [&](AssetReader& r) { tuning = templates.ReadTuning(p.templateName, r, nameField); });
  } else {
    // No tuning fields: the template still reads its defaults (and must exist).
    if (!templates.Contains(p.templateName)) nameField.Fail("unknown template \"" + p.templateName + "\"");
  }
  // Becomes shared ownership here, so copies of a placement refer to one tuning object.
  p.tuning = std::move(tuning);
  return p;
}

GameObject* TemplatePlacement::Instantiate(World& world, TemplateRegistry& templates, Transform* parent) const {
  // The pose is part of the build: created moments must see where the object was placed.
  World::BuildScope scope(world);
  // This opens a second build scope inside the one above; the outer one stays open until the pose
  // below is set.
  GameObject* go = templates.Instantiate(world, templateName, parent, tuning.get());
  if (!go) return nullptr;
  // An empty name keeps whatever name the builder gave the object.
  if (!name.empty()) go->SetName(name);
  go->transform().SetLocalPosition(position);
  go->transform().SetLocalEulerAngles(eulerAngles);
  go->transform().SetLocalScale(scale);
  return go;
}

}  // namespace Engine
