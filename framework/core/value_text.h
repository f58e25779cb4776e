#pragma once
// The default text of a value in a log line: numbers in the game's general format (the shortest
// text that reads back exactly), booleans as "True" / "False", texts as they are, lists in
// brackets, engine objects by name, anything else by its formatted type name.

#include <any>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/core/type_name.h"
#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo {

template <class T>
std::string ValueText(const T& value);

namespace detail {
template <class T>
struct IsStdVector : std::false_type {};
template <class T, class A>
struct IsStdVector<std::vector<T, A>> : std::true_type {};
template <class T>
struct IsStdMap : std::false_type {};
template <class K, class V, class C, class A>
struct IsStdMap<std::map<K, V, C, A>> : std::true_type {};
template <class T>
struct IsHandle : std::false_type {};
template <class T>
struct IsHandle<Engine::Handle<T>> : std::true_type {};
template <class T>
struct IsStdFunction : std::false_type {};
template <class R, class... A>
struct IsStdFunction<std::function<R(A...)>> : std::true_type {};

inline std::string ObjectName(const Engine::Object* object) { return object ? object->name() : "null"; }

// The common kinds a parameter value holds; anything else by its type name.
inline std::string AnyText(const std::any& value) {
  if (!value.has_value()) return "null";
  if (const auto* v = std::any_cast<int>(&value)) return ValueText(*v);
  if (const auto* v = std::any_cast<float>(&value)) return ValueText(*v);
  if (const auto* v = std::any_cast<double>(&value)) return ValueText(*v);
  if (const auto* v = std::any_cast<bool>(&value)) return ValueText(*v);
  if (const auto* v = std::any_cast<std::string>(&value)) return *v;
  if (const auto* v = std::any_cast<const char*>(&value)) return *v;
  return FormatTypeName(value.type());
}
}  // namespace detail

template <class T>
std::string ValueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::is_same_v<T, char>) {
    return std::string(1, value);
  } else if constexpr (requires { ToString(value); }) {
    return std::string(ToString(value));
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    // The game's general number format, so a logged value reads as it would on screen.
    std::string out;
    if constexpr (std::is_same_v<T, long double>) {
      AppendText(out, FormatArg(static_cast<double>(value)));
    } else {
      AppendText(out, FormatArg(value));
    }
    return out;
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else if constexpr (requires { value.ToString(); }) {
    return std::string(value.ToString());
  } else if constexpr (detail::IsHandle<T>::value) {
    return detail::ObjectName(Engine::ResolveObject(value.Id()));  // no cast: T may be incomplete here
  } else if constexpr (std::is_pointer_v<T> && std::is_base_of_v<Engine::Object, std::remove_cv_t<std::remove_pointer_t<T>>>) {
    return detail::ObjectName(value);
  } else if constexpr (detail::IsStdVector<T>::value) {
    std::string out = "[";
    for (size_t i = 0; i < value.size(); ++i) {
      if (i > 0) out += ", ";
      out += ValueText(value[i]);
    }
    return out + "]";
  } else if constexpr (detail::IsStdMap<T>::value) {
    std::string out = "{";
    bool first = true;
    for (const auto& [k, v] : value) {
      if (!first) out += ", ";
      first = false;
      out += ValueText(k) + ": " + ValueText(v);
    }
    return out + "}";
  } else if constexpr (detail::IsStdFunction<T>::value) {
    return value ? "(callback)" : "null";
  } else if constexpr (std::is_same_v<T, std::any>) {
    return detail::AnyText(value);
  } else if constexpr (requires { value.x; value.y; value.z; value.w; }) {
    return "(" + ValueText(value.x) + ", " + ValueText(value.y) + ", " + ValueText(value.z) + ", " + ValueText(value.w) + ")";
  } else if constexpr (requires { value.x; value.y; value.z; }) {
    return "(" + ValueText(value.x) + ", " + ValueText(value.y) + ", " + ValueText(value.z) + ")";
  } else if constexpr (requires { value.x; value.y; }) {
    return "(" + ValueText(value.x) + ", " + ValueText(value.y) + ")";
  } else {
    return FormattedTypeName<T>();
  }
}

}  // namespace Zephlark::Orlimo
