/*
 * Turns a dotted text into three integers and orders the results. Parse cuts the text at its dots
 * and passes each piece to ParsePart, and both report a bad text through Refuse, which throws with
 * the whole text rather than the piece.
 */
#include "devtools/cheats/version.h"

#include <charconv>
#include <string>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Game::Cheats {

namespace {
[[noreturn]] void Refuse(std::string_view text) {
  throw Orlimo::OrlimoCommonException("Version: '" + std::string(text) +
                                      "' is not a version of the form major.minor.iteration (three whole numbers "
                                      "separated by dots)");
}

int ParsePart(std::string_view part, std::string_view whole) {
  int value = 0;
  const char* end = part.data() + part.size();
  auto [ptr, ec] = std::from_chars(part.data(), end, value);
  // from_chars stops at the first character it cannot use, so "19b" fails on ptr != end, and a
  // number too large for int fails on ec.
  if (part.empty() || ec != std::errc() || ptr != end) Refuse(whole);
  return value;
}
}  // namespace

Version Version::Parse(std::string_view versionString) {
  int parts[3];
  std::string_view rest = versionString;
  for (int i = 0; i < 3; ++i) {
    const size_t dot = rest.find('.');
    if (dot == std::string_view::npos && i < 2) Refuse(versionString);
    parts[i] = ParsePart(rest.substr(0, dot), versionString);
    rest = dot == std::string_view::npos ? std::string_view() : rest.substr(dot + 1);
  }
  return Version(parts[0], parts[1], parts[2]);
}

bool Version::NewerThan(const Version& other) const {
  if (major != other.major) return major > other.major;
  if (minor != other.minor) return minor > other.minor;
  return iteration > other.iteration;
}

bool Version::IsEqual(const Version& other) const {
  return major == other.major && minor == other.minor && iteration == other.iteration;
}

}  // namespace Zephlark::Game::Cheats
