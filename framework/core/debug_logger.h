#pragma once
// The framework's small logging front over the engine's log (of the current world). Info lines
// exist only in development builds; warnings and errors are written in every build.

#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/log.h"
#include "framework/core/value_text.h"

namespace Zephlark::Orlimo {

class DebugLogger {
 public:
  // A value with a name, for InfoFast.
  template <class T>
  struct NameValueBundle {
    T Value;
    std::string Name;

    NameValueBundle(T value) : Value(std::move(value)) {}  // NOLINT: a bare value is a bundle with no name
    NameValueBundle(T value, std::string name) : Value(std::move(value)), Name(std::move(name)) {}
  };

#ifdef NDEBUG
  static constexpr bool InfoEnabled = false;
#else
  static constexpr bool InfoEnabled = true;
#endif

  // An ordinary line; does nothing in release (player) builds.
  static void Info(std::string_view str) {
    if constexpr (InfoEnabled) Write(Engine::LogSeverity::Info, str);
  }
  static void Warning(std::string_view str) { Write(Engine::LogSeverity::Warning, str); }
  static void Error(std::string_view str) { Write(Engine::LogSeverity::Error, str); }

  // One Info line of "{Name} : {Value}" for each bundle, joined by ", ".
  template <class T>
  static void InfoFast(std::span<const NameValueBundle<T>> arr) {
    if constexpr (InfoEnabled) {
      std::string text;
      for (size_t i = 0; i < arr.size(); ++i) {
        if (i > 0) text += ", ";
        text += arr[i].Name;
        text += " : ";
        text += ValueText(arr[i].Value);
      }
      Info(text);
    }
  }
  template <class T>
  static void InfoFast(std::initializer_list<NameValueBundle<T>> arr) {
    InfoFast(std::span<const NameValueBundle<T>>(arr.begin(), arr.size()));
  }

  // Writes a line of any severity in every build, to the current world's log (stderr when there
  // is no world, so nothing is lost).
  static void Write(Engine::LogSeverity severity, std::string_view text);
};

}  // namespace Zephlark::Orlimo
