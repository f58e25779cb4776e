#pragma once
// Typed reads of the fields of an asset file. An asset's Read gets an AssetReader over the file's
// top-level object; nested objects, arrays and maps are reached through AssetValue. Every read
// that does not get what it asks for throws AssetError naming the file and the field
// ("levels[2].prefab"), so bad content never turns into a silent default.
//
// Readers and values live only during the asset's Read call; keep what they return, not them.

#include <cstddef>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <nlohmann/json_fwd.hpp>

#include "engine/assets/asset.h"

namespace Engine {

class AssetReader;
struct AssetReadContext;

// One accepted spelling of an enumeration value: `{"Normal", LevelType::Normal}`.
template <class E>
struct EnumName {
  std::string_view name;
  E value;
};

// Whether an array of references may hold null entries (kept as nullptr) or refuses them.
enum class NullEntries { Refused, Kept };

// One JSON value inside an asset file, with its place ("colors[2]") for messages.
class AssetValue {
 public:
  // The field label used in messages: "nodeSize", "levels[2].prefab", "platformPresets.Android".
  const std::string& Where() const { return _where; }
  bool IsNull() const;

  bool AsBool() const;
  // A whole number in int range (3.0 is accepted as 3).
  int AsInt() const;
  // Any number in float range.
  float AsFloat() const;
  std::string AsString() const;
  // Arrays of two, three and four numbers.
  glm::vec2 AsVec2() const;
  glm::vec3 AsVec3() const;
  glm::vec4 AsVec4() const;
  // "#RRGGBB", "#RRGGBBAA" (hex digits) or [r, g, b] / [r, g, b, a] with each value in 0..1.
  glm::vec4 AsColor() const;
  // A string that must be one of the names.
  template <class E, size_t N>
  E AsEnum(const EnumName<E> (&names)[N]) const {
    std::string_view spelled[N];
    for (size_t i = 0; i < N; ++i) spelled[i] = names[i].name;
    return names[EnumIndex(spelled, N)].value;
  }
  // A reference to another asset: its asset path, loaded through the database, so every
  // reference to one file gives the same object. The asset must be a T or derive from it.
  template <class T>
  T* AsReference() const {
    return Cast<T>(ResolveReference(false));
  }
  // The same, but null gives nullptr.
  template <class T>
  T* AsOptionalReference() const {
    return Cast<T>(ResolveReference(true));
  }
  // T is one of bool, int, float, std::string, glm::vec2, glm::vec3, glm::vec4 (vec4 as numbers;
  // use AsColor for colours).
  template <class T>
  T As() const;

  // The elements of an array, labelled "field[i]".
  std::vector<AssetValue> Elements() const;
  // The members of an object in key order, labelled "field.key".
  std::vector<std::pair<std::string, AssetValue>> Members() const;
  // An object read as a plain record: `read` gets a reader over its fields, and every field must
  // be read there, as for an asset.
  void AsRecord(const std::function<void(AssetReader&)>& read) const;

  // Throws AssetError for this value, for checks the types above cannot express.
  [[noreturn]] void Fail(std::string_view detail) const;

 private:
  friend class AssetReader;
  AssetValue(const nlohmann::json& node, const AssetReadContext& context, std::string where);

  size_t EnumIndex(const std::string_view* names, size_t count) const;
  Asset* ResolveReference(bool nullable) const;
  [[noreturn]] void FailWrongType(const Asset& asset, const char* expected) const;
  template <class T>
  T* Cast(Asset* asset) const {
    if (asset == nullptr) return nullptr;
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    FailWrongType(*asset, T::TypeName);
  }

  const nlohmann::json* _node;
  const AssetReadContext* _context;
  std::string _where;
};

template <>
bool AssetValue::As<bool>() const;
template <>
int AssetValue::As<int>() const;
template <>
float AssetValue::As<float>() const;
template <>
std::string AssetValue::As<std::string>() const;
template <>
glm::vec2 AssetValue::As<glm::vec2>() const;
template <>
glm::vec3 AssetValue::As<glm::vec3>() const;
template <>
glm::vec4 AssetValue::As<glm::vec4>() const;

// The fields of one JSON object: an asset file's top level or a nested record. Required reads
// throw when the field is absent; reads with a fallback return it when the field is absent or
// null, and still throw when it is present with the wrong shape. Keys that begin with "//" are
// comments and are never read.
class AssetReader {
 public:
  // The file being read, relative to the asset folder ("modules/grid.json").
  const std::string& File() const;

