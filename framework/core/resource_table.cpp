/*
 * Keeps the path table behind the resource look-ups, whose path matching works on whole folder
 * names.
 */
#include "framework/core/resource_table.h"

#include <algorithm>

namespace Zephlark::Orlimo {

void ResourceTable::Add(std::string path, ConfigurationAsset& asset) { _entries.push_back({std::move(path), &asset}); }

void ResourceTable::Remove(const ConfigurationAsset& asset) {
  std::erase_if(_entries, [&](const Entry& e) { return e.asset == &asset; });
}

bool ResourceTable::Matches(std::string_view entryPath, std::string_view path) {
  if (path.empty()) return true;  // the root holds everything
  if (!entryPath.starts_with(path)) return false;
  // For "Config", the entry "Config/A" matches at the slash, while "ConfigOld" has 'O' there and
  // does not.
  return entryPath.size() == path.size() || entryPath[path.size()] == '/';
}

}  // namespace Zephlark::Orlimo
