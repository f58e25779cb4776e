/*
 * Turns asset paths into cached objects built from JSON text that is held in memory or lies under
 * the asset folder. LoadAsset enters through Transaction, Locate decides where the content is, and
 * LoadFile parses it, creates the object, caches it and calls its Read. References met during Read
 * come back through LoadReferenced, so loads nest, with _depth telling a nested load from an
 * outermost one. _pending lists what the outermost load has created and _firstFailure keeps its
 * first error; Transaction settles both when that load ends.
 */
#include "engine/assets/asset_database.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_path.h"
#include "engine/assets/asset_read_context.h"
#include "engine/assets/asset_reader.h"
#include "engine/core/log.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;
using Json = nlohmann::json;

std::string FileLabel(const std::string& path) { return path + ".json"; }

std::string LastPart(const std::string& path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// nlohmann's messages start with "[json.exception.parse_error.101] "; the rest is what a reader
// needs ("parse error at line 3, column 5: ...").
std::string ParseMessage(const std::exception& e) {
  std::string text = e.what();
  if (text.rfind("[json.exception.", 0) == 0) {
    size_t end = text.find("] ");
    if (end != std::string::npos) text.erase(0, end + 2);
  }
  return text;
}

// Tracks where the parser is, so a key given twice in one object (which the parser would
// silently resolve to the last one) can be refused with its field label.
class DuplicateKeyFinder {
 public:
  // Keeps one frame per open object or array. For {"a": [1, {"b": 1, "b": 2}]} the value 1 moves
  // the array's index to 1, the second "b" fails to insert, and Label joins the frames to
  // "a[1].b".
  bool OnEvent(Json::parse_event_t event, const Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        _frames.push_back({false, 0, {}, {}});
        break;
      case Json::parse_event_t::array_start:
        _frames.push_back({true, 0, {}, {}});
        break;
      case Json::parse_event_t::key:
        if (!_frames.empty() && parsed.is_string()) {
          Frame& frame = _frames.back();
          frame.key = parsed.get<std::string>();
          if (!frame.keys.insert(frame.key).second && _duplicate.empty()) _duplicate = Label();
        }
        break;
      case Json::parse_event_t::object_end:
      case Json::parse_event_t::array_end:
        if (!_frames.empty()) _frames.pop_back();
        // After the pop the back frame is the parent, so the finished object or array counts as
        // one element of an enclosing array.
        ValueDone();
        break;
      case Json::parse_event_t::value:
        ValueDone();
        break;
    }
    return true;
  }
  const std::string& Duplicate() const { return _duplicate; }

 private:
  struct Frame {
    bool array;
    size_t index;
    std::string key;
    std::set<std::string> keys;
  };
  void ValueDone() {
    if (!_frames.empty() && _frames.back().array) ++_frames.back().index;
  }
  std::string Label() const {
    std::string label;
    for (const Frame& frame : _frames) {
      if (frame.array) {
        label += "[" + std::to_string(frame.index) + "]";
      } else {
        if (!label.empty()) label += '.';
        label += frame.key;
      }
    }
    return label;
  }
  std::vector<Frame> _frames;
  std::string _duplicate;
};

// Runs `f` with the nesting depth raised by one, lowered again however it leaves.
class DepthGuard {
 public:
  explicit DepthGuard(int& depth) : _depth(depth) { ++_depth; }
  ~DepthGuard() { --_depth; }
  DepthGuard(const DepthGuard&) = delete;
  DepthGuard& operator=(const DepthGuard&) = delete;

 private:
  int& _depth;
};

}  // namespace

AssetDatabase::AssetDatabase(std::filesystem::path root, Log& log) : _log(log) {
  std::error_code ec;
  // Made absolute so that a later change of the working directory does not move the folder. The
  // normalization is textual and resolves no links; if absolute fails, root is kept as given.
  fs::path absolute = fs::absolute(root, ec);
  _root = ec ? root : absolute.lexically_normal();
}

AssetDatabase::~AssetDatabase() = default;

template <class F>
auto AssetDatabase::Transaction(F&& load) {
  // A nested load leaves the cleanup to the outermost one: LoadFile calls further up the stack
  // still hold references to entries that an erase here would destroy.
  if (_depth > 0) return load();
  try {
    auto result = load();
    // A Read that caught a failed reference and went on would leave a half-read asset behind:
    // the first failure of the load stands, whatever caught it.
    if (_firstFailure) std::rethrow_exception(_firstFailure);
    // Forgetting the list commits the assets: a later failure no longer erases them.
    _pending.clear();
    return result;
  } catch (...) {
    for (const std::string& path : _pending) _assets.erase(path);
    _pending.clear();
    _firstFailure = nullptr;
    try {
      throw;
    } catch (const std::exception& e) {
      _log.Error(std::string("AssetDatabase: ") + e.what());
    } catch (...) {
    }
    throw;
  }
}