  // True when the field is present and not null. Counts as reading it.
  bool Has(std::string_view field);
  // The field's value; throws when it is absent.
  AssetValue Field(std::string_view field);
  // The field's value, or nothing when it is absent or null.
  std::optional<AssetValue> OptionalField(std::string_view field);
  // Marks a field as deliberately unread (editor-only data), so it is not refused as unknown.
  void Ignore(std::string_view field);

  bool Bool(std::string_view field);
  bool Bool(std::string_view field, bool fallback);
  int Int(std::string_view field);
  int Int(std::string_view field, int fallback);
  float Float(std::string_view field);
  float Float(std::string_view field, float fallback);
  // Numbers that must lie within [min, max], refused naming the field otherwise: content may
  // not hold amounts, counts and positions the game cannot work with.
  int IntInRange(std::string_view field, int fallback, int min, int max);
  float FloatInRange(std::string_view field, float min, float max);
  float FloatInRange(std::string_view field, float fallback, float min, float max);
  std::string String(std::string_view field);
  std::string String(std::string_view field, std::string fallback);
  glm::vec2 Vec2(std::string_view field);
  glm::vec2 Vec2(std::string_view field, glm::vec2 fallback);
  glm::vec3 Vec3(std::string_view field);
  glm::vec3 Vec3(std::string_view field, glm::vec3 fallback);
  glm::vec4 Vec4(std::string_view field);
  glm::vec4 Vec4(std::string_view field, glm::vec4 fallback);
  glm::vec4 Color(std::string_view field);
  glm::vec4 Color(std::string_view field, glm::vec4 fallback);

  template <class E, size_t N>
  E Enum(std::string_view field, const EnumName<E> (&names)[N]) {
    return Field(field).AsEnum(names);
  }
  template <class E, size_t N>
  E Enum(std::string_view field, const EnumName<E> (&names)[N], E fallback) {
    auto value = OptionalField(field);
    return value ? value->AsEnum(names) : fallback;
  }

  // A required reference (absent or null is refused) and an optional one (nullptr then).
  template <class T>
  T* Reference(std::string_view field) {
    return Field(field).template AsReference<T>();
  }
  template <class T>
  T* OptionalReference(std::string_view field) {
    auto value = OptionalField(field);
    return value ? value->template AsOptionalReference<T>() : nullptr;
  }

  // Arrays of bool, int, float, std::string, glm::vec2, glm::vec3 or glm::vec4.
  template <class T>
  std::vector<T> Array(std::string_view field);
  template <class T>
  std::vector<T> Array(std::string_view field, std::vector<T> fallback);
  std::vector<glm::vec4> Colors(std::string_view field);
  std::vector<glm::vec4> Colors(std::string_view field, std::vector<glm::vec4> fallback);
  template <class T>
  std::vector<T*> References(std::string_view field, NullEntries nulls = NullEntries::Refused) {
    std::vector<T*> out;
    ForEach(field, [&](const AssetValue& value) {
      out.push_back(nulls == NullEntries::Kept ? value.AsOptionalReference<T>() : value.AsReference<T>());
    });
    return out;
  }

  // String-keyed maps (a JSON object) of the scalar types above, and of references.
  template <class T>
  std::map<std::string, T> Map(std::string_view field);
  template <class T>
  std::map<std::string, T*> ReferenceMap(std::string_view field) {
    std::map<std::string, T*> out;
    for (auto& [key, value] : Field(field).Members()) out.emplace(key, value.template AsReference<T>());
    return out;
  }

  // A nested plain record, and an array of them (called once per element, in order).
  void Record(std::string_view field, const std::function<void(AssetReader&)>& read);
  void Records(std::string_view field, const std::function<void(AssetReader&)>& read);
  // Every element of a required array, in order.
  void ForEach(std::string_view field, const std::function<void(const AssetValue&)>& read);

  // Throws AssetError for this field, for checks the reads above cannot express.
  [[noreturn]] void Fail(std::string_view field, std::string_view detail) const;

 private:
  friend class AssetDatabase;
  friend class AssetValue;
  AssetReader(const nlohmann::json& object, const AssetReadContext& context, std::string prefix);

  const nlohmann::json* Find(std::string_view field);
  std::string Label(std::string_view field) const;
  // Refuses the first field of the object that nobody read; `owner` names what was being read.
  void CheckAllRead(std::string_view owner) const;

  const nlohmann::json* _object;
  const AssetReadContext* _context;
  std::string _prefix;
  std::vector<std::string> _read;
};

}  // namespace Engine
