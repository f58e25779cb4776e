#include "app/window_run.h"

#include <algorithm>

#include <fmt/format.h>

#include "app/game_session.h"

namespace Zephlark::App {

float SteeringDpi(int windowWidthPixels, float reportedDpi, bool touchScreen) {
  if (touchScreen && reportedDpi > 0.0f) return reportedDpi;
  return static_cast<float>(std::max(windowWidthPixels, 1)) / PhoneWidthInches;
}

}  // namespace Zephlark::App

#if PLINKOROLL_WINDOW

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "app/autoplayer.h"
#include "app/frame_timing.h"
#include "app/game_view.h"
#include "app/level_stats.h"
#include "app/replay_hooks.h"
#include "engine/input/screen.h"
#include "engine/prefs/preference_store.h"
#include "engine/render/input_bridge.h"
#include "engine/render/sdl_audio_adapter.h"
#include "engine/render/window.h"
#include "engine/standins/audio_service.h"

namespace Zephlark::App {

namespace {

using Clock = std::chrono::steady_clock;

double MsSince(Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); }

// Whether this machine has anything to play sound on. On Linux: a sound card, or a sound server
// of the user's session. Elsewhere the platform is trusted to have one.
bool HasSoundDevice() {
#ifdef __linux__
  std::error_code ec;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/snd", ec)) {
    if (entry.path().filename().string().rfind("pcm", 0) == 0) return true;
  }
  if (std::getenv("PULSE_SERVER")) return true;
  if (const char* runtime = std::getenv("XDG_RUNTIME_DIR")) {
    const std::filesystem::path dir(runtime);
    if (std::filesystem::exists(dir / "pulse" / "native", ec) || std::filesystem::exists(dir / "pipewire-0", ec)) {
      return true;
    }
  }
  return false;
#else
  return true;
#endif
}

// Sound through the SDL device, muted from the start with --mute; the game's AudioService owns it.
// Without a sound device SDL is given its silent driver, so the sound libraries do not fill the
// console with errors about cards that are not there (SDL_AUDIODRIVER, when set, is kept).
Engine::SdlAudioBackend& InstallSound(Engine::World& world, bool mute) {
  if (!std::getenv("SDL_AUDIODRIVER") && !HasSoundDevice()) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 0);
    world.log().Info("No sound device found: playing without sound");
  }
  auto device = std::make_unique<Engine::SdlAudioBackend>(world.log());
  Engine::SdlAudioBackend& ref = *device;
  ref.SetMuted(mute);
  world.Service<Engine::AudioService>().SetBackend(std::make_unique<Engine::SdlAudioAdapter>(std::move(device)));
  return ref;
}

// Calls the current drawing function at the frame's drawing stage; the world keeps the stage
// callback for its whole life, the window's run only while it lasts.
class DrawHook {
 public:
  // The stage callback holds its own share of the function slot, so the slot is still there to be
  // tested after the hook is gone.
  explicit DrawHook(Engine::World& world) : _draw(std::make_shared<std::function<void()>>()) {
    world.AddStageCallback(Engine::FrameStage::Draw, [draw = _draw] {
      if (*draw) (*draw)();
    });
  }
  // Empties the shared slot, which turns the world's callback into a no-op. Otherwise a later step
  // would call a lambda that refers to locals of a finished RunWindowed.
  ~DrawHook() { *_draw = nullptr; }
  DrawHook(const DrawHook&) = delete;
  DrawHook& operator=(const DrawHook&) = delete;
  void Set(std::function<void()> draw) { *_draw = std::move(draw); }

 private:
  std::shared_ptr<std::function<void()>> _draw;
};

std::string OverlayText(double gameMs, double drawMs, const ViewStats& stats) {
  return fmt::format("game {:.1f} ms  draw {:.1f} ms  {}/{} drawn  {} labels", gameMs, drawMs, stats.render.drawn,
                     stats.render.submitted, stats.render.labelsDrawn);
}

}  // namespace

