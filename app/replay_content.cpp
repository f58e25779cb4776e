/*
 * Reduces a content folder to one number in two passes: the first lists and sorts the files, the
 * second chains their names, sizes and bytes through a running hash. A failure in opening or
 * reading a file ends it with no digest rather than a partial one.
 */
#include "app/replay_content.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <system_error>
#include <utility>
#include <vector>

#include "app/replay_file.h"

namespace Zephlark::App {

std::optional<uint64_t> ContentDigest(const std::filesystem::path& folder, std::string* error) {
  auto fail = [&](const std::string& why) -> std::optional<uint64_t> {
    if (error) *error = why;
    return std::nullopt;
  };
  std::error_code ec;
  std::vector<std::pair<std::string, std::filesystem::path>> files;
  for (auto it = std::filesystem::recursive_directory_iterator(folder, ec); !ec && it != std::filesystem::end(it);
       it.increment(ec)) {
    if (it->is_regular_file(ec)) files.emplace_back(it->path().lexically_relative(folder).generic_string(), it->path());
  }
  if (ec) return fail("cannot list the content in " + folder.string() + ": " + ec.message());
  // Directory iteration has no specified order, and the hash depends on order, so the sort is what
  // makes the digest repeatable.
  std::sort(files.begin(), files.end());

  uint64_t hash = Fnv1a64({});
  for (const auto& [name, path] : files) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return fail("cannot open " + path.string());
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) return fail("cannot read " + path.string());
    const std::string size = std::to_string(bytes.size());
    // The separators keep "ab"+"c" apart from "a"+"bc".
    hash = Fnv1a64(name, hash);
    // The length is given explicitly because a view made from the bare literal would stop at the
    // zero and add nothing. A file "a" holding "xyz" feeds in a, zero, 3, zero, xyz.
    hash = Fnv1a64(std::string_view("\0", 1), hash);
    hash = Fnv1a64(size, hash);
    hash = Fnv1a64(std::string_view("\0", 1), hash);
    hash = Fnv1a64(bytes, hash);
  }
  return hash;
}

}  // namespace Zephlark::App
