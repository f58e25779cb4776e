#pragma once
// The kinds of value a game parameter holds: how its default text is read and how it is stored.

#include <cstdint>
#include <string_view>

namespace Zephlark::Orlimo {

enum class GameParameterType : int32_t { Integer = 0, Decimal = 1, String = 2 };

constexpr std::string_view ToString(GameParameterType type) {
  switch (type) {
    case GameParameterType::Integer: return "Integer";
    case GameParameterType::Decimal: return "Decimal";
    case GameParameterType::String: return "String";
  }
  return "Unknown";
}

}  // namespace Zephlark::Orlimo
