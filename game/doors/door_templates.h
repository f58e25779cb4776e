#pragma once
// The object templates of the door system, placed by level files with their tuning:
//
//   "Door"                doorData (a door kind's asset path, required), initialValue (0),
//                         width (2.4), holes ([{"size": "Small"|"Medium"|"Big", "position":
//                         [x, y, z]}], default a small, a medium and a big hole in a row in
//                         front of the door), lane (true: the enter / exit lane triggers)
//   "UpgradeGate"         upgradeName, value (0), valueChanger (1), seals (0: pieces of its
//                         sealer, none without), sealObjectThrowForce (5), width (2.4)
//   "FillingGate"         value (0, 0 ... 100), width (2.4)
//   "FillingCollectible"  maxFillValue (6), fillValue (0)
//
// A door is built with its frame, panel, texts and icon (DoorVisual), its holes under "Holes"
// (HoleManager), the lids over them that close when the character arrives (GridModifyBlocker)
// and the lane triggers. Gates and collectibles count a hit for every thrown ball entering their
// trigger (ThrownBallHitTrigger).

#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/template_registry.h"
#include "game/doors/hole_size_type.h"

namespace Zephlark::Game {

class DoorData;

struct DoorTemplateNames {
  static constexpr const char* Door = "Door";
  static constexpr const char* UpgradeGate = "UpgradeGate";
  static constexpr const char* FillingGate = "FillingGate";
  static constexpr const char* FillingCollectible = "FillingCollectible";
};

struct HolePlacement {
  HoleSizeType size = HoleSizeType::Small;
  glm::vec3 position{0.0f};  // local to the door, on the track in front of it (negative z)
};

struct DoorTuning {
  DoorData* doorData = nullptr;
  // A door's starting value lies within +-MaxInitialValue (a money door pays at most that).
  static constexpr float MaxInitialValue = 10000.0f;
  float initialValue = 0.0f;
  float width = 2.4f;
  std::vector<HolePlacement> holes{{HoleSizeType::Small, {0.0f, 0.0f, -7.0f}},
                                   {HoleSizeType::Medium, {0.0f, 0.0f, -5.0f}},
                                   {HoleSizeType::Big, {0.0f, 0.0f, -3.0f}}};
  bool lane = true;
};

struct UpgradeGateTuning {
  std::string upgradeName = "Power";
  float value = 0.0f;
  float valueChanger = 1.0f;
  int seals = 0;
  float sealObjectThrowForce = 5.0f;
  float width = 2.4f;
};

struct FillingGateTuning {
  float value = 0.0f;
  float width = 2.4f;
};

struct FillingCollectibleTuning {
  float maxFillValue = 6.0f;
  float fillValue = 0.0f;
};

// The diameter of a hole's trigger, in world units, per size class: a bit wider than the largest
// ball it takes.
float HoleDiameter(HoleSizeType size);

void RegisterDoorTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