int RunWindowed(const AppOptions& given) {
  std::string error;
  ReplayHooks replay(given);
  if (!replay.Prepare(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return ExitBadReplay;
  }
  const AppOptions& options = replay.options();
  // A run with a frame count is a capture or a measurement: the manual clock makes it repeatable
  // and vsync is off, so the times are the work's.
  const bool capture = options.frames > 0;
  GameSession session(options, replay.SessionClock(capture ? nullptr : std::make_unique<Engine::RealClock>()));
  replay.BeforeBoot(session);
  if (!session.Boot(&error)) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return session.BootFailureCode();
  }
  Engine::World& world = session.world();

  Engine::WindowDef def;
  def.vsync = !capture;
  if (const auto screen = replay.RecordedScreen()) {
    def.width = screen->x;
    def.height = screen->y;
  }
  std::unique_ptr<Engine::Window> window = Engine::Window::Open(def, world.log(), &error);
  if (!window) {
    fmt::print(stderr, "plinkoroll: no window: {}\n", error);
    return ExitNoWindow;
  }
  std::unique_ptr<GameView> view = GameView::Create(*window, world.log(), &error);
  if (!view) {
    fmt::print(stderr, "plinkoroll: {}\n", error);
    return ExitNoWindow;
  }
  Engine::SdlAudioBackend& sound = InstallSound(world, options.mute);
  Engine::InputBridge bridge(world);
  bridge.SetScreen(window->DrawableSize(),
                   SteeringDpi(window->DrawableSize().x, window->Dpi(), window->HasTouchScreen()));
  fmt::print("plinkoroll: {} window {}x{} pixels, GL {}, seed {}\n", window->VideoDriver(), window->DrawableSize().x,
             window->DrawableSize().y, window->GlVersion(), options.seed);
  if (session.dataFolderIsThrowaway()) {
    fmt::print("plinkoroll: the autoplayer plays into the throwaway data folder {} (your own save is not touched)\n",
               session.dataFolder().string());
  }

  LevelTracker& tracker = session.tracker();
  tracker.describeStats = &DescribeLevelStats;
  tracker.onLevelFinished = [](const LevelRecord& record) { fmt::print("{}\n", LevelTracker::SummaryLine(record)); };
  replay.AfterBoot(session);
  if (replay.Replaying()) fmt::print("plinkoroll: {}\n", replay.Banner());
  std::unique_ptr<Autoplayer> player;
  if (options.autoplay && !replay.Replaying()) player = std::make_unique<Autoplayer>(world, options.seed);

  FrameTimes times;
  times.recording = options.fps || capture;
  bool showTimes = options.fps;
  // This frame's drawing time, and the last frame's figures the overlay shows.
  double drawMs = 0.0, shownGameMs = 0.0, shownDrawMs = 0.0;
  DrawHook hook(world);
  bool drawing = true;  // off for the frames a fast replay plays unseen
  hook.Set([&] {
    if (!drawing) return;
    const Clock::time_point start = Clock::now();
    view->Draw(world, showTimes ? OverlayText(shownGameMs, shownDrawMs, view->LastStats()) : std::string(),
               capture || showTimes);
    drawMs = MsSince(start);
  });

  int screenshotCount = 0;
  bool quit = false;
  const int levels = replay.Replaying() ? 0 : options.levels;
  const Clock::time_point replayStart = Clock::now();
  while (!quit && !replay.ReplayDone()) {
    const Clock::time_point frameStart = Clock::now();
    const std::vector<Engine::PlatformEvent>& events = window->PumpEvents();
    bool shoot = false;
    for (const Engine::PlatformEvent& e : events) {
      if (e.type != Engine::PlatformEventType::KeyDown || e.repeat) continue;
      if (e.key == Engine::Key::Escape) quit = true;
      if (e.key == Engine::Key::F3) showTimes = !showTimes;
      if (e.key == Engine::Key::F2) sound.SetMuted(!sound.IsMuted());
      if (e.key == Engine::Key::F12) shoot = true;
    }
    // A replay's input is the recording's; the window's reaches only the keys above.
    if (!replay.Replaying()) bridge.Feed(events);
    if (window->QuitRequested() || quit) break;
    if (player) player->Update();
    if (replay.Replaying() && !capture) {
      // Keep the recording's pace times the speed asked: frames played unseen while behind, a
      // wait while ahead.
      const double due = options.replaySpeed * std::chrono::duration<double>(Clock::now() - replayStart).count();
      drawing = false;
      for (int unseen = 0; unseen < 240 && !replay.ReplayDone() && world.time().realtimeSinceStartup() + 1.0 / 60.0 < due;
           ++unseen) {
        replay.BeforeStep();
        world.Step();
        replay.AfterStep();
      }
      drawing = true;
      if (replay.ReplayDone()) break;
      const double ahead = world.time().realtimeSinceStartup() - due;
      if (ahead > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(ahead / options.replaySpeed));
    }

    // The frame saved below is drawn with smooth edges whatever the window's are.
    if (shoot || (capture && world.time().frameCount() + 1 >= options.frames)) view->MultisampleNextFrame();
    const Clock::time_point stepStart = Clock::now();
    drawMs = 0.0;
    replay.BeforeStep();
    world.Step();
    replay.AfterStep();
    const double gameMs = MsSince(stepStart) - drawMs;
    shownGameMs = gameMs;
    shownDrawMs = drawMs;

    const bool last = capture && world.time().frameCount() >= options.frames;
    if (last && !options.screenshot.empty()) {
      if (!window->Screenshot(options.screenshot, &error)) {
        fmt::print(stderr, "plinkoroll: {}\n", error);
        return ExitErrorsLogged;
      }
      fmt::print("plinkoroll: saved {}\n", options.screenshot);
    }
    if (shoot) {
      const auto path = session.dataFolder() / fmt::format("screenshot-{}.png", ++screenshotCount);
      if (window->Screenshot(path, &error)) {
        fmt::print("plinkoroll: saved {}\n", path.string());
      } else {
        world.log().Warning("Screenshot failed: " + error);
      }
    }
    window->Present();
    if (!def.vsync && !capture && world.time().targetFrameRate() > 0) {
      const auto budget = std::chrono::duration<double>(1.0 / world.time().targetFrameRate());
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(budget));
    }
    if (times.Sampling()) {
      times.game.Add(gameMs);
      times.draw.Add(drawMs);
      times.fill.Add(view->LastStats().fillMs);
      times.frame.Add(MsSince(frameStart));
    }
    ++times.seen;
    if (last || (levels > 0 && tracker.CompletedCount() >= levels)) break;
    if (!world.preferences().Failure().empty()) break;  // nothing would be saved from here on
  }
  if (!world.preferences().Failure().empty()) {
    fmt::print(stderr, "plinkoroll: stopped: {}\n", world.preferences().Failure());
    return ExitSaveUnusable;
  }
  if (options.fps || capture) fmt::print("{}", times.Report());
  fmt::print("plinkoroll: {} levels in {} frames, {} errors, {} warnings\n", tracker.CompletedCount(),
             world.time().frameCount(), session.Errors(), session.Warnings());
  return replay.Finish(session.Errors() > 0 ? ExitErrorsLogged : ExitOk, stdout);
}

