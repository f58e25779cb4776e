/*
 * Builds an asset error's message once, at construction, and keeps its parts for separate checks.
 */
#include "engine/assets/asset_error.h"

#include <utility>

namespace Engine {
namespace {

std::string Compose(const std::string& file, const std::string& field, const std::string& detail) {
  std::string text;
  if (!file.empty()) text += file + ": ";
  if (!field.empty()) text += "field \"" + field + "\": ";
  return text + detail;
}

}  // namespace

// The base class is initialised before the members, so Compose reads the strings before they are
// moved away.
AssetError::AssetError(std::string file, std::string field, std::string detail)
    : std::runtime_error(Compose(file, field, detail)),
      _file(std::move(file)),
      _field(std::move(field)),
      _detail(std::move(detail)) {}

}  // namespace Engine
