#pragma once
// Stable ids from names: animator parameters and states, material properties. The same name gives
// the same id in every run and on every platform (32-bit FNV-1a), so ids can be kept in content.

#include <cstdint>
#include <string_view>

namespace Engine {

constexpr int StringToHash(std::string_view name) {
  uint32_t hash = 2166136261u;
  for (char c : name) {
    hash ^= static_cast<uint8_t>(c);
    hash *= 16777619u;
  }
  return static_cast<int>(hash);
}

}  // namespace Engine
