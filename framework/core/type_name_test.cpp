/*
 * Checks formatted names both from real types, which pass through the demangler, and from
 * handwritten demangled text, which pins the parser's input.
 */
#include "framework/core/type_name.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace Zephlark::Orlimo {
struct LevelStartEvent {};
template <class T>
struct EventBus {};
namespace {
// Its demangled name carries an unnamed-namespace prefix, which has to be cut as well.
struct Local {};
}  // namespace

TEST(FormattedTypeName, NamesTypesWithoutNamespaces) {
  EXPECT_EQ(FormattedTypeName<LevelStartEvent>(), "LevelStartEvent");
  EXPECT_EQ(FormattedTypeName<EventBus<LevelStartEvent>>(), "EventBus<LevelStartEvent>");
  EXPECT_EQ(FormattedTypeName<Local>(), "Local");
  // Default template arguments appear because the demangled name spells them out. The extra
  // parentheses keep the commas from splitting the macro's arguments.
  EXPECT_EQ((FormattedTypeName<std::map<int, EventBus<Local>>>()),
            "map<int, EventBus<Local>, less<int>, allocator<pair<int const, EventBus<Local>>>>");
}

TEST(FormattedTypeName, FormatsDemangledNames) {
  struct Case {
    const char* demangled;
    const char* formatted;
  };
  const Case cases[] = {
      {"Zephlark::Game::ThrowableBall", "ThrowableBall"},
      {"int", "int"},
      {"Zephlark::Orlimo::EventBus<Zephlark::Orlimo::LevelStartEvent>", "EventBus<LevelStartEvent>"},
      {"A::Pair<A::B::First, A::Second<A::Third> >", "Pair<First, Second<Third>>"},
      {"Outer<A::X>::Inner", "Inner"},
      {"(anonymous namespace)::Hidden", "Hidden"},
      {"N::Holder<N::Thing*>", "Holder<Thing*>"},
  };
  // In "Outer<A::X>::Inner" the "::" inside the brackets is skipped and the outer one cuts,
  // leaving "Inner".
  for (const Case& c : cases) EXPECT_EQ(FormatTypeName(std::string_view(c.demangled)), c.formatted) << c.demangled;
}

}  // namespace Zephlark::Orlimo
