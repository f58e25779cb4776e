// plinkoroll in the browser: the same game session as the desktop window, with the platform's
// pieces that differ kept here: the save folder on the browser's IndexedDB-backed file system
// (loaded before the store opens, written back after every commit), the frame loop handed to the
// browser, the page's size and pixel ratio as the screen, and the tab's visibility as a pause.
// The page (web/page/index.html) calls the exported functions below; tests read the game's state through
// plinkoroll_test_state().

#include <emscripten.h>
#include <emscripten/html5.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "app/autoplayer.h"
#include "app/game_session.h"
#include "app/frame_timing.h"
#include "app/game_view.h"
#include "app/level_tracker.h"
#include "app/shop_view.h"
#include "app/track_view.h"
#include "engine/core/world.h"
#include "engine/render/input_bridge.h"
#include "engine/render/sdl_audio_adapter.h"
#include "engine/render/sdl_audio_backend.h"
#include "engine/render/window.h"
#include "engine/standins/audio_service.h"
#include "engine/ui/button.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic.h"
#include "engine/ui/text.h"
#include "game/flow/steer_hint.h"

namespace Zephlark::App {

namespace {

// Where the page mounts the save (IDBFS) and the packed content.
constexpr const char* SaveFolder = "/data";
constexpr const char* ContentFolder = "/assets";

using SteadyClock = std::chrono::steady_clock;

double MsSince(SteadyClock::time_point t) {
  return std::chrono::duration<double, std::milli>(SteadyClock::now() - t).count();
}

// Real time without the time the tab spent hidden, so a level does not leap ahead on return.
class PageClock final : public Engine::Clock {
 public:
  Engine::Ticks Now() override { return _real.Now() - _hidden; }
  void Hide() { _hiddenAt = _real.Now(); }
  void Show() { _hidden += _real.Now() - _hiddenAt; }

 private:
  Engine::RealClock _real;
  Engine::Ticks _hidden{};
  Engine::Ticks _hiddenAt{};
};

// The modification time of a file in nanoseconds, 0 when it is missing.
int64_t ModifiedNs(const std::string& path) {
  struct stat s {};
  if (stat(path.c_str(), &s) != 0) return 0;
  return static_cast<int64_t>(s.st_mtim.tv_sec) * 1'000'000'000 + s.st_mtim.tv_nsec;
}

// The running game and its window; lives from the start to the tab's end (the browser owns the loop).
struct BrowserGame {
  PageClock* clock = nullptr;  // null on the manual clock (a measured run)
  int frames = 0;               // a measured run's length; 0: play on
  std::unique_ptr<Autoplayer> player;
  std::unique_ptr<GameSession> session;
  std::unique_ptr<Engine::Window> window;
  std::unique_ptr<GameView> view;
  std::unique_ptr<Engine::InputBridge> bridge;
  TrackWatcher track;
  ShopWatcher shop;
  FrameTimes times;
  double drawMs = 0.0;
  bool hidden = false;
  // The store's files as last written back; a change means a commit since then.
  int64_t savedDb = 0, savedWal = 0;
  std::string storeFile, walFile;
  std::string state;  // the last test state handed out
};

BrowserGame* game = nullptr;

// Plays a throwaway game, unseen and on the manual clock, from the start through the first
// level's build and into its run, before the real one starts behind the loading bar. The browser
// compiles each function of the game on its first call; this way the calls of the level's build
// and of play pay for it here, not on a played frame. The throwaway game has its own world and a
// temporary folder (the player's save is not touched); nothing of it outlives this function.
void WarmUp(const AppOptions& given) {
  constexpr int PlayedFrames = 120;  // frames of the level's run after its start
  constexpr int MaxFrames = 900;     // in case the level never starts
  const SteadyClock::time_point start = SteadyClock::now();
  AppOptions options = given;
  options.dataDir.clear();  // an autoplayed session without a folder gets a throwaway one
  options.autoplay = true;
  std::filesystem::path folder;
  int64_t frames = 0;
  {
    GameSession session(options, nullptr);
    std::string error;
    if (!session.Boot(&error)) return;  // the real start reports what is wrong
    folder = session.dataFolder();
    Engine::World& world = session.world();
    world.Service<Engine::AudioService>().SetBackend(std::make_unique<Engine::SilentAudioBackend>());
    Autoplayer player(world, options.seed);
    int64_t startedFrame = -1;
    while (world.time().frameCount() < MaxFrames &&
           (startedFrame < 0 || world.time().frameCount() < startedFrame + PlayedFrames)) {
      player.Update();
      world.Step();
      const std::vector<LevelRecord>& levels = session.tracker().levels();
      if (startedFrame < 0 && !levels.empty() && levels.back().started) startedFrame = world.time().frameCount();
    }
    frames = world.time().frameCount();
  }
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  fmt::print("plinkoroll: warmed up in {} frames, {:.0f} ms\n", frames, MsSince(start));
}

// Writes the save folder back to IndexedDB when the store committed since the last write. The
// page runs one write at a time and repeats it if more commits came during one.
void SyncSaveIfCommitted() {
  const int64_t db = ModifiedNs(game->storeFile), wal = ModifiedNs(game->walFile);
  if (db == game->savedDb && wal == game->savedWal) return;
  game->savedDb = db;
  game->savedWal = wal;
  EM_ASM(Module.plinkorollSyncSave && Module.plinkorollSyncSave());
}

void Frame() {
  const SteadyClock::time_point frameStart = SteadyClock::now();
  const std::vector<Engine::PlatformEvent>& events = game->window->PumpEvents();
  game->bridge->Feed(events);
  if (game->player) game->player->Update();

  Engine::World& world = game->session->world();
  const SteadyClock::time_point stepStart = SteadyClock::now();
  game->drawMs = 0.0;
  world.Step();
  const double gameMs = MsSince(stepStart) - game->drawMs;
  SyncSaveIfCommitted();
  if (game->times.Sampling()) {
    game->times.game.Add(gameMs);
    game->times.draw.Add(game->drawMs);
    game->times.fill.Add(game->view->LastStats().fillMs);
    game->times.frame.Add(MsSince(frameStart));
  }
  ++game->times.seen;
  if (game->times.seen == 1) EM_ASM(Module.plinkorollFirstFrame && Module.plinkorollFirstFrame());
  if (game->frames > 0 && world.time().frameCount() >= game->frames) {
    emscripten_cancel_main_loop();
    EM_ASM(Module.plinkorollFinished && Module.plinkorollFinished());
  }
}

// A page pixel (CSS, y down) for a screen pixel of the game (drawable, y up).
std::string PagePoint(glm::vec2 at) {
  const float ratio = game->window->PixelScale();
  const float height = static_cast<float>(game->window->DrawableSize().y);
  return fmt::format("\"x\":{:.1f},\"y\":{:.1f}", at.x / ratio, (height - at.y) / ratio);
}

std::string Quoted(const std::string& text) {
  std::string out = "\"";
  for (char c : text) {
    if (c == '"' || c == '\\') out += '\\';
    if (static_cast<unsigned char>(c) >= 0x20) out += c;
  }
  return out + "\"";
}

}  // namespace

}  // namespace Zephlark::App

