/*
 * Converts nodes of a parsed JSON tree into typed C++ values and throws AssetError, naming the
 * file and the field's place, as soon as a value does not fit. A reader looks a field up, wraps
 * its node in an AssetValue, and that value checks and converts it; arrays and objects produce
 * further values with longer labels. Both classes only point at the tree and the read context, so
 * these must outlive them. Each reader also remembers the names it was asked for, and CheckAllRead
 * compares them with the object's keys, so it has to run after the reads.
 */
#include "engine/assets/asset_reader.h"

#include <cmath>
#include <cstdio>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/assets/asset_database.h"
#include "engine/assets/asset_error.h"
#include "engine/assets/asset_path.h"
#include "engine/assets/asset_read_context.h"

namespace Engine {
namespace {

using Json = nlohmann::json;

// What a value is, for "expected ..., got ..." messages; short even for huge values.
std::string Describe(const Json& value) {
  // Strings are borrowed with get_ref rather than copied. An array is reduced to its element
  // count, so [1, 2] reads "an array of 2", while numbers are dumped as JSON text.
  switch (value.type()) {
    case Json::value_t::null: return "null";
    case Json::value_t::boolean: return value.get<bool>() ? "true" : "false";
    case Json::value_t::string: return QuoteForMessage(value.get_ref<const std::string&>());
    case Json::value_t::number_integer:
    case Json::value_t::number_unsigned:
    case Json::value_t::number_float: return value.dump();
    case Json::value_t::array: return "an array of " + std::to_string(value.size());
    case Json::value_t::object: return "an object";
    default: return "an unsupported value";
  }
}

// Shared by both rejections in AsColor, which append ", got ..." to it. The tests match its
// opening words.
constexpr const char* ColorExpectation = "expected a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a] in 0..1";

// Gives 0 to 15, or -1 for any other character, which the caller must test before combining
// digits. For example 'f' - 'a' + 10 is 15.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Writes `out` only on success. The length test comes first because the loop then relies on
// complete digit pairs: three for 7 characters, four for 9.
bool ParseHexColor(const std::string& text, glm::vec4& out) {
  if ((text.size() != 7 && text.size() != 9) || text[0] != '#') return false;
  // Starting at 1 makes a colour without an alpha pair opaque.
  float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
  // With 7 characters, i * 2 + 1 takes the values 1, 3 and 5, so i stops after 2; with 9 it also
  // takes 7, which fills alpha.
  for (size_t i = 0; i * 2 + 1 < text.size(); ++i) {
    int hi = HexDigit(text[1 + i * 2]);
    int lo = HexDigit(text[2 + i * 2]);
    if (hi < 0 || lo < 0) return false;
    // "80" gives 8 * 16 + 0 = 128, hence 128 / 255, about 0.502; "FF" gives exactly 1.
    channels[i] = static_cast<float>(hi * 16 + lo) / 255.0f;
  }
  out = {channels[0], channels[1], channels[2], channels[3]};
  return true;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// AssetValue

AssetValue::AssetValue(const nlohmann::json& node, const AssetReadContext& context, std::string where)
    : _node(&node), _context(&context), _where(std::move(where)) {}

// Declared [[noreturn]], which is why AsInt and EnumIndex can end in a call to it without a return
// statement.
void AssetValue::Fail(std::string_view detail) const {
  throw AssetError(_context->file, _where, std::string(detail));
}

bool AssetValue::IsNull() const { return _node->is_null(); }

bool AssetValue::AsBool() const {
  if (!_node->is_boolean()) Fail("expected true or false, got " + Describe(*_node));
  return _node->get<bool>();
}

// The JSON library keeps a parsed number as unsigned, signed or double, and each form needs its
// own range check before the cast. The unsigned test has to come first because is_number_integer
// is also true for unsigned values, and reading a huge one as int64 could wrap it to a negative
// number that passes.
int AssetValue::AsInt() const {
  const Json& v = *_node;
  if (v.is_number_unsigned()) {
    auto n = v.get<std::uint64_t>();
    // 3000000000 is refused here, being above 2147483647. Widening the limit keeps both sides of
    // the comparison unsigned.
    if (n > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail("whole number out of range, got " + Describe(v));
    return static_cast<int>(n);
  }
  if (v.is_number_integer()) {
    auto n = v.get<std::int64_t>();
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      Fail("whole number out of range, got " + Describe(v));
    }
    return static_cast<int>(n);
  }
  if (v.is_number_float()) {
    double d = v.get<double>();
    // 3.0 equals its truncation and passes, 2.5 does not. Testing this before the range lets 1e10
    // be reported as out of range rather than as not whole.
    if (std::trunc(d) != d) Fail("expected a whole number, got " + Describe(v));
    // Must precede the cast, since converting a double outside int's range is undefined behaviour.
    // A double holds both int limits exactly.
    if (d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max()) {
      Fail("whole number out of range, got " + Describe(v));
    }
    return static_cast<int>(d);
  }
  Fail("expected a whole number, got " + Describe(v));
}

float AssetValue::AsFloat() const {
  const Json& v = *_node;
  if (!v.is_number()) Fail("expected a number, got " + Describe(v));
  // Read as a double so the size can be judged before narrowing: 1e39 fits a double but exceeds
  // the largest float, about 3.4e38.
  double d = v.get<double>();
  if (!std::isfinite(d) || std::fabs(d) > std::numeric_limits<float>::max()) {
    Fail("number out of range, got " + Describe(v));
  }
  return static_cast<float>(d);
}

std::string AssetValue::AsString() const {
  if (!_node->is_string()) Fail("expected a string, got " + Describe(*_node));
  return _node->get<std::string>();
}

namespace {

// The size check comes first because the loop indexes exactly N elements and `out` holds no
// defined values until it has run. Going through Elements gives each number its own label, so a
// bad second entry of "offset" is reported as "offset[1]".
template <int N>
glm::vec<N, float> ReadVector(const AssetValue& value, const Json& node, const char* expectation) {
  if (!node.is_array() || node.size() != N) value.Fail(std::string(expectation) + ", got " + Describe(node));
  glm::vec<N, float> out;
  auto elements = value.Elements();
  for (int i = 0; i < N; ++i) out[i] = elements[i].AsFloat();
  return out;
}

}  // namespace

glm::vec2 AssetValue::AsVec2() const { return ReadVector<2>(*this, *_node, "expected an array of 2 numbers"); }
glm::vec3 AssetValue::AsVec3() const { return ReadVector<3>(*this, *_node, "expected an array of 3 numbers"); }
glm::vec4 AssetValue::AsVec4() const { return ReadVector<4>(*this, *_node, "expected an array of 4 numbers"); }

glm::vec4 AssetValue::AsColor() const {
  const Json& v = *_node;
  // An array of three channels leaves the fourth component at this 1, so the colour is opaque.
  glm::vec4 out(1.0f);
  if (v.is_string()) {
    if (!ParseHexColor(v.get_ref<const std::string&>(), out)) Fail(std::string(ColorExpectation) + ", got " + Describe(v));
    return out;
  }
  if (!v.is_array() || (v.size() != 3 && v.size() != 4)) Fail(std::string(ColorExpectation) + ", got " + Describe(v));
  auto elements = Elements();
  for (size_t i = 0; i < elements.size(); ++i) {
    // The raw node is read beside its labelled element so that a wrong channel gets a message
    // about colours instead of AsFloat's general one.
    const Json& channel = (*_node)[i];
    if (!channel.is_number()) elements[i].Fail(std::string("expected a colour channel in 0..1, got ") + Describe(channel));
    double d = channel.get<double>();
    // Written as a negated "inside" test so that NaN is refused too. [1, 255, 0] fails at index 1,
    // and the hint about 0..255 tells the writer why.
    if (!(d >= 0.0 && d <= 1.0)) {
      elements[i].Fail(std::string("expected a colour channel in 0..1 (not 0..255), got ") + Describe(channel));
    }
    out[static_cast<int>(i)] = static_cast<float>(d);
  }
  return out;
}

// Compares exactly, including case, and the first match wins. A returned index is below `count`,
// so AsEnum can use it on its table unchecked. A value that is not a string skips the search and
// gets the same list of accepted names.
size_t AssetValue::EnumIndex(const std::string_view* names, size_t count) const {
  if (_node->is_string()) {
    const std::string& text = _node->get_ref<const std::string&>();
    for (size_t i = 0; i < count; ++i) {
      if (names[i] == text) return i;
    }
  }
  std::string expected = "expected one of ";
  for (size_t i = 0; i < count; ++i) {
    if (i > 0) expected += ", ";
    expected += '"';
    expected += names[i];
    expected += '"';
  }
  Fail(expected + "; got " + Describe(*_node));
}

// These specialisations let the Array and Map templates pick a conversion by type. glm::vec4 goes
// to AsVec4, so a hex string is refused there; colours need AsColor or Colors.
template <>
bool AssetValue::As<bool>() const {
  return AsBool();
}
template <>
int AssetValue::As<int>() const {
  return AsInt();
}
template <>
float AssetValue::As<float>() const {
  return AsFloat();
}
template <>
std::string AssetValue::As<std::string>() const {
  return AsString();
}
template <>
glm::vec2 AssetValue::As<glm::vec2>() const {
  return AsVec2();
}
template <>
glm::vec3 AssetValue::As<glm::vec3>() const {
  return AsVec3();
}
template <>
glm::vec4 AssetValue::As<glm::vec4>() const {
  return AsVec4();
}

std::vector<AssetValue> AssetValue::Elements() const {
  if (!_node->is_array()) Fail("expected an array, got " + Describe(*_node));
  std::vector<AssetValue> out;
  out.reserve(_node->size());
  size_t i = 0;
  for (const Json& element : *_node) {
    // The postfix increment labels the first element "[0]", and nested labels build up from it, as
    // in "colors[0][1]".
    out.push_back(AssetValue(element, *_context, _where + "[" + std::to_string(i++) + "]"));
  }
  return out;
}

std::vector<std::pair<std::string, AssetValue>> AssetValue::Members() const {
  if (!_node->is_object()) Fail("expected an object, got " + Describe(*_node));
  std::vector<std::pair<std::string, AssetValue>> out;
  out.reserve(_node->size());
  for (const auto& [key, member] : _node->items()) {
    // rfind with position 0 tests only the start of the key, so this is a prefix check. Comment
    // keys therefore never become map entries.
    if (key.rfind("//", 0) == 0) continue;
    out.emplace_back(key, AssetValue(member, *_context, _where + "." + key));
  }
  return out;
}

// The prefix ends in a dot, so field "size" of "grid" is labelled "grid.size". The nested reader
// has its own list of names read, and the check on it runs only once the callback has returned.
// The reader is destroyed here, so the callback must not keep it.
void AssetValue::AsRecord(const std::function<void(AssetReader&)>& read) const {
  if (!_node->is_object()) Fail("expected an object, got " + Describe(*_node));
  AssetReader record(*_node, *_context, _where + ".");
  read(record);
  record.CheckAllRead("this record");
}

Asset* AssetValue::ResolveReference(bool nullable) const {
  // Decided before the database is involved. Without `nullable`, null falls into the error below
  // like any other value that is not a string.
  if (_node->is_null() && nullable) return nullptr;
  if (!_node->is_string()) {
    Fail(std::string(nullable ? "expected an asset path or null" : "expected an asset path") + ", got " +
         Describe(*_node));
  }
  // The context and label go along so that a fault inside the referenced file can also say which
  // file and field referred to it.
  return _context->database->LoadReferenced(_node->get_ref<const std::string&>(), *_context, _where);
}

// Reached from Cast when the dynamic_cast fails, with a result such as: "grid" is a Grid, expected
// a Preset.
void AssetValue::FailWrongType(const Asset& asset, const char* expected) const {
  Fail(QuoteForMessage(asset.Path()) + " is a " + asset.AssetType() + ", expected a " + expected);
}

// ---------------------------------------------------------------------------------------------
// AssetReader

AssetReader::AssetReader(const nlohmann::json& object, const AssetReadContext& context, std::string prefix)
    : _object(&object), _context(&context), _prefix(std::move(prefix)) {}

const std::string& AssetReader::File() const { return _context->file; }

std::string AssetReader::Label(std::string_view field) const { return _prefix + std::string(field); }

void AssetReader::Fail(std::string_view field, std::string_view detail) const {
  throw AssetError(_context->file, Label(field), std::string(detail));
}

// Every lookup passes through here and is noted even when the field is absent; repeated names do
// no harm, as CheckAllRead only searches the list. A JSON null comes back as a valid pointer to a
// null node, so callers must tell it from nullptr.
const nlohmann::json* AssetReader::Find(std::string_view field) {
  std::string key(field);
  _read.push_back(key);
  auto it = _object->find(key);
  return it == _object->end() ? nullptr : &*it;
}

bool AssetReader::Has(std::string_view field) {
  const Json* node = Find(field);
  return node != nullptr && !node->is_null();
}

// Only absence counts as missing here. A null is passed on, and the typed read then refuses it
// with "got null".
AssetValue AssetReader::Field(std::string_view field) {
  const Json* node = Find(field);
  if (node == nullptr) Fail(field, "missing (required)");
  return AssetValue(*node, *_context, Label(field));
}

std::optional<AssetValue> AssetReader::OptionalField(std::string_view field) {
  const Json* node = Find(field);
  if (node == nullptr || node->is_null()) return std::nullopt;
  return AssetValue(*node, *_context, Label(field));
}

// Adds the name without looking it up, so an absent field is no error.
void AssetReader::Ignore(std::string_view field) { _read.emplace_back(field); }

// Without this check a misspelt optional field would quietly take its fallback. It stops at the
// first unread key, and `owner` completes the message, as in "not a field of Sampler".
void AssetReader::CheckAllRead(std::string_view owner) const {
  for (const auto& [key, value] : _object->items()) {
    if (key.rfind("//", 0) == 0) continue;
    bool read = false;
    for (const std::string& name : _read) {
      if (name == key) {
        read = true;
        break;
      }
    }
    if (!read) Fail(key, "unknown field (not a field of " + std::string(owner) + ")");
  }
}

bool AssetReader::Bool(std::string_view field) { return Field(field).AsBool(); }
bool AssetReader::Bool(std::string_view field, bool fallback) {
  auto v = OptionalField(field);
  return v ? v->AsBool() : fallback;
}
int AssetReader::Int(std::string_view field) { return Field(field).AsInt(); }
int AssetReader::Int(std::string_view field, int fallback) {
  auto v = OptionalField(field);
  return v ? v->AsInt() : fallback;
}
float AssetReader::Float(std::string_view field) { return Field(field).AsFloat(); }
float AssetReader::Float(std::string_view field, float fallback) {
  auto v = OptionalField(field);
  return v ? v->AsFloat() : fallback;
}
namespace {

// Bounds as a designer writes them: "-10000", "0.5", "1000000".
std::string BoundText(double bound) {
  // Nine significant digits print 1000000 without an exponent and drop trailing zeros. A float
  // bound is widened first, so 0.1f would show as 0.100000001.
  char text[32];
  std::snprintf(text, sizeof text, "%.9g", bound);
  return text;
}

std::string RangeText(double min, double max) { return "must lie between " + BoundText(min) + " and " + BoundText(max); }

}  // namespace

// Both bounds are accepted. The fallback passes through the same test, so one outside the range
// makes a file that omits the field fail.
int AssetReader::IntInRange(std::string_view field, int fallback, int min, int max) {
  const int value = Int(field, fallback);
  if (value < min || value > max) Fail(field, RangeText(min, max));
  return value;
}
float AssetReader::FloatInRange(std::string_view field, float min, float max) {
  const float value = Float(field);
  // Compares after narrowing to float, so 10000.0001 becomes 10000 and passes a limit of 10000,
  // while 10000.5 stays exact and fails.
  if (!(value >= min && value <= max)) Fail(field, RangeText(min, max));
  return value;
}
float AssetReader::FloatInRange(std::string_view field, float fallback, float min, float max) {
  const float value = Float(field, fallback);
  // The negated form also refuses a NaN fallback, which has not been through AsFloat's finite
  // check.
  if (!(value >= min && value <= max)) Fail(field, RangeText(min, max));
  return value;
}
std::string AssetReader::String(std::string_view field) { return Field(field).AsString(); }
std::string AssetReader::String(std::string_view field, std::string fallback) {
  auto v = OptionalField(field);
  return v ? v->AsString() : std::move(fallback);
}
glm::vec2 AssetReader::Vec2(std::string_view field) { return Field(field).AsVec2(); }
glm::vec2 AssetReader::Vec2(std::string_view field, glm::vec2 fallback) {
  auto v = OptionalField(field);
  return v ? v->AsVec2() : fallback;
}
glm::vec3 AssetReader::Vec3(std::string_view field) { return Field(field).AsVec3(); }
glm::vec3 AssetReader::Vec3(std::string_view field, glm::vec3 fallback) {
  auto v = OptionalField(field);
  return v ? v->AsVec3() : fallback;
}
glm::vec4 AssetReader::Vec4(std::string_view field) { return Field(field).AsVec4(); }
glm::vec4 AssetReader::Vec4(std::string_view field, glm::vec4 fallback) {
  auto v = OptionalField(field);
  return v ? v->AsVec4() : fallback;
}
glm::vec4 AssetReader::Color(std::string_view field) { return Field(field).AsColor(); }
glm::vec4 AssetReader::Color(std::string_view field, glm::vec4 fallback) {
  auto v = OptionalField(field);
  return v ? v->AsColor() : fallback;
}

// Elements returns its vector by value and the elements point into the JSON tree, so the loop does
// not depend on the temporary value that Field returns.
template <class T>
std::vector<T> AssetReader::Array(std::string_view field) {
  std::vector<T> out;
  for (const AssetValue& element : Field(field).Elements()) out.push_back(element.As<T>());
  return out;
}

template <class T>
std::vector<T> AssetReader::Array(std::string_view field, std::vector<T> fallback) {
  auto v = OptionalField(field);
  // The fallback replaces an absent or null field as a whole. A present but empty array gives an
  // empty vector.
  if (!v) return fallback;
  std::vector<T> out;
  for (const AssetValue& element : v->Elements()) out.push_back(element.As<T>());
  return out;
}

// Separate from Array<glm::vec4> because that one takes plain numbers only, without hex strings or
// the 0..1 limit.
std::vector<glm::vec4> AssetReader::Colors(std::string_view field) {
  std::vector<glm::vec4> out;
  for (const AssetValue& element : Field(field).Elements()) out.push_back(element.AsColor());
  return out;
}

std::vector<glm::vec4> AssetReader::Colors(std::string_view field, std::vector<glm::vec4> fallback) {
  auto v = OptionalField(field);
  if (!v) return fallback;
  std::vector<glm::vec4> out;
  for (const AssetValue& element : v->Elements()) out.push_back(element.AsColor());
  return out;
}

template <class T>
std::map<std::string, T> AssetReader::Map(std::string_view field) {
  std::map<std::string, T> out;
  for (auto& [key, value] : Field(field).Members()) out.emplace(key, value.template As<T>());
  return out;
}

// The header only declares Array and Map, so other source files can link only against the types
// instantiated here. A further type needs an As specialisation, declared in the header, and a line
// below; the lines must follow the template definitions.
#define ENGINE_ASSET_READER_INSTANTIATE(T)                                                 \
  template std::vector<T> AssetReader::Array<T>(std::string_view);                         \
  template std::vector<T> AssetReader::Array<T>(std::string_view, std::vector<T>);         \
  template std::map<std::string, T> AssetReader::Map<T>(std::string_view);
ENGINE_ASSET_READER_INSTANTIATE(bool)
ENGINE_ASSET_READER_INSTANTIATE(int)
ENGINE_ASSET_READER_INSTANTIATE(float)
ENGINE_ASSET_READER_INSTANTIATE(std::string)
ENGINE_ASSET_READER_INSTANTIATE(glm::vec2)
ENGINE_ASSET_READER_INSTANTIATE(glm::vec3)
ENGINE_ASSET_READER_INSTANTIATE(glm::vec4)
#undef ENGINE_ASSET_READER_INSTANTIATE

void AssetReader::Record(std::string_view field, const std::function<void(AssetReader&)>& read) {
  Field(field).AsRecord(read);
}

void AssetReader::Records(std::string_view field, const std::function<void(AssetReader&)>& read) {
  // Each element gets its own reader and its own unknown-field check. When a later element fails,
  // the callback has already run for the earlier ones.
  for (const AssetValue& element : Field(field).Elements()) element.AsRecord(read);
}

void AssetReader::ForEach(std::string_view field, const std::function<void(const AssetValue&)>& read) {
  for (const AssetValue& element : Field(field).Elements()) read(element);
}

}  // namespace Engine
