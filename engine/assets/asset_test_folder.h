#pragma once
// A fresh asset folder under the system's temporary folder for the asset tests and the fuzzer;
// removed with everything in it when the object goes.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>
#include <string_view>

namespace Engine::TestAssets {

class TestFolder {
 public:
  TestFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "plinkoroll_assets_XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("cannot create a temporary folder");
    _base = pattern;
    std::filesystem::create_directory(_base / "root");
  }
  ~TestFolder() {
    std::error_code ec;
    std::filesystem::remove_all(_base, ec);
  }
  TestFolder(const TestFolder&) = delete;
  TestFolder& operator=(const TestFolder&) = delete;

  // The asset root; its parent holds files "outside" the root for escape tests.
  std::filesystem::path Root() const { return _base / "root"; }
  std::filesystem::path Outside() const { return _base; }

  // Writes `text` to `relative` under the root (folders created as needed).
  void Write(std::string_view relative, std::string_view text) const { WriteAt(Root() / relative, text); }
  static void WriteAt(const std::filesystem::path& file, std::string_view text) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
  }

 private:
  std::filesystem::path _base;
};

}  // namespace Engine::TestAssets
