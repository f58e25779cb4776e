/*
 * Turns a parameter's default text into a typed value, and moves values between the parameter and
 * the preference store. Loading parses the default first and then, for a saved parameter, hands it
 * to the store as the fallback. Setting converts the incoming value to the stored kind, keeps it
 * in memory and, for a saved parameter, writes it out. Both rely on value holding exactly int,
 * float or std::string, since std::any matches types exactly.
 */
#include "framework/parameters/game_parameter.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string_view>
#include <utility>

#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"
#include "framework/core/orlimo_exception.h"
#include "framework/core/type_name.h"
#include "framework/prefs/stored_value_check.h"

namespace Zephlark::Orlimo {

namespace {

// The overloads without a store argument call this before isSaved is looked at, so they need a
// current World even for a parameter that is never stored.
Engine::PreferenceStore& CurrentStore() {
  Engine::World* world = Engine::World::Current();
  if (world == nullptr) throw InvalidOperationError("GameParameter: there is no current World, so no preference store.");
  return world->preferences();
}

std::string_view Trimmed(std::string_view text) {
  const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  return text;
}

[[noreturn]] void FailDefault(const GameParameter& p) {
  throw OrlimoCommonException("GameParameter: the default value \"" + p.defaultValueString + "\" of \"" + p.name +
                              "\" is not a valid " + std::string(ToString(p.parameterType)) + " value.");
}

// Parses the whole text as a number of type T ("+" allowed, the invariant "." decimal point).
template <class T>
bool ParseWhole(std::string_view text, T& out) {
  // std::from_chars rejects a leading plus sign, so it is removed here: "+5" is parsed as "5".
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  // Success alone is not enough, because from_chars stops at the first character it cannot use:
  // "1,5" yields 1 with ptr at the comma, so the text is refused. A number too large for T fails
  // through ec.
  return ec == std::errc() && ptr == end;
}

int32_t DefaultInteger(const GameParameter& p) {
  const std::string_view text = Trimmed(p.defaultValueString);
  int32_t value = 0;
  // ParseWhole refuses an empty text, so a blank default skips it and keeps the 0 above.
  if (!text.empty() && !ParseWhole(text, value)) FailDefault(p);
  return value;
}

float DefaultDecimal(const GameParameter& p) {
  const std::string_view text = Trimmed(p.defaultValueString);
  float value = 0.0f;
  if (!text.empty() && !ParseWhole(text, value)) FailDefault(p);
  return value;
}

// The value in the form the parameter's kind stores, or an empty any when it does not fit.
std::any Normalised(GameParameterType type, const std::any& v) {
  // std::any_cast on a pointer returns null unless the held type is exactly the one asked for. An
  // Integer therefore refuses a float or a bool instead of converting it, while a Decimal given
  // int 3 holds 3.0f. An empty any matches nothing and comes back empty.
  switch (type) {
    case GameParameterType::Integer:
      if (const int* i = std::any_cast<int>(&v)) return *i;
      break;
    case GameParameterType::Decimal:
      if (const float* f = std::any_cast<float>(&v)) return *f;
      if (const double* d = std::any_cast<double>(&v)) return static_cast<float>(*d);
      if (const int* i = std::any_cast<int>(&v)) return static_cast<float>(*i);
      break;
    case GameParameterType::String:
      if (const std::string* s = std::any_cast<std::string>(&v)) return *s;
      // A null C string becomes an empty text, because building a std::string from null is
      // undefined.
      if (const char* const* c = std::any_cast<const char*>(&v)) return std::string(*c ? *c : "");
      if (const std::string_view* s = std::any_cast<std::string_view>(&v)) return std::string(*s);
      break;
  }
  return {};
}

}  // namespace

void GameParameter::CheckDefault() const {
  switch (parameterType) {
    case GameParameterType::Integer: DefaultInteger(*this); break;
    case GameParameterType::Decimal: DefaultDecimal(*this); break;
    // Any text is a valid String default, and it is used untrimmed.
    case GameParameterType::String: break;
  }
}

void GameParameter::LoadDefaultValue(Engine::PreferenceStore& store) {
  switch (parameterType) {
    case GameParameterType::String:
      value = isSaved ? store.GetString(name, defaultValueString) : defaultValueString;
      return;
    case GameParameterType::Decimal: {
      // Parsed even when the store may hold a value, so a bad default throws before value is
      // assigned.
      const float fallback = DefaultDecimal(*this);
      // A stored value that is no number (a damaged save) reads as the default.
      value = isSaved ? CheckedStoredFloat(name, store.GetFloat(name, fallback), -std::numeric_limits<float>::max(),
                                           std::numeric_limits<float>::max(), fallback)
                      : fallback;
      return;
    }
    case GameParameterType::Integer: {
      const int fallback = DefaultInteger(*this);
      value = isSaved ? store.GetInt(name, fallback) : fallback;
      return;
    }
  }
  // Reached only when parameterType is none of the three kinds, since each case returns.
  value.reset();
}

void GameParameter::LoadDefaultValue() { LoadDefaultValue(CurrentStore()); }

void GameParameter::SetValue(std::any newValue, Engine::PreferenceStore& store) {
  // Converted into a local first, so a refused value leaves both the current value and the store
  // untouched.
  std::any stored = Normalised(parameterType, newValue);
  if (!stored.has_value()) {
    throw OrlimoCommonException("GameParameter: \"" + name + "\" is a " + std::string(ToString(parameterType)) +
                                " parameter and cannot take a value of type " +
                                (newValue.has_value() ? FormatTypeName(newValue.type()) : std::string("null")) + ".");
  }
  value = std::move(stored);
  if (!isSaved) return;
  // The casts match because Normalised has already produced the type that belongs to
  // parameterType.
  switch (parameterType) {
    case GameParameterType::Integer: store.SetInt(name, std::any_cast<int>(value)); break;
    case GameParameterType::Decimal: store.SetFloat(name, std::any_cast<float>(value)); break;
    case GameParameterType::String: store.SetString(name, std::any_cast<const std::string&>(value)); break;
  }
}

void GameParameter::SetValue(std::any newValue) { SetValue(std::move(newValue), CurrentStore()); }

}  // namespace Zephlark::Orlimo
