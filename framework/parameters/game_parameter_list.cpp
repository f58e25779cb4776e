/*
 * Reads a designer's parameter list from an asset into GameParameter records, checking each entry
 * as it is read. An entry is added only after its name is known to be present and unique and its
 * default has parsed as its kind.
 */
#include "framework/parameters/game_parameter_list.h"

#include <exception>
#include <set>
#include <string>

#include "engine/assets/asset_type_registry.h"

namespace Zephlark::Orlimo {

namespace {

constexpr Engine::EnumName<GameParameterType> TypeNames[] = {{"Integer", GameParameterType::Integer},
                                                            {"Decimal", GameParameterType::Decimal},
                                                            {"String", GameParameterType::String}};

}  // namespace

void GameParameterList::Read(Engine::AssetReader& reader) {
  ConfigurationAsset::Read(reader);
  parameters.clear();
  std::set<std::string> names;
  // Only name and defaultValueString are read without a fallback; an entry that leaves out
  // parameterType is an Integer.
  reader.ForEach("parameters", [&](const Engine::AssetValue& entry) {
    GameParameter parameter;
    entry.AsRecord([&](Engine::AssetReader& fields) {
      parameter.name = fields.String("name");
      parameter.description = fields.String("description", "");
      parameter.parameterType = fields.Enum("parameterType", TypeNames, GameParameterType::Integer);
      parameter.defaultValueString = fields.String("defaultValueString");
      parameter.isSaved = fields.Bool("isSaved", true);
      parameter.isTracked = fields.Bool("isTracked", true);
    });
    if (parameter.name.empty()) entry.Fail("a parameter needs a name");
    // insert reports false in second when the name is already in the set, which is how a repeat is
    // found.
    if (!names.insert(parameter.name).second) entry.Fail("the name '" + parameter.name + "' is listed twice");
    // CheckDefault knows the parameter but not its place in the file, so its message is passed on
    // through the entry.
    try {
      parameter.CheckDefault();
    } catch (const std::exception& e) {
      entry.Fail(e.what());
    }
    parameters.push_back(std::move(parameter));
  });
}

void RegisterParameterAssetTypes(Engine::AssetTypeRegistry& types) { types.Register<GameParameterList>(); }

}  // namespace Zephlark::Orlimo