using namespace Zephlark::App;

extern "C" {

// Starts the game once the page has loaded the save folder; false when it cannot boot. `width`
// and `height` are the page's size in CSS pixels. A measured run (`frames` > 0, the page's
// ?frames=N) plays that many frames on the manual clock, 1/60 s each, as the desktop's --frames
// does, and `autoplay` lets the built-in player play, as --autoplay. Frame times are kept for the
// report in a measured run or when `fps` is set (the page's ?fps=1), as the desktop's --fps.
EMSCRIPTEN_KEEPALIVE int plinkoroll_start(int width, int height, int autoplay, int frames, int seed, int fps) {
  if (game) return 1;
  game = new BrowserGame;
  AppOptions options;
  options.dataDir = SaveFolder;
  options.assetsDir = ContentFolder;
  options.autoplay = autoplay != 0;
  options.frames = frames > 0 ? frames : 0;
  options.seed = seed > 0 ? static_cast<uint32_t>(seed) : 1u;
  options.seedGiven = seed > 0;
  game->frames = options.frames;
  game->times.recording = options.frames > 0 || fps != 0;
  if (game->times.recording) game->times.game.Reserve(static_cast<size_t>(options.frames));
  WarmUp(options);
  std::unique_ptr<Engine::Clock> clock;
  if (options.frames == 0) {
    auto page = std::make_unique<PageClock>();
    game->clock = page.get();
    clock = std::move(page);
  }
  game->session = std::make_unique<GameSession>(options, std::move(clock));
  std::string error;
  if (!game->session->Boot(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return 0;
  }
  game->storeFile = (game->session->dataFolder() / "prefs.sqlite").string();
  game->walFile = game->storeFile + "-wal";
  game->savedDb = ModifiedNs(game->storeFile);
  game->savedWal = ModifiedNs(game->walFile);
  Engine::World& world = game->session->world();

  Engine::WindowDef def;
  def.width = width;  // the page's size in CSS pixels; the drawable is that times the pixel ratio
  def.height = height;
  game->window = Engine::Window::Open(def, world.log(), &error);
  if (!game->window) {
    fmt::print(stderr, "plinkoroll: no WebGL 2: {}\n", error);
    return 0;
  }
  game->view = GameView::Create(*game->window, world.log(), &error);
  if (!game->view) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return 0;
  }
  auto device = std::make_unique<Engine::SdlAudioBackend>(world.log());
  world.Service<Engine::AudioService>().SetBackend(std::make_unique<Engine::SdlAudioAdapter>(std::move(device)));
  game->bridge = std::make_unique<Engine::InputBridge>(world);
  game->bridge->SetScreen(game->window->DrawableSize(), game->window->Dpi());
  if (options.autoplay) game->player = std::make_unique<Autoplayer>(world, options.seed);
  world.AddStageCallback(Engine::FrameStage::Draw, [] {
    const SteadyClock::time_point start = SteadyClock::now();
    game->view->Draw(game->session->world(), std::string(), false);
    game->drawMs = MsSince(start);
  });
  fmt::print("plinkoroll: {}x{} pixels at {:.1f} dpi, GL {}\n", game->window->DrawableSize().x,
             game->window->DrawableSize().y, game->window->Dpi(), game->window->GlVersion());
  // The browser calls a frame at each display refresh; main has long returned.
  emscripten_set_main_loop(Frame, 0, 0);
  return 1;
}

// The tab was hidden (1) or shown again (0): the game stops, and its clock with it.
EMSCRIPTEN_KEEPALIVE void plinkoroll_page_hidden(int hidden) {
  if (!game || !game->window || game->hidden == (hidden != 0)) return;
  game->hidden = hidden != 0;
  if (game->hidden) {
    if (game->clock) game->clock->Hide();
    emscripten_pause_main_loop();
  } else {
    if (game->clock) game->clock->Show();
    emscripten_resume_main_loop();
  }
}

// What a test needs to see, as JSON: the level, the character's place across the track, whether
// the steering hint is up, the money, the shop's offers and sacks and the buttons on the screen, in page pixels.
EMSCRIPTEN_KEEPALIVE const char* plinkoroll_test_state() {
  if (!game || !game->window) return "{}";
  Engine::World& world = game->session->world();
  const LevelTracker& tracker = game->session->tracker();
  std::string out = "{";
  out += fmt::format("\"frame\":{},\"time\":{:.3f},\"completed\":{},\"money\":{}", world.time().frameCount(),
                     world.time().unscaledTime(), tracker.CompletedCount(), tracker.Money());
  if (!tracker.levels().empty()) {
    const LevelRecord& level = tracker.levels().back();
    out += fmt::format(",\"level\":{},\"started\":{}", level.number, level.started ? "true" : "false");
  }
  if (std::optional<TrackView> track = game->track.Look()) {
    out += fmt::format(",\"characterX\":{:.3f},\"left\":{:.3f},\"right\":{:.3f}", track->characterX, track->left,
                       track->right);
  }
  const auto* steerHint = world.FindObjectOfType<Zephlark::Game::SteerHint>(true);
  out += fmt::format(",\"steerHint\":{}", steerHint && steerHint->IsShown() ? "true" : "false");
  const ShopView shop = game->shop.Look(world);
  out += ",\"offers\":[";
  for (size_t i = 0; i < shop.offers.size(); ++i) {
    out += fmt::format("{}{{{},\"price\":{},\"what\":{}}}", i ? "," : "", PagePoint(shop.offers[i].at),
                       shop.offers[i].price, Quoted(shop.offers[i].what));
  }
  out += "],\"sacks\":[";
  for (size_t i = 0; i < shop.sacks.size(); ++i) {
    out += fmt::format("{}{{{},\"level\":{}}}", i ? "," : "", PagePoint(shop.sacks[i].at), shop.sacks[i].level);
  }
  out += "],\"buttons\":[";
  std::vector<Engine::UiDrawItem> shown;
  Engine::EventSystem& events = world.Service<Engine::EventSystem>();
  events.CollectDrawList(shown);
  bool first = true;
  for (const Engine::UiDrawItem& item : shown) {
    Engine::Graphic* graphic = item.graphic.Get();
    if (!graphic) continue;
    auto* button = graphic->GetComponent<Engine::Button>();
    if (!button || button->targetGraphic.Get() != graphic || !button->IsInteractable()) continue;
    const Engine::Text* label = button->gameObject().GetComponentInChildren<Engine::Text>();
    out += fmt::format("{}{{{},\"label\":{}}}", first ? "" : ",", PagePoint(item.screenRect.center()),
                       Quoted(label ? label->text : std::string()));
    first = false;
  }
  out += "]";
  out += fmt::format(",\"gameMs\":{:.3f},\"drawMs\":{:.3f},\"frameMs\":{:.3f},\"samples\":{}",
                     game->times.game.Mean(), game->times.draw.Mean(), game->times.frame.Mean(),
                     game->times.game.Count());
  out += "}";
  game->state = std::move(out);
  return game->state.c_str();
}

// The frame budget report, as the desktop's --fps prints it.
EMSCRIPTEN_KEEPALIVE const char* plinkoroll_frame_report() {
  if (!game) return "";
  game->state = game->times.Report();
  return game->state.c_str();
}

}  // extern "C"

// The page mounts the save folder and loads it from IndexedDB first, then calls plinkoroll_start.
int main() {
  EM_ASM({
    FS.mkdir('/data');
    FS.mount(IDBFS, {}, '/data');
    FS.syncfs(true, function(err) {
      if (err) console.error('plinkoroll: the save could not be read: ' + err);
      Module.plinkorollSaveLoaded();
    });
  });
  return 0;
}
