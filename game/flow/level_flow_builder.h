#pragma once
// Builds the flow part of a level: the state machine with the level states, the camera rig with
// its animator and views, and the menus on their canvases (the start screen with its tap area and
// level number, the play screen, the success screen with its next-level button). The level base
// template places it; later builders add their own elements to the returned objects (the upgrade
// buttons go on the start screen, the money display on the play screen).

#include <string>
#include <vector>

#include "engine/assets/asset_reader.h"
#include "engine/assets/template_registry.h"
#include "engine/core/world.h"
#include "game/flow/camera_view.h"

namespace Engine {
class Animator;
class Button;
class Camera;
class Text;
}  // namespace Engine

namespace Zephlark::Orlimo {
class MenuManager;
class StateMachine;
}  // namespace Zephlark::Orlimo

namespace Zephlark::Game {

class CameraManager;
class LevelPlayFirstPhaseState;
class LevelPlayMenu;
class LevelPlinkoState;
class LevelSecondPhaseState;
class LevelStartMenu;
class LevelStartState;
class LevelSuccessMenu;
class LevelSuccessState;
class LevelChangeVeil;
class LevelEarningsView;
class LevelView;
class RunStatsView;
class SteerHint;
class StartUI;

// Seconds a screen takes to fade out when it closes (the start screen on the tap, the play screen
// at the board, the success screen on NEXT, which loads the next level once it has gone).
inline constexpr float ScreenCloseSeconds = 0.3f;

struct LevelFlowTuning {
  // Camera names the states select (animator states of the rig).
  std::string startCamera = "Start";
  std::string playCamera = "Run";
  std::string secondPhaseCamera = "Run";
  std::string plinkoCamera = "Plinko";
  std::string successCamera = "Success";
  // A second running phase between the first and the Plinko bonus, for a track with two finish lines.
  bool withSecondPhase = false;
  // One view per camera name; the first is where the rig starts.
  std::vector<CameraView> cameraViews = DefaultCameraViews();
  // A camera on the rig that shows the views (tagged as the main camera).
  bool withCamera = true;
  std::string tapToPlayText = "TAP TO PLAY";
  std::string successTitle = "LEVEL COMPLETE";
  std::string nextLevelText = "NEXT";

  static std::vector<CameraView> DefaultCameraViews();
};

// What the builder made; the pointers are valid until the objects are destroyed, keep handles.
struct LevelFlowObjects {
  Engine::GameObject* root = nullptr;
  Orlimo::StateMachine* stateMachine = nullptr;
  LevelStartState* startState = nullptr;
  LevelPlayFirstPhaseState* playState = nullptr;
  LevelSecondPhaseState* secondPhaseState = nullptr;  // only withSecondPhase
  LevelPlinkoState* plinkoState = nullptr;
  LevelSuccessState* successState = nullptr;
  CameraManager* cameraManager = nullptr;
  Engine::Animator* cameraAnimator = nullptr;
  Engine::Camera* camera = nullptr;  // only withCamera
  Orlimo::MenuManager* menuManager = nullptr;
  LevelStartMenu* startMenu = nullptr;
  LevelPlayMenu* playMenu = nullptr;
  LevelSuccessMenu* successMenu = nullptr;
  StartUI* startArea = nullptr;
  LevelView* startLevelView = nullptr;
  LevelView* playLevelView = nullptr;
  RunStatsView* runStats = nullptr;
  LevelEarningsView* earnings = nullptr;
  LevelChangeVeil* veil = nullptr;  // covers the screen as a level comes and goes
  SteerHint* steerHint = nullptr;
  Engine::Text* startLevelText = nullptr;
  Engine::Button* nextLevelButton = nullptr;
};

// Builds the flow under `parent` inside a build scope: the moments of everything made run once
// the outermost scope closes, with the fields set.
LevelFlowObjects BuildLevelFlow(Engine::World& world, Engine::Transform* parent, const LevelFlowTuning& tuning);

// Reads tuning fields over the defaults: the camera names, "withSecondPhase", "withCamera", the
// texts, and "cameraViews" as [{"name", "position", "rotation", "fieldOfView", "blendSeconds"}].
void ReadLevelFlowTuning(Engine::AssetReader& reader, LevelFlowTuning& tuning);

// Registers the "LevelFlow" template.
void RegisterFlowTemplates(Engine::TemplateRegistry& templates);

}  // namespace Zephlark::Game
