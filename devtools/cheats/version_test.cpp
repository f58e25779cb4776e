/*
 * Checks Version through tables of cases: texts that Parse accepts, texts it refuses with an
 * exception, and pairs put through both comparisons. SCOPED_TRACE names the text in a failed
 * parsing case.
 */
#include "devtools/cheats/version.h"

#include <gtest/gtest.h>

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Game::Cheats {
namespace {

TEST(Version, ParsesTheFirstThreeWholeNumbers) {
  struct Case {
    const char* text;
    int major, minor, iteration;
  };
  const Case cases[] = {{"2.7.19", 2, 7, 19}, {"0.1.0", 0, 1, 0}, {"10.0.3.99", 10, 0, 3}, {"1.2.3.beta", 1, 2, 3}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const Version v = Version::Parse(c.text);
    EXPECT_EQ(v.major, c.major);
    EXPECT_EQ(v.minor, c.minor);
    EXPECT_EQ(v.iteration, c.iteration);
  }
}

TEST(Version, RefusesTextsThatAreNotThreeWholeNumbers) {
  // "2.7." leaves an empty third part, " 2.7.19" fails because from_chars skips no spaces, and the
  // last text overflows int.
  for (const char* text : {"", "2.7", "2.7.", "2..19", "2.7.x", "v2.7.19", "2.7.19b", " 2.7.19", "2.7.99999999999"}) {
    SCOPED_TRACE(text);
    EXPECT_THROW(Version::Parse(text), Orlimo::OrlimoCommonException);
  }
}

TEST(Version, ComparesMajorThenMinorThenIteration) {
  struct Case {
    Version a, b;
    bool newer, equal;
  };
  // A higher part outweighs all lower ones: 3.0.0 is newer than 2.9.99, and 1.99.99 is not newer
  // than 2.0.0.
  const Case cases[] = {
      {{2, 7, 19}, {2, 7, 19}, false, true},  {{2, 7, 20}, {2, 7, 19}, true, false},
      {{2, 8, 0}, {2, 7, 19}, true, false},   {{3, 0, 0}, {2, 9, 99}, true, false},
      {{2, 7, 18}, {2, 7, 19}, false, false}, {{1, 99, 99}, {2, 0, 0}, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.a.NewerThan(c.b), c.newer);
    EXPECT_EQ(c.a.IsEqual(c.b), c.equal);
    EXPECT_EQ(c.b.IsEqual(c.a), c.equal);
  }
}

}  // namespace
}  // namespace Zephlark::Game::Cheats