Asset* AssetDatabase::LoadAsset(std::string_view path) {
  return Transaction([&]() -> Asset* {
    if (auto problem = AssetPathProblem(path)) {
      throw AssetError("", "", "asset path " + QuoteForMessage(path) + " " + *problem);
    }
    std::string key(path);
    Source source;
    std::string problem;
    if (!Locate(key, source, problem)) {
      // An empty problem means that no such file was found; a filled one means that something is
      // there but refused.
      if (!problem.empty()) throw AssetError(FileLabel(key), "", problem);
      throw AssetError(FileLabel(key), "", "no such asset file");
    }
    return LoadFile(key, source);
  });
}

Asset* AssetDatabase::LoadReferenced(std::string_view path, const AssetReadContext& from, const std::string& where) {
  // Up to LoadFile the fault lies in the reference, so the errors name the referring file and
  // field. Errors from inside the referenced file keep their own file and field.
  if (auto problem = AssetPathProblem(path)) {
    throw AssetError(from.file, where, "asset path " + QuoteForMessage(path) + " " + *problem);
  }
  std::string key(path);
  Source source;
  std::string problem;
  if (!Locate(key, source, problem)) {
    if (!problem.empty()) throw AssetError(from.file, where, "asset path " + QuoteForMessage(path) + ": " + problem);
    throw AssetError(from.file, where, "no asset " + QuoteForMessage(path) + " (no file " + FileLabel(key) + ")");
  }
  // Looked up before the depth check, so a reference back to a file still being read works at any
  // depth. The object returned may then be only partly filled.
  auto cached = _assets.find(key);
  if (cached != _assets.end()) return cached->second.asset.get();
  // _depth is 1 while the outermost file is read, so the 32nd nested file is read at 32 and its
  // reference to an uncached file is refused.
  if (_depth >= MaxReferenceDepth) {
    throw AssetError(from.file, where,
                     "references nest deeper than " + std::to_string(MaxReferenceDepth) + " files at " +
                         QuoteForMessage(path));
  }
  try {
    return LoadFile(key, source);
  } catch (const AssetError& e) {
    // The nearest few referrers say how the file was reached; a long chain is cut short.
    constexpr std::string_view Referenced = "; referenced by ";
    constexpr size_t MaxTrail = 4;
    size_t trail = 0;
    // Counts the referrers already in the message. If n0 refers to n1 and so on past the limit,
    // n31 fails, n30 to n27 add themselves, n26 adds "; ..." and the rest rethrow unchanged.
    for (size_t at = e.Detail().find(Referenced); at != std::string::npos; at = e.Detail().find(Referenced, at + 1)) {
      ++trail;
    }
    if (trail >= MaxTrail) {
      if (e.Detail().ends_with("; ...")) throw;
      throw AssetError(e.File(), e.Field(), e.Detail() + "; ...");
    }
    throw AssetError(e.File(), e.Field(), e.Detail() + std::string(Referenced) + from.file + " field \"" + where + "\"");
  }
}

// The cache comes first, then memory files, then the disk. This order makes memory files shadow
// the folder and keeps loaded assets reachable after their file is gone.
bool AssetDatabase::Locate(const std::string& path, Source& source, std::string& problem) const {
  problem.clear();
  // source stays unfilled here; LoadFile looks in _assets first and so does not try to read from
  // it.
  if (_assets.find(path) != _assets.end()) return true;
  auto memory = _memoryFiles.find(path);
  if (memory != _memoryFiles.end()) {
    source.memory = &memory->second;
    return true;
  }
  // Every part of the path below the root must be a real folder (and the last a real file):
  // a link anywhere could lead outside the asset folder.
  fs::path current = _root;
  size_t start = 0;
  while (true) {
    // For "modules/a" the first round requires "modules" to be a folder and the second requires
    // "a.json" to be a regular file.
    size_t slash = path.find('/', start);
    bool last = slash == std::string::npos;
    std::string part = path.substr(start, last ? std::string::npos : slash - start);
    current /= last ? part + ".json" : part;
    std::error_code ec;
    fs::file_status status = fs::symlink_status(current, ec);
    if (ec || status.type() == fs::file_type::not_found) return false;
    if (status.type() == fs::file_type::symlink) {
      problem = "passes through the link " + QuoteForMessage(current.lexically_relative(_root).generic_string()) +
                "; links are refused inside the asset folder";
      return false;
    }
    if (last) {
      if (status.type() != fs::file_type::regular) {
        problem = "is not a regular file";
        return false;
      }
      source.file = current;
      return true;
    }
    if (status.type() != fs::file_type::directory) return false;
    start = slash + 1;
  }
}

