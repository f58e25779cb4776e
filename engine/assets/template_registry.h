#pragma once
// Object templates: C++ builders registered by name, tuned by JSON fields. A level file places a
// template by name with a record of tuning fields; the fields are read (and refused when wrong)
// when the level is read, and the object is built when the level is instantiated.
//
//   templates.Register<DoorTuning>("Door",
//       [](AssetReader& r, DoorTuning& t) { t.value = r.Int("value", 10); },
//       [](World& w, Transform* parent, const DoorTuning& t) -> GameObject& { ... });

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/core/world.h"

namespace Engine {

// Tuning read from content, kept until the object is built. Owned by the level that placed it.
struct TemplateTuning {
  virtual ~TemplateTuning() = default;
};

class TemplateRegistry final : public WorldService {
 public:
  explicit TemplateRegistry(World&) {}

  using Reader = std::function<std::unique_ptr<TemplateTuning>(AssetReader&)>;
  using Builder = std::function<GameObject&(World&, Transform* parent, const TemplateTuning& tuning)>;

  // A template with typed tuning T (default-constructible), filled by `read`.
  template <class T>
  void Register(std::string name, std::function<void(AssetReader&, T&)> read,
                std::function<GameObject&(World&, Transform*, const T&)> build) {
    struct Holder final : TemplateTuning {
      T value;
    };
    RegisterRaw(
        std::move(name),
        [read](AssetReader& reader) -> std::unique_ptr<TemplateTuning> {
          auto holder = std::make_unique<Holder>();
          if (read) read(reader, holder->value);
          return holder;
        },
        [build](World& world, Transform* parent, const TemplateTuning& tuning) -> GameObject& {
          // Placed without tuning fields: the defaults of T.
          auto* holder = dynamic_cast<const Holder*>(&tuning);
          return holder ? build(world, parent, holder->value) : build(world, parent, T{});
        });
  }
  // A template without tuning fields.
  void Register(std::string name, std::function<GameObject&(World&, Transform*)> build);
  void RegisterRaw(std::string name, Reader read, Builder build);

  bool Contains(std::string_view name) const { return _templates.find(name) != _templates.end(); }
  std::vector<std::string> Names() const;

  // Reads the tuning of a template from a content record; an unknown name fails on `where`.
  std::unique_ptr<TemplateTuning> ReadTuning(std::string_view name, AssetReader& reader, const AssetValue& where) const;
  // Builds the template, inside a build scope, so created/enabled moments see the tuned fields.
  // Returns nullptr (with an error in the log) for an unknown name or a builder that throws.
  GameObject* Instantiate(World& world, std::string_view name, Transform* parent, const TemplateTuning* tuning = nullptr);

 private:
  struct Entry {
    Reader read;
    Builder build;
  };
  std::map<std::string, Entry, std::less<>> _templates;
};

// One template placed in content: its name, pose and tuning.
struct TemplatePlacement {
  std::string templateName;
  glm::vec3 position{0.0f};
  glm::vec3 eulerAngles{0.0f};
  glm::vec3 scale{1.0f};
  std::string name;  // object name; the template's name when empty
  std::shared_ptr<TemplateTuning> tuning;

  // Reads {"template": "Door", "position": [...], "rotation": [...], "scale": [...], "name": "...",
  // "tuning": {...}}; the template must be registered in `templates`. Without "tuning" the
  // template is built with its defaults.
  static TemplatePlacement Read(AssetReader& reader, const TemplateRegistry& templates);
  // Builds it under `parent` with its local pose.
  GameObject* Instantiate(World& world, TemplateRegistry& templates, Transform* parent) const;
};

}  // namespace Engine
