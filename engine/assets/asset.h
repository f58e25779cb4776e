#pragma once
// A configuration asset: one JSON file under the asset folder, read into a C++ object by the
// asset database. A concrete asset declares `static constexpr const char* TypeName` (the value of
// the file's "type" field), is registered with the database's type registry, and overrides Read.

#include <string>

namespace Engine {

class AssetReader;

class Asset {
 public:
  static constexpr const char* TypeName = "Asset";

  Asset() = default;
  virtual ~Asset();
  Asset(const Asset&) = delete;
  Asset& operator=(const Asset&) = delete;

  // The file name without folders and extension ("GridSettings").
  const std::string& Name() const { return _name; }
  // The path relative to the asset folder, without extension ("modules/GridSettings").
  const std::string& Path() const { return _path; }
  // The registered type name the file gave (the concrete class's TypeName).
  const std::string& AssetType() const { return _assetType; }

  // Reads the asset's fields. A derived asset calls its base's Read first. Every field of the file
  // must be read (or ignored on purpose): a field nobody reads is refused as unknown, so a misspelt
  // name cannot fall back to a default unnoticed. A reference read here may point to an asset that
  // is itself still being read (a cycle): keep the pointer, read its fields later.
  virtual void Read(AssetReader& reader);

 private:
  friend class AssetDatabase;
  std::string _name;
  std::string _path;
  std::string _assetType;
};

}  // namespace Engine
