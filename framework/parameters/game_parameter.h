#pragma once
// One tunable value of the game parameter table: a name (also its preference-store key), a default
// written as text, a kind, and whether it is saved and whether its changes are announced. Values
// are held as int (Integer), float (Decimal) or std::string (String).

#include <any>
#include <string>

#include "framework/parameters/game_parameter_type.h"

namespace Engine {
class PreferenceStore;
}

namespace Zephlark::Orlimo {

struct GameParameter {
  std::string name;
  // For the designer only.
  std::string description;
  // The default, converted by parameterType: a whole number for Integer, a number with "." as
  // the decimal point for Decimal (surrounding blanks allowed; an empty text reads as 0).
  std::string defaultValueString;
  GameParameterType parameterType = GameParameterType::Integer;
  // Read from and written to the preference store under `name`.
  bool isSaved = true;
  // Changes made through the table emit GameParamChangedEvent.
  bool isTracked = true;
  // The current value; empty before LoadDefaultValue and for an unknown type.
  std::any value;

  // Throws OrlimoCommonException naming the parameter when its default text does not read as its
  // kind; content checks its lists with it when they are loaded.
  void CheckDefault() const;

  // Sets the value from the default, or, when saved, from the store with the default as the
  // store's default. A default text that is not a number of the parameter's kind throws
  // OrlimoCommonException naming the parameter; the value is then left as it was.
  void LoadDefaultValue(Engine::PreferenceStore& store);
  // The same on the current world's store.
  void LoadDefaultValue();

  // Stores `newValue` as the current value and, when saved, writes it under `name` as an integer,
  // a float or a text. The value must be of the parameter's kind (an int is taken for a Decimal,
  // a C string for a String); anything else throws OrlimoCommonException and changes nothing.
  void SetValue(std::any newValue, Engine::PreferenceStore& store);
  // The same on the current world's store.
  void SetValue(std::any newValue);
};

}  // namespace Zephlark::Orlimo
