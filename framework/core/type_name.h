#pragma once
// The formatted type name used in every framework message: a type's simple name without its
// namespace, and for a template its name followed by its formatted arguments in angle brackets
// (`EventBus<LevelStartEvent>`).

#include <string>
#include <string_view>
#include <typeinfo>

namespace Zephlark::Orlimo {

// Formats a demangled C++ type name ("Zephlark::Orlimo::EventBus<Zephlark::Orlimo::LevelStartEvent>").
std::string FormatTypeName(std::string_view demangledName);
// Formats the name of a run-time type.
std::string FormatTypeName(const std::type_info& type);

// The formatted name of T, built once on first use.
template <class T>
const std::string& FormattedTypeName() {
  static const std::string name = FormatTypeName(typeid(T));
  return name;
}

}  // namespace Zephlark::Orlimo
