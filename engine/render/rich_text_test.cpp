// Rich-text tags never reach the screen as text.

#include "engine/render/rich_text.h"

#include <gtest/gtest.h>

namespace Engine {
namespace {

// Each row goes through both functions, because callers may skip PlainText when no tag is
// reported; untagged rows must therefore come back unchanged. In the first row "Damage" turns
// lower case although a colour tag opens and closes inside the span.
TEST(RichTextTest, TagsAreDroppedAndCaseSpansApplied) {
  struct Case {
    const char* rich;
    const char* plain;
    bool tagged;
  };
  const Case cases[] = {
      {"<lowercase><#004DFF>+2</color> Damage increase</lowercase>", "+2 damage increase", true},
      {"<color=#FFD133>120</color> $", "120 $", true},
      {"<uppercase>next</uppercase> level", "NEXT level", true},
      {"<b>x</b><size=40>5</size>", "x5", true},
      {"Level 3", "Level 3", false},
      {"a < b and 3<4", "a < b and 3<4", false},  // no tag opens there
      {"broken <tag", "broken <tag", false},
      {"", "", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainText(c.rich), c.plain) << c.rich;
    EXPECT_EQ(HasRichTextTags(c.rich), c.tagged) << c.rich;
  }
}

}  // namespace
}  // namespace Engine