std::string AssetDatabase::ReadText(const std::string& path, const Source& source) const {
  if (source.memory != nullptr) return *source.memory;
  std::error_code ec;
  std::uintmax_t size = fs::file_size(source.file, ec);
  if (ec) throw AssetError(FileLabel(path), "", "cannot read the file: " + ec.message());
  if (size > MaxFileSize) {
    throw AssetError(FileLabel(path), "", "the file is larger than " + std::to_string(MaxFileSize >> 20) + " MiB");
  }
  std::ifstream in(source.file, std::ios::binary);
  if (!in) throw AssetError(FileLabel(path), "", "cannot open the file");
  std::ostringstream text;
  text << in.rdbuf();
  // An empty file sets failbit on text rather than on in, so it passes as an empty string and the
  // parser refuses it.
  if (in.bad()) throw AssetError(FileLabel(path), "", "cannot read the file");
  return std::move(text).str();
}

Asset* AssetDatabase::LoadFile(const std::string& path, const Source& source) {
  auto cached = _assets.find(path);
  if (cached != _assets.end()) return cached->second.asset.get();

  const std::string file = FileLabel(path);
  std::string text = ReadText(path, source);
  ++_filesRead;

  DuplicateKeyFinder duplicates;
  Json root;
  try {
    root = Json::parse(
        text, [&](int, Json::parse_event_t event, Json& parsed) { return duplicates.OnEvent(event, parsed); });
  } catch (const Json::exception& e) {
    throw AssetError(file, "", "malformed JSON: " + ParseMessage(e));
  }
  if (!duplicates.Duplicate().empty()) throw AssetError(file, duplicates.Duplicate(), "given twice");
  if (!root.is_object()) throw AssetError(file, "", "expected a JSON object with a \"type\" field");

  auto typeField = root.find("type");
  if (typeField == root.end()) throw AssetError(file, "type", "missing (every asset file names its type)");
  if (!typeField->is_string()) throw AssetError(file, "type", "expected the asset type's name as a string");
  const std::string& typeName = typeField->get_ref<const std::string&>();
  std::unique_ptr<Asset> asset = _types.Create(typeName);
  if (!asset) {
    std::string known;
    for (const std::string& name : _types.TypeNames()) known += (known.empty() ? "" : ", ") + name;
    throw AssetError(file, "type",
                     "unknown asset type " + QuoteForMessage(typeName) + " (known: " + (known.empty() ? "none" : known) +
                         ")");
  }
  // Set before Read, so the asset already has its name and path there; "modules/a" gets the name
  // "a".
  asset->_name = LastPart(path);
  asset->_path = path;
  asset->_assetType = typeName;

  // In the cache before Read, so a reference back to this file (a cycle) finds it instead of
  // reading it again. If anything fails, the transaction drops it with everything it touched.
  Entry& entry = _assets[path];
  // A std::map leaves existing entries in place on insertion, so entry stays valid while nested
  // loads add their own.
  entry.asset = std::move(asset);
  entry.reading = true;
  _pending.push_back(path);

  AssetReadContext context{this, file, typeName};
  try {
    // Raising _depth makes a LoadAsset called from Read a nested load, and it is the count that
    // LoadReferenced checks.
    DepthGuard depth(_depth);
    AssetReader reader(root, context, "");
    reader.Ignore("type");
    entry.asset->Read(reader);
    reader.CheckAllRead(typeName);
  } catch (...) {
    // The innermost LoadFile gets here first, so the error is kept before LoadReferenced adds
    // referrers to it, and outer calls leave it alone.
    if (!_firstFailure) _firstFailure = std::current_exception();
    throw;
  }
  entry.reading = false;
  return entry.asset.get();
}

// Finding the paths and loading each of them are separate transactions when called outside a Read,
// so assets loaded before a failing one stay cached.
std::vector<Asset*> AssetDatabase::LoadAllAssets(std::string_view path) {
  const std::string key(path);
  std::vector<std::string> paths = Transaction([&] { return FindAll(key); });
  std::vector<Asset*> out;
  out.reserve(paths.size());
  for (const std::string& assetPath : paths) out.push_back(LoadAsset(assetPath));
  return out;
}

