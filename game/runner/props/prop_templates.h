#pragma once
// The object templates of the track's props, placed by level files with their tuning:
//
//   "Collectible"        collectibleName, destroyTime (3), size (0.8), color
//   "Obstacle"           hitCountToDisableCollider (1), size ([2, 1.5, 0.5]), color
//   "Treadmill"          treadmillSpeed (5), size ([2.5, 0.1, 8]); its texture scrolls along
//   "ConveyorBelt"       speed (5), size ([2.5, 0.1, 8])
//   "BackAndForthMover"  moveSpeed (5), xOffSet (0), zOffSet (0), waitTime (1), size, color, and
//                        isObstacle (true) with hitCountToDisableCollider (1): a moving obstacle
//
// Every prop stands on its placement point; triggers are boxes around the visible part.

#include <string>

#include <glm/vec3.hpp>

#include "engine/assets/template_registry.h"
#include "engine/standins/color.h"

namespace Zephlark::Game {

struct PropTemplateNames {
  static constexpr const char* Collectible = "Collectible";
  static constexpr const char* Obstacle = "Obstacle";
  static constexpr const char* Treadmill = "Treadmill";
  static constexpr const char* ConveyorBelt = "ConveyorBelt";
  static constexpr const char* BackAndForthMover = "BackAndForthMover";
};

struct CollectibleTuning {
  std::string collectibleName = "Coin";
  float destroyTime = 3.0f;
  float size = 0.8f;
  Engine::Color color{1.0f, 0.82f, 0.2f};
};

struct ObstacleTuning {
  int hitCountToDisableCollider = 1;
  glm::vec3 size{2.0f, 1.5f, 0.5f};
  Engine::Color color{0.55f, 0.35f, 0.9f};
};

struct TreadmillTuning {
  float treadmillSpeed = 5.0f;
  glm::vec3 size{2.5f, 0.1f, 8.0f};
};

struct ConveyorBeltTuning {
  float speed = 5.0f;
  glm::vec3 size{2.5f, 0.1f, 8.0f};
};

struct BackAndForthMoverTuning {
  float moveSpeed = 5.0f;
  float xOffSet = 0.0f;
  float zOffSet = 0.0f;
  float waitTime = 1.0f;
  bool isObstacle = true;
  int hitCountToDisableCollider = 1;
  glm::vec3 size{1.0f, 1.0f, 1.0f};
  Engine::Color color{0.95f, 0.45f, 0.2f};
};

void RegisterPropTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
