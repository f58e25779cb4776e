#pragma once
// An application version "major.minor.iteration", as the cheat menu compares it with the version
// it is allowed on.

#include <string_view>

namespace Zephlark::Game::Cheats {

class Version {
 public:
  int major = 0;
  int minor = 0;
  int iteration = 0;

  Version() = default;
  Version(int major, int minor, int iteration) : major(major), minor(minor), iteration(iteration) {}

  // The first three parts between dots, each a whole number ("2.7.19", "2.7.19.4" reads 2.7.19).
  // Fewer parts, or a part that is not a whole number, throws OrlimoCommonException naming the text.
  static Version Parse(std::string_view versionString);

  // Greater major; or equal major and greater minor; or both equal and greater iteration.
  bool NewerThan(const Version& other) const;
  bool IsEqual(const Version& other) const;
};

}  // namespace Zephlark::Game::Cheats
