#pragma once
// What the readers of one asset file share while its Read runs: the database that resolves its
// references and the file's name for messages. Internal to the asset database.

#include <string>

namespace Engine {

class AssetDatabase;

struct AssetReadContext {
  AssetDatabase* database = nullptr;
  // Relative to the asset folder, with extension ("modules/grid.json").
  std::string file;
  // The type the file declares, for messages about unknown fields.
  std::string assetType;
};

}  // namespace Engine
