#pragma once
// The object templates of the plinko bonus and the builder of the peg board.
//
//   "PlinkoBoard"      the board with everything on it: the plinko manager and settings, pegs,
//                      walls, the spawner's glass with its gate and spill animation, the slots
//                      with their opening levels, the catcher, the out-of-bounds drop area, the
//                      money view with its pop-ups, the sack shop's buy button (shown from the
//                      merge state on), the tutorial hand, the drag input and the level's money
//                      saving. Tuning: "layout" (a PlinkoBoardLayout file, e.g.
//                      "plinko/PlinkoBoard"), "withMoneySaving" (default true). The board lies in
//                      the plane z = 0 of its object, its floor at y = 0; levels place it at
//                      about z = 198.5, where the track balls' flight ends.
//   "PlinkoBoardBall"  a board ball: a dynamic sphere kept in the board's plane.
//   "PlinkoSack"       a sack: catching trigger, finger-selectable and draggable (both off until
//                      the merge state), its mesh and its "x N" label.
//   "TrackPlinkoBall"  a small plinko ball for a thrown ball's ball parent.
//   "Grinder"          tuning "playerLayers" (names), "distanceZ", "scale", "size".
//   "PlinkoFinishLine" the finish line that leads into the bonus; "FinishLine" the plain one.
//   "MoneyGiver"       tuning "amount".

#include <memory>
#include <vector>

#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "game/plinko/plinko_board_layout.h"

namespace Engine {
class Button;
class Canvas;
class Text;
class TextLabel3D;
}  // namespace Engine

namespace Zephlark::Orlimo::UpgradeSystem {
class UpgradeResource;
}  // namespace Zephlark::Orlimo::UpgradeSystem

namespace Zephlark::Game {

class AddSackButton;
class CustomLevelResourceSaveController;
class PlinkoManager;
class PlinkoMergeTutorial;
class PlinkoMoneyView;
class PlinkoSettings;
class PlinkoSlot;
class SpawnerAnimation;

struct PlinkoTemplateNames {
  static constexpr const char* Board = "PlinkoBoard";
  static constexpr const char* BoardBall = "PlinkoBoardBall";
  static constexpr const char* Sack = "PlinkoSack";
  static constexpr const char* TrackBall = "TrackPlinkoBall";
  static constexpr const char* Grinder = "Grinder";
  static constexpr const char* PlinkoFinishLine = "PlinkoFinishLine";
  static constexpr const char* FinishLine = "FinishLine";
  static constexpr const char* MoneyGiver = "MoneyGiver";
};

struct PlinkoBoardTuning {
  PlinkoBoardShape shape;
  // A CustomLevelResourceSaveController for the saved money on the board.
  bool withMoneySaving = true;
};

// Tuning of the board ball template (the board passes its layout's values).
struct PlinkoBoardBallTuning : Engine::TemplateTuning {
  float radius = 0.1f;
  float bounciness = 0.35f;
  float friction = 0.1f;
};

// Tuning of the sack template.
struct PlinkoSackTuning : Engine::TemplateTuning {
  glm::vec3 size{0.86f, 0.7f, 0.6f};
};

// What BuildPlinkoBoard made; pointers valid until the objects go (keep handles across frames).
struct PlinkoBoardObjects {
  Engine::GameObject* root = nullptr;
  PlinkoManager* manager = nullptr;
  PlinkoSettings* settings = nullptr;
  std::vector<PlinkoSlot*> slots;
  SpawnerAnimation* spawner = nullptr;
  Engine::GameObject* gate = nullptr;
  Engine::GameObject* catcher = nullptr;
  Engine::GameObject* outOfBound = nullptr;
  std::vector<Engine::GameObject*> pegs;
  PlinkoMoneyView* moneyView = nullptr;
  Engine::GameObject* shopCanvas = nullptr;
  Engine::Button* buyButton = nullptr;
  AddSackButton* addSackButton = nullptr;
  Engine::Text* costText = nullptr;
  PlinkoMergeTutorial* tutorial = nullptr;
  Engine::GameObject* hand = nullptr;
  Orlimo::UpgradeSystem::UpgradeResource* savedMoney = nullptr;
  CustomLevelResourceSaveController* moneySaving = nullptr;
};

// Builds the board under `parent` inside a build scope (the moments run with the fields set),
// registering the ball and sack templates first if they are missing. The saved money is the
// loaded scenes' resource named "gold_saved", or a new one on the board.
PlinkoBoardObjects BuildPlinkoBoard(Engine::World& world, Engine::Transform* parent, const PlinkoBoardTuning& tuning);

void RegisterPlinkoTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
