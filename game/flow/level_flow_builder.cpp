#include "game/flow/level_flow_builder.h"

#include <utility>

#include "engine/scene/camera.h"
#include "engine/standins/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "framework/flow/menu_manager.h"
#include "framework/flow/state_machine.h"
#include "game/flow/camera_manager.h"
#include "game/flow/level_play_first_phase_state.h"
#include "game/flow/level_play_menu.h"
#include "game/flow/level_plinko_state.h"
#include "game/flow/level_second_phase_state.h"
#include "game/flow/level_start_menu.h"
#include "game/flow/level_start_state.h"
#include "game/flow/level_success_menu.h"
#include "game/flow/level_success_state.h"
#include "engine/ui/canvas_group.h"
#include "game/flow/confetti_burst.h"
#include "game/flow/first_level_only.h"
#include "game/flow/hole_hint.h"
#include "game/flow/level_earnings_view.h"
#include "game/flow/screen_fade_in.h"
#include "game/flow/screen_leave.h"
#include "game/flow/level_view.h"
#include "game/flow/run_stats_view.h"
#include "game/flow/steer_hint.h"
#include "game/flow/ui_pulse.h"
#include "game/flow/start_ui.h"

namespace Zephlark::Game {

namespace {

using Engine::GameObject;
using Engine::World;

// Creates the state on a child object of its own and appends it to machine.states, so the order of
// the calls is the order of the list. The camera name is copied in as given; whether a view of
// that name exists is checked only by ReadLevelFlowTuning.
template <class TState>
TState& AddState(World& world, GameObject& machineObject, Orlimo::StateMachine& machine, const char* name,
                 const std::string& cameraName) {
  TState& state = world.CreateGameObject(name, &machineObject.transform()).AddComponent<TState>();
  state.cameraName = cameraName;
  machine.states.push_back(&state);
  return state;
}

// A menu object: hidden until its manager shows it, on a canvas of its own.
template <class TMenu>
TMenu& AddMenu(World& world, GameObject& menusObject, const char* name) {
  GameObject& go = world.CreateGameObject(name, &menusObject.transform());
  go.AddComponent<Engine::Canvas>();
  TMenu& menu = go.AddComponent<TMenu>();
  // Deactivated only after the canvas and the menu are in place; content added to the object later
  // is hidden with it.
  go.SetActive(false);
  return menu;
}

// An element laid out in its parent: anchors, size and offset in canvas units.
GameObject& AddElement(World& world, GameObject& parent, const char* name, glm::vec2 anchorMin, glm::vec2 anchorMax,
                       glm::vec2 sizeDelta, glm::vec2 anchoredPosition = glm::vec2(0.0f)) {
  GameObject& go = world.CreateGameObject(name, &parent.transform());
  auto& rect = go.AddComponent<Engine::RectTransform>();
  rect.SetAnchors(anchorMin, anchorMax);
  rect.sizeDelta = sizeDelta;
  rect.anchoredPosition = anchoredPosition;
  return go;
}

// Passes one anchor as both corners, so the element is pinned to a point and `size` is its full
// size rather than an addition to a stretched area.
Engine::Text& AddLabel(World& world, GameObject& parent, const char* name, const std::string& text, int fontSize,
                       glm::vec2 anchor, glm::vec2 size, glm::vec2 offset) {
  GameObject& go = AddElement(world, parent, name, anchor, anchor, size, offset);
  auto& label = go.AddComponent<Engine::Text>();
  label.text = text;
  label.fontSize = fontSize;
  label.raycastTarget = false;  // labels never swallow a tap meant for what lies beneath
  return label;
}

LevelView& AddLevelView(World& world, GameObject& parent, Engine::Text** textOut) {
  // Below the first doors, so their names show on the start screen.
  Engine::Text& text = AddLabel(world, parent, "LevelText", "", 64, {0.5f, 1.0f}, {600.0f, 90.0f}, {0.0f, -290.0f});
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  LevelView& view = text.gameObject().AddComponent<LevelView>();
  view.levelText = &text;
  if (textOut) *textOut = &text;
  return view;
}

// A dark backing under the corner's level label and stats column, so their white letters read on
// the pale sky as well as on the track and the board.
void AddCornerBacking(World& world, GameObject& parent) {
  GameObject& panel = AddElement(world, parent, "CornerBacking", {0.0f, 1.0f}, {0.0f, 1.0f}, {252.0f, 212.0f},
                                 {140.0f, -122.0f});
  auto& back = panel.AddComponent<Engine::Image>();
  back.color = {0.05f, 0.08f, 0.2f, 0.5f};
  back.raycastTarget = false;
}

// Once the run is under way the level number moves to a small label in the top-left corner, out
// of the way of the first doors and of the board's spawner.
LevelView& AddCornerLevelView(World& world, GameObject& parent) {
  Engine::Text& text = AddLabel(world, parent, "LevelText", "", 34, {0.0f, 1.0f}, {240.0f, 50.0f}, {146.0f, -48.0f});
  text.alignment = Engine::TextAnchor::MiddleLeft;
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  LevelView& view = text.gameObject().AddComponent<LevelView>();
  view.levelText = &text;
  return view;
}

// The run's stats in a small column under the level label, clear of the track's middle where the
// first doors stand, and the warning that shows when the power is gone.
RunStatsView& AddRunStats(World& world, GameObject& parent) {
  // Big enough to read on a phone 390 points wide (about 17 points there).
  GameObject& column = AddElement(world, parent, "RunStats", {0.0f, 1.0f}, {0.0f, 1.0f}, {300.0f, 132.0f}, {176.0f, -152.0f});
  RunStatsView& view = column.AddComponent<RunStatsView>();
  const char* names[] = {"Power", "FireRate", "Distance"};
  for (int i = 0; i < RunStatsView::StatCount; ++i) {
    Engine::Text& text = AddLabel(world, column, names[i], "", 32, {0.5f, 1.0f}, {300.0f, 44.0f},
                                  {0.0f, -22.0f - 44.0f * static_cast<float>(i)});
    text.alignment = Engine::TextAnchor::MiddleLeft;
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
    view.statTexts[static_cast<size_t>(i)] = &text;
  }
  Engine::Text& warning = AddLabel(world, parent, "NoPowerWarning", "", 30, {0.5f, 0.0f}, {700.0f, 48.0f}, {0.0f, 600.0f});
  warning.color = {1.0f, 0.35f, 0.3f, 1.0f};
  warning.SetEnabled(false);
  view.warningText = &warning;
  return view;
}

// The hand that swipes left and right under "DRAG TO STEER", low on the screen where the thumb is.
SteerHint& AddSteerHint(World& world, GameObject& parent) {
  GameObject& holder = world.CreateGameObject("SteerHintHolder", &parent.transform());
  SteerHint& hint = holder.AddComponent<SteerHint>();
  GameObject& shown = AddElement(world, parent, "SteerHint", {0.5f, 0.0f}, {0.5f, 0.0f}, {600.0f, 260.0f}, {0.0f, 300.0f});
  Engine::Text& text = AddLabel(world, shown, "Text", SteerHint::Text, 50, {0.5f, 1.0f}, {600.0f, 70.0f}, {0.0f, -30.0f});
  text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  shown.AddComponent<UiPulse>().amount = 0.05f;
  GameObject& hand = AddElement(world, shown, "Hand", {0.5f, 0.0f}, {0.5f, 0.0f}, {100.0f, 130.0f}, {0.0f, 80.0f});
  auto& image = hand.AddComponent<Engine::Image>();
  image.sprite = "tutorial_hand";
  image.color = {1.0f, 0.93f, 0.85f, 1.0f};
  image.raycastTarget = false;
  hint.hint = Engine::Handle<GameObject>(&shown);
  hint.hand = Engine::Handle<Engine::RectTransform>(hand.GetComponent<Engine::RectTransform>());
  shown.SetActive(false);
  return hint;
}

// The first start screen has no upgrade cards yet: its bottom third says what the game is about.
void AddHowToPlay(World& world, GameObject& parent) {
  GameObject& panel = AddElement(world, parent, "HowToPlay", {0.5f, 0.0f}, {0.5f, 0.0f}, {660.0f, 270.0f}, {0.0f, 160.0f});
  auto& back = panel.AddComponent<Engine::Image>();
  back.color = {0.05f, 0.08f, 0.2f, 0.55f};
  back.raycastTarget = false;
  const char* lines[] = {"Drag sideways to steer", "Green doors make your balls stronger", "Balls fall into sacks: sacks pay coins"};
  for (int i = 0; i < 3; ++i) {
    Engine::Text& text = AddLabel(world, panel, "Line", lines[i], 32, {0.5f, 1.0f}, {620.0f, 60.0f},
                                  {0.0f, -50.0f - 80.0f * static_cast<float>(i)});
    text.color = {1.0f, 1.0f, 1.0f, 1.0f};
  }
  panel.AddComponent<FirstLevelOnly>();
  panel.AddComponent<SlideOutOnClose>();  // goes down with the cards of later levels
}

// The screen fades in (and its content, when given, grows into place) each time it is shown, and
// fades out when it closes.
void AddFadeIn(Orlimo::Menu<>& screen, Engine::Transform* content) {
  GameObject& menu = screen.gameObject();
  screen.closeSeconds = ScreenCloseSeconds;
  auto& fade = menu.AddComponent<ScreenFadeIn>();
  fade.group = &menu.AddComponent<Engine::CanvasGroup>();
  if (content) fade.content = Engine::Handle<Engine::Transform>(*content);
}

// What the level earned, line by line, and the coins that fly from the total to the counter.
LevelEarningsView& AddEarnings(World& world, GameObject& parent, GameObject& host, glm::vec2 at) {
  GameObject& panel = AddElement(world, parent, "Earnings", {0.5f, 0.5f}, {0.5f, 0.5f}, {460.0f, 230.0f}, at);
  auto& back = panel.AddComponent<Engine::Image>();
  back.color = {0.05f, 0.08f, 0.2f, 0.6f};
  back.raycastTarget = false;
  // The view hears the whole level (its start, the finish, the catches), so it lives on an object
  // that is always active; the screen it writes to is shown only at the end.
  auto& view = world.CreateGameObject("LevelEarnings", &host.transform()).AddComponent<LevelEarningsView>();
  const char* names[] = {"Run", "Finish", "Board", "Total"};
  Engine::Handle<Engine::Text>* values[] = {&view.runText, &view.finishText, &view.boardText, &view.totalText};
  for (int i = 0; i < 4; ++i) {
    const bool total = i == 3;
    const float y = 80.0f - 48.0f * static_cast<float>(i) - (total ? 8.0f : 0.0f);
    Engine::Text& name = AddLabel(world, panel, names[i], names[i], total ? 38 : 32, {0.5f, 0.5f}, {200.0f, 46.0f},
                                  {-110.0f, y});
    name.alignment = Engine::TextAnchor::MiddleLeft;
    name.color = {1.0f, 1.0f, 1.0f, 1.0f};
    Engine::Text& value = AddLabel(world, panel, "Amount", "+0", total ? 40 : 32, {0.5f, 0.5f}, {200.0f, 46.0f},
                                   {110.0f, y});
    value.alignment = Engine::TextAnchor::MiddleRight;
    value.color = total ? glm::vec4(1.0f, 0.86f, 0.25f, 1.0f) : glm::vec4(1.0f, 1.0f, 1.0f, 1.0f);
    *values[i] = &value;
    if (total) view.flightStart = Engine::Handle<Engine::RectTransform>(value.GetComponent<Engine::RectTransform>());
  }
  Engine::Text& hint = AddLabel(world, parent, "NoSackHint", LevelEarningsView::NoSackHint, 30, {0.5f, 0.5f},
                                {680.0f, 44.0f}, at + glm::vec2(0.0f, -143.0f));
  hint.color = {1.0f, 0.86f, 0.25f, 1.0f};
  hint.gameObject().SetActive(false);
  view.sackHintText = &hint;
  // The flying coins sit on the screen's own corner, placed in canvas units.
  for (int i = 0; i < 8; ++i) {
    GameObject& coin = AddElement(world, parent, "FlyingCoin", {0.0f, 0.0f}, {0.0f, 0.0f}, {44.0f, 44.0f});
    auto& image = coin.AddComponent<Engine::Image>();
    image.sprite = "coin";
    image.color = {1.0f, 0.82f, 0.2f, 1.0f};
    image.raycastTarget = false;
    view.coins.emplace_back(coin.GetComponent<Engine::RectTransform>());
    coin.SetActive(false);
  }
  return view;
}

// Confetti over LEVEL COMPLETE: a burst of coloured bits that fall and spin out of the screen.
void AddConfetti(World& world, GameObject& parent) {
  GameObject& holder = AddElement(world, parent, "Confetti", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
  auto& confetti = holder.AddComponent<ConfettiBurst>();
  const glm::vec4 colours[] = {{1.0f, 0.35f, 0.35f, 1.0f}, {1.0f, 0.85f, 0.2f, 1.0f}, {0.3f, 0.85f, 0.45f, 1.0f},
                               {0.3f, 0.6f, 1.0f, 1.0f},   {0.9f, 0.45f, 1.0f, 1.0f}};
  for (int i = 0; i < ConfettiBurst::Pieces; ++i) {
    GameObject& bit = AddElement(world, holder, "Bit", {0.0f, 0.0f}, {0.0f, 0.0f}, {16.0f, 26.0f});
    auto& image = bit.AddComponent<Engine::Image>();
    image.color = colours[i % 5];
    image.raycastTarget = false;
    confetti.bits.emplace_back(bit.GetComponent<Engine::RectTransform>());
  }
}

}  // namespace

std::vector<CameraView> LevelFlowTuning::DefaultCameraViews() {
  // In the level's space: the track runs along +z from the origin; the board waits past its end.
  std::vector<CameraView> views(4);
  // Start has to stay at index 0: BuildLevelFlow adds the animator states in this order, and the
  // first one is the entry state.
  views[0].name = "Start";
  views[0].position = {0.0f, 7.0f, -9.0f};
  views[0].eulerAngles = {28.0f, 0.0f, 0.0f};
  views[0].fieldOfView = 55.0f;
  views[1].name = "Run";
  views[1].position = {0.0f, 10.0f, -11.0f};
  views[1].eulerAngles = {38.0f, 0.0f, 0.0f};
  views[1].fieldOfView = 60.0f;
  views[2].name = "Plinko";
  views[2].position = {0.0f, 14.0f, 95.0f};
  views[2].eulerAngles = {50.0f, 0.0f, 0.0f};
  views[2].fieldOfView = 60.0f;
  // From Run the camera travels 106 units along z, from -11 to 95. The views that set no blend
  // time keep the default of 1 second.
  views[2].blendSeconds = 1.5f;
  views[3].name = "Success";
  views[3].position = {0.0f, 16.0f, 92.0f};
  views[3].eulerAngles = {58.0f, 0.0f, 0.0f};
  views[3].fieldOfView = 62.0f;
  return views;
}

LevelFlowObjects BuildLevelFlow(World& world, Engine::Transform* parent, const LevelFlowTuning& tuning) {
  World::BuildScope scope(world);
  LevelFlowObjects out;
  GameObject& root = world.CreateGameObject("LevelFlow", parent);
  out.root = &root;

  // States, in the order the level walks them.
  GameObject& statesObject = world.CreateGameObject("States", &root.transform());
  Orlimo::StateMachine& machine = statesObject.AddComponent<Orlimo::StateMachine>();
  out.stateMachine = &machine;
  out.startState = &AddState<LevelStartState>(world, statesObject, machine, "LevelStartState", tuning.startCamera);
  out.playState =
      &AddState<LevelPlayFirstPhaseState>(world, statesObject, machine, "LevelPlayFirstPhaseState", tuning.playCamera);
  if (tuning.withSecondPhase) {
    out.secondPhaseState = &AddState<LevelSecondPhaseState>(world, statesObject, machine, "LevelSecondPhaseState",
                                                            tuning.secondPhaseCamera);
  }
  out.plinkoState = &AddState<LevelPlinkoState>(world, statesObject, machine, "LevelPlinkoState", tuning.plinkoCamera);
  out.successState =
      &AddState<LevelSuccessState>(world, statesObject, machine, "LevelSuccessState", tuning.successCamera);

  // The camera rig: one animator state per view; the first view is the entry state.
  GameObject& rig = world.CreateGameObject("CameraRig", &root.transform());
  Engine::Animator& animator = rig.AddComponent<Engine::Animator>();
  for (const CameraView& view : tuning.cameraViews) animator.AddState(view.name);
  CameraManager& cameras = rig.AddComponent<CameraManager>();
  cameras.views = tuning.cameraViews;
  out.cameraAnimator = &animator;
  out.cameraManager = &cameras;
  if (tuning.withCamera) {
    GameObject& cameraObject = world.CreateGameObject("Main Camera", &rig.transform());
    cameraObject.SetTag(Engine::Camera::MainCameraTag);
    out.camera = &cameraObject.AddComponent<Engine::Camera>();
    cameras.camera = out.camera;
  }

  // Menus. The start screen is open from the start, so its level number is written on the
  // level's first frame; the start state's own open then changes nothing.
  GameObject& menusObject = world.CreateGameObject("Menus", &root.transform());
  Orlimo::MenuManager& menus = menusObject.AddComponent<Orlimo::MenuManager>();
  out.menuManager = &menus;

  LevelStartMenu& startMenu = AddMenu<LevelStartMenu>(world, menusObject, "LevelStartMenu");
  {
    GameObject& area = AddElement(world, startMenu.gameObject(), "StartArea", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& image = area.AddComponent<Engine::Image>();
    image.color = {1.0f, 1.0f, 1.0f, 0.0f};  // invisible, but takes the tap
    out.startArea = &area.AddComponent<StartUI>();
    out.startLevelView = &AddLevelView(world, startMenu.gameObject(), &out.startLevelText);
    // Above the character, in the open track, breathing so the eye finds it.
    Engine::Text& tap = AddLabel(world, startMenu.gameObject(), "TapToPlay", tuning.tapToPlayText, 60, {0.5f, 0.5f},
                                 {600.0f, 90.0f}, {0.0f, -20.0f});
    tap.color = {1.0f, 1.0f, 1.0f, 1.0f};
    tap.gameObject().AddComponent<UiPulse>();
    tap.gameObject().AddComponent<SlideOutOnClose>().offset = {0.0f, 90.0f};  // rises as it fades: off you go
    AddHowToPlay(world, startMenu.gameObject());
  }
  AddFadeIn(startMenu, nullptr);
  out.startMenu = &startMenu;

  LevelPlayMenu& playMenu = AddMenu<LevelPlayMenu>(world, menusObject, "LevelPlayMenu");
  AddCornerBacking(world, playMenu.gameObject());  // first, so it lies under the corner's texts
  out.playLevelView = &AddCornerLevelView(world, playMenu.gameObject());
  out.runStats = &AddRunStats(world, playMenu.gameObject());
  out.steerHint = &AddSteerHint(world, playMenu.gameObject());
  {
    Engine::Text& line = AddLabel(world, playMenu.gameObject(), "HoleHint", HoleHint::Text, 34, {0.5f, 0.0f},
                                  {700.0f, 56.0f}, {0.0f, 540.0f});
    line.color = {1.0f, 1.0f, 1.0f, 1.0f};
    line.gameObject().AddComponent<UiPulse>().amount = 0.04f;
    GameObject& holder = world.CreateGameObject("HoleHintHolder", &playMenu.transform());
    holder.AddComponent<HoleHint>().hintText = &line;
  }
  AddFadeIn(playMenu, nullptr);
  out.playMenu = &playMenu;

  LevelSuccessMenu& successMenu = AddMenu<LevelSuccessMenu>(world, menusObject, "LevelSuccessMenu");
  {
    // High on the screen, so the sacks under the board stay in sight for the shop.
    GameObject& content =
        AddElement(world, successMenu.gameObject(), "Content", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    Engine::Text& title = AddLabel(world, content, "Title", tuning.successTitle, 72, {0.5f, 0.5f}, {640.0f, 120.0f},
                                   {0.0f, 530.0f});
    title.color = {1.0f, 0.86f, 0.25f, 1.0f};
    title.gameObject().AddComponent<UiPulse>().amount = 0.05f;
    out.earnings = &AddEarnings(world, content, root, {0.0f, 330.0f});
    GameObject& buttonObject =
        AddElement(world, content, "NextLevelButton", {0.5f, 0.5f}, {0.5f, 0.5f}, {420.0f, 130.0f}, {0.0f, 80.0f});
    auto& image = buttonObject.AddComponent<Engine::Image>();
    image.color = {0.22f, 0.78f, 0.36f, 1.0f};
    auto& button = buttonObject.AddComponent<Engine::Button>();
    button.targetGraphic = &image;
    AddLabel(world, buttonObject, "Label", tuning.nextLevelText, 60, {0.5f, 0.5f}, {400.0f, 120.0f}, {0.0f, 0.0f})
        .color = {1.0f, 1.0f, 1.0f, 1.0f};
    successMenu.toNextLevelButtons = &button;
    out.nextLevelButton = &button;
    AddConfetti(world, successMenu.gameObject());
    AddFadeIn(successMenu, &content.transform());
  }
  out.successMenu = &successMenu;

  {
    // Over the screens: the level comes out from under it and goes under it on NEXT.
    GameObject& veilObject = world.CreateGameObject("LevelVeil", &root.transform());
    veilObject.AddComponent<Engine::Canvas>().sortOrder = 30;
    GameObject& cover = AddElement(world, veilObject, "Cover", {0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f});
    auto& image = cover.AddComponent<Engine::Image>();
    image.color = {0.05f, 0.07f, 0.16f, 1.0f};
    image.raycastTarget = false;
    auto& veil = veilObject.AddComponent<LevelChangeVeil>();
    veil.group = &veilObject.AddComponent<Engine::CanvasGroup>();
    veil.fallSeconds = ScreenCloseSeconds;
    out.veil = &veil;
  }

  menus.menus = {&startMenu, &playMenu, &successMenu};
  menus.hasInitialMenu = true;
  menus.initialMenuIndex = 0;
  return out;
}

// Each plain field falls back to the value already in `tuning`, so an asset needs to name only
// what it changes. The camera check comes last because it needs the final names, the final views
// and withSecondPhase.
void ReadLevelFlowTuning(Engine::AssetReader& reader, LevelFlowTuning& tuning) {
  tuning.startCamera = reader.String("startCamera", tuning.startCamera);
  tuning.playCamera = reader.String("playCamera", tuning.playCamera);
  tuning.secondPhaseCamera = reader.String("secondPhaseCamera", tuning.secondPhaseCamera);
  tuning.plinkoCamera = reader.String("plinkoCamera", tuning.plinkoCamera);
  tuning.successCamera = reader.String("successCamera", tuning.successCamera);
  tuning.withSecondPhase = reader.Bool("withSecondPhase", tuning.withSecondPhase);
  tuning.withCamera = reader.Bool("withCamera", tuning.withCamera);
  tuning.tapToPlayText = reader.String("tapToPlayText", tuning.tapToPlayText);
  tuning.successTitle = reader.String("successTitle", tuning.successTitle);
  tuning.nextLevelText = reader.String("nextLevelText", tuning.nextLevelText);
  if (reader.Has("cameraViews")) {
    // Collected apart from the tuning, because a list in the asset replaces the earlier views as a
    // whole. An asset that lists only "Start" therefore loses "Run", and a playCamera of "Run" is
    // then refused below.
    std::vector<CameraView> views;
    reader.Records("cameraViews", [&views](Engine::AssetReader& r) {
      CameraView view;
      view.name = r.String("name");
      view.position = r.Vec3("position", view.position);
      // The asset calls this field "rotation"; the values are Euler angles in degrees.
      view.eulerAngles = r.Vec3("rotation", view.eulerAngles);
      view.fieldOfView = r.Float("fieldOfView", view.fieldOfView);
      view.blendSeconds = r.Float("blendSeconds", view.blendSeconds);
      if (view.name.empty()) r.Fail("name", "a camera view needs a name");
      // Written as a negated range so that NaN, for which every comparison is false, is refused
      // too. Both ends are excluded.
      if (!(view.fieldOfView > 0.0f && view.fieldOfView < 180.0f)) r.Fail("fieldOfView", "must lie between 0 and 180 degrees");
      // Zero is allowed and means a cut; NaN fails here as well.
      if (!(view.blendSeconds >= 0.0f)) r.Fail("blendSeconds", "must not be negative");
      views.push_back(std::move(view));
    });
    // An empty list would leave the animator without an entry state.
    if (views.empty()) reader.Fail("cameraViews", "needs at least one view");
    tuning.cameraViews = std::move(views);
  }
  // Every camera a state selects must have a view, or that state would leave the view as it is.
  auto hasView = [&tuning](const std::string& name) {
    for (const CameraView& view : tuning.cameraViews) {
      if (view.name == name) return true;
    }
    return false;
  };
  // Pairs each field name with the string it filled, so a failure is reported under the field that
  // caused it. With playCamera "Sprint" and no such view, the error is raised on "playCamera".
  const std::pair<const char*, const std::string*> used[] = {
      {"startCamera", &tuning.startCamera},   {"playCamera", &tuning.playCamera},
      {"plinkoCamera", &tuning.plinkoCamera}, {"successCamera", &tuning.successCamera},
      {"secondPhaseCamera", &tuning.secondPhaseCamera}};
  for (const auto& [field, name] : used) {
    // With the second phase off its state is never built, so its camera name may be one without a
    // view.
    if (std::string(field) == "secondPhaseCamera" && !tuning.withSecondPhase) continue;
    if (!hasView(*name)) reader.Fail(field, "no camera view is named '" + *name + "'");
  }
}

void RegisterFlowTemplates(Engine::TemplateRegistry& templates) {
  templates.Register<LevelFlowTuning>(
      "LevelFlow", [](Engine::AssetReader& reader, LevelFlowTuning& tuning) { ReadLevelFlowTuning(reader, tuning); },
      [](World& world, Engine::Transform* parent, const LevelFlowTuning& tuning) -> GameObject& {
        // A template hands back just the root; code that needs the other pointers calls
        // BuildLevelFlow directly.
        return *BuildLevelFlow(world, parent, tuning).root;
      });
}

}  // namespace Zephlark::Game
