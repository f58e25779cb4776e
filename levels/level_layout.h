#pragma once
// The content of an object-template level: a level file that places the standard level base and
// the props along its track, each a registered object template with its pose and tuning.
//
//   {"type": "LevelLayout",
//    "base": {"template": "LevelBase"},
//    "props": [{"template": "Door", "position": [0, 0, 40], "tuning": {"value": 10}}, ...]}
//
// Built, it is one root object named after the file (the level's name), with the base and the
// props as its children in file order. The templates must be registered in the world's
// TemplateRegistry before the file is read; an unknown name is refused with the file and field.

#include <optional>
#include <vector>

#include "engine/assets/template_registry.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Orlimo {

class LevelLayout : public ConfigurationAsset {
 public:
  static constexpr const char* TypeName = "LevelLayout";
  static constexpr const char* MenuName = "Zeph Lark/LevelLayout";
  // Props one level may place: a level of more is refused when it is read, rather than built.
  static constexpr size_t MaxProps = 1000;

  // The level's base (the track, the finish, the board); optional.
  std::optional<Engine::TemplatePlacement> base;
  // What stands on it, in file order; may be empty.
  std::vector<Engine::TemplatePlacement> props;

  void Read(Engine::AssetReader& reader) override;

  // Builds the level under `parent` (the scene root when null) inside one build scope, so the
  // created and enabled moments of every part run when the whole level stands. When a part's
  // template fails to build (the registry logs why), nothing of the level is kept and AssetError
  // names the file and the part ("props[3]").
  Engine::GameObject& Instantiate(Engine::World& world, Engine::Transform* parent = nullptr) const;
};

}  // namespace Zephlark::Orlimo