std::vector<std::string> AssetDatabase::FindAll(const std::string& key) const {
  std::vector<std::string> paths;
  if (!key.empty()) {
    if (auto problem = AssetPathProblem(key)) {
      throw AssetError("", "", "asset path " + QuoteForMessage(key) + " " + *problem);
    }
    Source source;
    std::string problem;
    if (Locate(key, source, problem)) paths.push_back(key);
    if (!problem.empty()) throw AssetError(FileLabel(key), "", problem);
  }
  // The folder of the same name, checked part by part for links like a file path.
  fs::path folder = _root;
  bool isFolder = true;
  size_t start = 0;
  while (!key.empty() && isFolder) {
    size_t slash = key.find('/', start);
    folder /= key.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    std::error_code ec;
    fs::file_status status = fs::symlink_status(folder, ec);
    if (!ec && status.type() == fs::file_type::symlink) {
      throw AssetError("", "", "asset path " + QuoteForMessage(key) + " passes through a link; links are refused");
    }
    isFolder = !ec && status.type() == fs::file_type::directory;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  if (isFolder) Collect(folder, key.empty() ? "" : key + "/", paths);
  for (const auto& [memoryPath, text] : _memoryFiles) {
    // The added slash keeps "modulesX" out when the key is "modules".
    if (key.empty() || memoryPath == key || memoryPath.rfind(key + "/", 0) == 0) paths.push_back(memoryPath);
  }
  // One path may come from Locate, from Collect and from memory. unique removes neighbours only,
  // so the sort has to come first.
  std::sort(paths.begin(), paths.end());
  paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
  return paths;
}

// Walks the folder and its subfolders recursively. prefix is empty or ends in a slash, so prefix
// plus a file's stem is its asset path.
void AssetDatabase::Collect(const fs::path& folder, const std::string& prefix, std::vector<std::string>& out) const {
  std::error_code ec;
  fs::directory_iterator it(folder, ec);
  if (ec) throw AssetError(prefix, "", "cannot list the folder: " + ec.message());
  // A failed increment sets ec and moves the iterator to the end, so the error is picked up after
  // the loop.
  for (; it != fs::directory_iterator(); it.increment(ec)) {
    const fs::directory_entry& entry = *it;
    std::string name = entry.path().filename().string();
    std::error_code statusError;
    fs::file_status status = entry.symlink_status(statusError);
    if (statusError) throw AssetError(prefix + name, "", "cannot inspect: " + statusError.message());
    if (status.type() == fs::file_type::symlink) {
      throw AssetError(prefix + name, "", "is a link; links are refused inside the asset folder");
    }
    if (status.type() == fs::file_type::directory) {
      Collect(entry.path(), prefix + name + "/", out);
    } else if (status.type() == fs::file_type::regular && entry.path().extension() == ".json") {
      // stem drops only the last extension: "a.json.json" becomes "a.json", which AssetPathProblem
      // refuses.
      std::string assetPath = prefix + entry.path().stem().string();
      if (auto problem = AssetPathProblem(assetPath)) {
        throw AssetError(prefix + name, "", "the file name cannot be an asset path: it " + *problem);
      }
      out.push_back(assetPath);
    }
  }
  if (ec) throw AssetError(prefix, "", "cannot list the folder: " + ec.message());
}

void AssetDatabase::AddMemoryFile(std::string_view path, std::string text) {
  if (auto problem = AssetPathProblem(path)) {
    throw AssetError("", "", "asset path " + QuoteForMessage(path) + " " + *problem);
  }
  std::string key(path);
  // Text added now would not reach the cached object. After a failed load the entry is gone and
  // adding is allowed again.
  if (_assets.find(key) != _assets.end()) {
    throw std::logic_error("AssetDatabase: " + FileLabel(key) + " is already loaded; add memory files before loading");
  }
  _memoryFiles[key] = std::move(text);
}

bool AssetDatabase::IsLoaded(std::string_view path) const {
  auto it = _assets.find(path);
  return it != _assets.end() && !it->second.reading;
}

// At top level the cast comes after Transaction has finished, so the error has to be logged here.
// The asset loaded without fault and stays cached.
void AssetDatabase::FailWrongType(const Asset& asset, const char* expected) {
  AssetError error(FileLabel(asset.Path()), "", "is a " + asset.AssetType() + ", expected a " + expected);
  _log.Error(std::string("AssetDatabase: ") + error.what());
  throw error;
}

}  // namespace Engine
