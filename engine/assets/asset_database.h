#pragma once
// The asset database over the asset folder: loads configuration assets from JSON files (each with
// a "type" field naming a registered class), caches them so every file is read once and every
// reference to one file is the same object, and refuses bad content and paths that leave the
// folder with an AssetError naming the file and the field.

#include <cstdint>
#include <exception>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/asset.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_type_registry.h"

namespace Engine {

class Log;
struct AssetReadContext;

class AssetDatabase {
 public:
  // References may nest this deep (a file referencing a file referencing ...) before the chain
  // is refused; cycles are fine at any depth, since a file already being read is not read again.
  static constexpr int MaxReferenceDepth = 32;
  // Asset files larger than this are refused rather than read.
  static constexpr std::uintmax_t MaxFileSize = 16u << 20;

  // `root` is trusted as given (it may itself be reached through a link); below it, links are
  // refused. Errors that leave the database are also written to `log`.
  AssetDatabase(std::filesystem::path root, Log& log);
  ~AssetDatabase();
  AssetDatabase(const AssetDatabase&) = delete;
  AssetDatabase& operator=(const AssetDatabase&) = delete;

  // Register every asset class before loading.
  AssetTypeRegistry& Types() { return _types; }
  const std::filesystem::path& Root() const { return _root; }

  // The asset in `<root>/<path>.json`; throws AssetError when it is missing, bad, or not a T.
  template <class T>
  T* Load(std::string_view path) {
    Asset* asset = LoadAsset(path);
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    FailWrongType(*asset, T::TypeName);
  }
  Asset* LoadAsset(std::string_view path);

  // Every asset that is a T (or derives from it) in the file `<root>/<path>.json` and in every
  // .json file under the folder `<root>/<path>/`, sorted by path. An empty path means the whole
  // folder. Nothing found is an empty result; any bad file in scope throws.
  template <class T>
  std::vector<T*> LoadAll(std::string_view path) {
    std::vector<T*> out;
    for (Asset* asset : LoadAllAssets(path)) {
      if (auto* typed = dynamic_cast<T*>(asset)) out.push_back(typed);
    }
    return out;
  }
  std::vector<Asset*> LoadAllAssets(std::string_view path);

  // Supplies the content of the asset file at `path` from memory, shadowing the file system (for
  // tools, tests and the fuzzer). Must come before that path is loaded.
  void AddMemoryFile(std::string_view path, std::string text);

  // Whether the asset at `path` is in the cache.
  bool IsLoaded(std::string_view path) const;
  // How many asset files have been read and parsed so far.
  size_t FilesRead() const { return _filesRead; }

 private:
  friend class AssetValue;
  struct Entry {
    std::unique_ptr<Asset> asset;
    bool reading = false;
  };
  struct Source {
    std::filesystem::path file;
    const std::string* memory = nullptr;
  };

  // Resolves a reference met while reading `from` (field `where`).
  Asset* LoadReferenced(std::string_view path, const AssetReadContext& from, const std::string& where);
  // Reads the file behind a validated path, or returns the cached asset (possibly still reading).
  Asset* LoadFile(const std::string& path, const Source& source);
  // Finds a validated path in the cache, the memory files or the folder: false when it does not
  // exist, or when it is refused (a link on the way, not a regular file), with `problem` saying why.
  bool Locate(const std::string& path, Source& source, std::string& problem) const;
  // The paths LoadAll covers for `key`, sorted.
  std::vector<std::string> FindAll(const std::string& key) const;
  void Collect(const std::filesystem::path& folder, const std::string& prefix, std::vector<std::string>& out) const;
  std::string ReadText(const std::string& path, const Source& source) const;
  [[noreturn]] void FailWrongType(const Asset& asset, const char* expected);
  // Runs a load that started outside any Read: on failure, drops every asset created during it
  // (they may point at the one that failed), logs the error, and rethrows.
  template <class F>
  auto Transaction(F&& load);

  std::filesystem::path _root;
  Log& _log;
  AssetTypeRegistry _types;
  std::map<std::string, Entry, std::less<>> _assets;
  std::map<std::string, std::string, std::less<>> _memoryFiles;
  std::vector<std::string> _pending;
  int _depth = 0;
  std::exception_ptr _firstFailure;
  size_t _filesRead = 0;
};

}  // namespace Engine
