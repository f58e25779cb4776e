#pragma once
// A readable summary of a record's public members for log lines: one "{name}: {value}" line per
// member, properties first, then fields, each line ending with a line break. A record lists its
// members through a VisitMembers(visitor) template, calling visitor(name, value) for each.

#include <string>
#include <string_view>

#include "framework/core/value_text.h"

namespace Zephlark::Orlimo {

namespace detail {
struct SummaryLineWriter {
  std::string* out;
  template <class V>
  void operator()(std::string_view name, const V& value) const {
    *out += name;
    *out += ": ";
    *out += ValueText(value);
    *out += '\n';
  }
};
}  // namespace detail

// Empty for a record that lists no members (the signal events).
template <class T>
std::string ToObjectSummaryString(const T& value) {
  std::string out;
  if constexpr (requires(detail::SummaryLineWriter w) { value.VisitMembers(w); }) {
    value.VisitMembers(detail::SummaryLineWriter{&out});
  }
  return out;
}

}  // namespace Zephlark::Orlimo
