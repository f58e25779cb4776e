#pragma once
// Configuration assets made in code, for tests and tools. When a world has a ResourceTable, the
// framework's resource look-ups read it instead of the asset folder, so a test sees exactly the
// registry and modules it built. A path names an asset or a folder: looking up "Config" finds
// "Config" and everything under "Config/".

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/world.h"
#include "framework/core/configuration_asset.h"

namespace Zephlark::Orlimo {

class ResourceTable : public Engine::WorldService {
 public:
  explicit ResourceTable(Engine::World&) {}

  // Makes `asset` reachable at `path`. The table does not own it; it must outlive its entry.
  void Add(std::string path, ConfigurationAsset& asset);
  // Removes every entry of `asset`.
  void Remove(const ConfigurationAsset& asset);
  void Clear() { _entries.clear(); }

  // Every asset of type T (or derived from it) at `path`, in the order they were added.
  template <class T>
  std::vector<T*> LoadAll(std::string_view path) const {
    std::vector<T*> out;
    for (const Entry& e : _entries) {
      if (!Matches(e.path, path)) continue;
      if (auto* t = dynamic_cast<T*>(e.asset)) out.push_back(t);
    }
    return out;
  }

 private:
  struct Entry {
    std::string path;
    ConfigurationAsset* asset;
  };
  static bool Matches(std::string_view entryPath, std::string_view path);
  std::vector<Entry> _entries;
};

}  // namespace Zephlark::Orlimo
