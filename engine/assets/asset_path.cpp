/*
 * Judges an asset path by its spelling alone, returning the first rule it breaks, and quotes text
 * for error messages.
 */
#include "engine/assets/asset_path.h"

#include <cstdio>

namespace Engine {

std::optional<std::string> AssetPathProblem(std::string_view path) {
  if (path.empty()) return "is empty";
  if (path.front() == '/') return "is absolute; asset paths are relative to the asset folder";
  for (char c : path) {
    if (c == '\\') return "contains a backslash; separate folders with '/'";
    if (c == '\0') return "contains a NUL character";
    if (c == ':') return "contains ':'; asset paths are relative to the asset folder";
  }
  size_t start = 0;
  // The bound is <= so that a trailing '/' still yields a last, empty part: "a/" gives "a", then
  // "", and is refused.
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string_view::npos) end = path.size();
    std::string_view part = path.substr(start, end - start);
    if (part == "..") return "leaves the asset folder (\"..\")";
    if (part.empty() || part == ".") return "has an empty or \".\" part";
    start = end + 1;
  }
  constexpr std::string_view Extension = ".json";
  if (path.size() >= Extension.size() && path.substr(path.size() - Extension.size()) == Extension) {
    return "ends in .json; asset paths are written without the extension";
  }
  return std::nullopt;
}

std::string QuoteForMessage(std::string_view text) {
  constexpr size_t MaxShown = 80;
  bool shortened = text.size() > MaxShown;
  if (shortened) {
    // The byte at cut is the first one dropped. If a two-byte character fills bytes 79 and 80, cut
    // moves back to 79 and the whole character goes.
    size_t cut = MaxShown;
    // Do not split a UTF-8 sequence.
    while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
    text = text.substr(0, cut);
  }
  std::string out = "\"";
  for (char ch : text) {
    // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass for control
    // characters below.
    auto c = static_cast<unsigned char>(ch);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += ch;
    } else if (c < 0x20 || c == 0x7F) {
      char buf[8];
      std::snprintf(buf, sizeof buf, "\\u%04x", c);
      out += buf;
    } else {
      out += ch;
    }
  }
  out += shortened ? "...\"" : "\"";
  return out;
}

}  // namespace Engine