bool SaveSnapshot(GameSession& session, const std::filesystem::path& path, std::string* error) {
  Engine::World& world = session.world();
  Engine::WindowDef def;
  def.hidden = true;
  def.vsync = false;
  def.width = world.Service<Engine::Screen>().width();
  def.height = world.Service<Engine::Screen>().height();
  std::unique_ptr<Engine::Window> window = Engine::Window::Open(def, world.log(), error);
  if (!window) return false;
  std::unique_ptr<GameView> view = GameView::Create(*window, world.log(), error);
  if (!view) return false;
  Engine::InputBridge(world).SetScreen(window->DrawableSize(), SteeringDpi(window->DrawableSize().x, window->Dpi(), false));
  view->MultisampleNextFrame();
  view->Draw(world, {}, true);
  return window->Screenshot(path, error);
}

}  // namespace Zephlark::App

#else  // no window in this build

namespace Zephlark::App {

int RunWindowed(const AppOptions&) {
  fmt::print(stderr, "plinkoroll: this build has no window; run with --headless\n");
  // The same code as a window that would not open, so main goes on to play headless unless a
  // screenshot was asked for.
  return ExitNoWindow;
}

bool SaveSnapshot(GameSession&, const std::filesystem::path&, std::string* error) {
  if (error) *error = "this build has no window";
  return false;
}

}  // namespace Zephlark::App

#endif
