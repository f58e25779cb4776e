#pragma once
// The door system's module: the green materials of doors worth taking and the red ones of doors
// that cost, and the door kinds offered to level authors (nothing reads that list at run time).

#include <string_view>
#include <vector>

#include "framework/core/singleton_module.h"
#include "game/doors/door_constants.h"

namespace Zephlark::Game {

class DoorData;
class MaterialAsset;

class DoorSettings : public Orlimo::SingletonModule<DoorSettings> {
 public:
  static constexpr const char* TypeName = "DoorSettings";
  static constexpr const char* MenuName = "DoorSystem/DoorSettings";
  static constexpr const char* DefaultFileName = "DoorSettings";
  static_assert(std::string_view(MenuName).starts_with(DoorSystem::MenuPrefix));

  MaterialAsset* greenDoorMain = nullptr;        // frame of a door with a positive value
  MaterialAsset* greenDoorBackground = nullptr;  // its translucent panel
  MaterialAsset* redDoorMain = nullptr;          // frame of a door at zero or below
  MaterialAsset* redDoorBackGround = nullptr;    // its translucent panel
  std::vector<DoorData*> doors;                  // the kinds level authors pick from

  // The four materials are required; "doors" may be absent.
  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
