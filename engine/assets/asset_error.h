#pragma once
// The error for bad content: an asset file that cannot be read as what the game expects. Its
// message names the file (relative to the asset folder) and the field, so a designer can go
// straight to the line: `modules/grid.json: field "colors[2]": expected a colour ...`.

#include <stdexcept>
#include <string>

namespace Engine {

class AssetError : public std::runtime_error {
 public:
  // `file` is relative to the asset folder ("modules/grid.json"); `field` may be empty when the
  // fault is the file as a whole (malformed JSON, a missing file).
  AssetError(std::string file, std::string field, std::string detail);

  const std::string& File() const { return _file; }
  const std::string& Field() const { return _field; }
  const std::string& Detail() const { return _detail; }

 private:
  std::string _file;
  std::string _field;
  std::string _detail;
};

}  // namespace Engine
