#pragma once
// How a peg board is laid out and tuned: its size, the pegs, the board balls, the spawner's glass
// with its gate, the slots with the level number each opens at, the sack colours and the shop's
// and spill's settings. PlinkoBoardShape holds the values (with the defaults of a board in the
// plane z = 0 of its own object, the floor at y = 0); PlinkoBoardLayout is the content file that
// fills one ("type": "PlinkoBoardLayout", under assets/plinko/).

#include <vector>

#include <glm/vec3.hpp>

#include "engine/assets/asset.h"
#include "engine/standins/color.h"

namespace Engine {
class AssetReader;
}  // namespace Engine

namespace Zephlark::Game {

struct PlinkoBoardShape {
  // The board: inner width between the side walls and height from the floor.
  float width = 6.0f;
  float height = 15.0f;
  // Pegs in staggered rows from pegTopY downwards; odd rows are shifted by half a spacing.
  int pegRows = 11;
  float pegTopY = 10.6f;
  float pegSpacingX = 0.6f;
  float pegSpacingY = 0.7f;
  float pegRadius = 0.07f;
  float pegBounciness = 0.4f;
  // Board balls.
  float ballRadius = 0.1f;
  float ballBounciness = 0.35f;
  float ballFriction = 0.1f;
  bool ballsCollide = true;  // with each other
  // The spawner: the centre of its glass; balls appear at its top, rest on the gate at its bottom
  // until the spill slides the gate away along x.
  glm::vec3 spawnerPosition{0.0f, 14.4f, 0.0f};
  float spawnSpreadX = 2.4f;  // balls appear up to this far left or right of the spawner
  float glassWidth = 5.6f;
  float glassHeight = 3.0f;
  float gateSlide = 6.0f;  // read for older content; the gate now draws back in place
  float gateOpenSeconds = 0.5f;
  // Slots along the bottom, centred on x = 0, with the level number each opens at (0: always).
  std::vector<int> slotOpenLevels{0, 0, 3, 5, 8, 12};
  float slotY = 1.6f;
  float slotSpacing = 1.0f;
  glm::vec3 sackSize{0.86f, 0.7f, 0.6f};
  std::vector<Engine::Color> sackColors{
      {0.80f, 0.62f, 0.38f, 1.0f}, {0.30f, 0.80f, 0.35f, 1.0f}, {0.20f, 0.55f, 0.95f, 1.0f},
      {0.62f, 0.36f, 0.92f, 1.0f}, {0.98f, 0.55f, 0.15f, 1.0f}, {0.93f, 0.22f, 0.30f, 1.0f},
      {1.00f, 0.84f, 0.10f, 1.0f}};
  // The price step of a sack; prices grow with the sacks bought, so it stays well inside int.
  static constexpr int MaxCostForEachSack = 1000000;
  int costForEachSack = 100;
  float spillMaxWaitTime = 10.0f;

  // Reads the fields present over the defaults, and checks them (AssetError on the field).
  void Read(Engine::AssetReader& reader);
};

class PlinkoBoardLayout final : public Engine::Asset {
 public:
  static constexpr const char* TypeName = "PlinkoBoardLayout";
  static constexpr const char* MenuName = "Plinko/PlinkoBoardLayout";
  static constexpr const char* DefaultFileName = "PlinkoBoard";

  PlinkoBoardShape shape;

  void Read(Engine::AssetReader& reader) override;
};

}  // namespace Zephlark::Game
