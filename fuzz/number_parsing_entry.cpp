// Arbitrary text as a typed number: the developer tools' whole and decimal numbers, a game
// parameter's default of each kind, and the sack shop's price label. Each is read or refused; what
// is read is a finite number that the same reader takes again from its own plain text.

#include <cmath>
#include <string>
#include <string_view>

#include <fmt/format.h>

#include "app/shop_view.h"
#include "devtools/number_parsing.h"
#include "engine/prefs/memory_preference_store.h"
#include "framework/core/orlimo_exception.h"
#include "framework/parameters/game_parameter.h"
#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {

int NumberParsingEntry(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  if (const std::optional<int> whole = Game::ParseWholeNumber(text)) {
    Require(Game::ParseWholeNumber(std::to_string(*whole)) == whole, "a whole number reads back from its text");
  }
  if (const std::optional<float> decimal = Game::ParseDecimalNumber(text)) {
    Require(std::isfinite(*decimal), "a decimal number is finite");
    Require(Game::ParseDecimalNumber(fmt::format("{}", *decimal)) == decimal, "a decimal number reads back from its text");
  }
  if (const std::optional<float> price = App::ReadPrice(text)) {
    Require(std::isfinite(*price) && *price >= 0.0f, "a price is a finite amount, not below zero");
  }

  for (Orlimo::GameParameterType type : {Orlimo::GameParameterType::Integer, Orlimo::GameParameterType::Decimal,
                                         Orlimo::GameParameterType::String}) {
    Engine::MemoryPreferenceStore store;
    Orlimo::GameParameter parameter;
    parameter.name = "fuzz";
    parameter.parameterType = type;
    parameter.defaultValueString = text;
    try {
      parameter.LoadDefaultValue(store);
      Require(parameter.value.has_value(), "a parameter whose default was read has a value");
    } catch (const Orlimo::OrlimoCommonException&) {
    }
  }
  return 0;
}

}  // namespace Zephlark::Fuzz
