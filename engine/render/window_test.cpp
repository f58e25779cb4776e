/*
 * Checks a real window: its context and sizes, the path from SDL's queue to PlatformEvents, and
 * the reporting of a resize. The event tests act through SDL itself and look at what PumpEvents
 * returns. Both pump once beforehand, so that events from opening the window aren't counted.
 */
#include "engine/render/window.h"

#include <SDL.h>

#include "engine/render/render_test_support.h"

namespace Engine {
namespace {

using WindowTest = GlTest;

TEST_F(WindowTest, OpensAPortraitGlContext) {
  EXPECT_EQ(window->WindowSize(), glm::ivec2(Width, Height));
  EXPECT_GE(window->DrawableSize().x, Width);
  EXPECT_GT(window->Dpi(), 0.0f);
  EXPECT_FALSE(window->GlVersion().empty());
  GLint major = 0, minor = 0;
  glGetIntegerv(GL_MAJOR_VERSION, &major);
  glGetIntegerv(GL_MINOR_VERSION, &minor);
  // Folds the version into one number: 3.3 becomes 33 and 4.5 becomes 45.
  EXPECT_GE(major * 10 + minor, 33);
}

TEST_F(WindowTest, PumpTranslatesQueuedEventsAndNotesQuit) {
  window->PumpEvents();  // whatever the driver queued on opening
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  key.key.windowID = SDL_GetWindowID(window->sdlWindow());
  SDL_PushEvent(&key);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);

  int raw = 0;
  window->SetRawEventListener([&](const SDL_Event&) { ++raw; });
  const std::vector<PlatformEvent>& events = window->PumpEvents();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].type, PlatformEventType::KeyDown);
  EXPECT_EQ(events[0].key, Key::Escape);
  EXPECT_EQ(events[1].type, PlatformEventType::Quit);
  EXPECT_GE(raw, 2);
  EXPECT_TRUE(window->QuitRequested());
  // This call clears the list that `events` refers to, so its entries are checked first.
  EXPECT_TRUE(window->PumpEvents().empty()) << "each event is reported once";
}

TEST_F(WindowTest, ResizingReportsTheNewDrawableSizeOnce) {
  window->PumpEvents();
  SDL_SetWindowSize(window->sdlWindow(), 240, 400);
  // The loop makes at least five attempts even after a Resize arrives, so a duplicate would be
  // counted. With no Resize it gives up after 50 waits of 10 ms, about half a second.
  int resizes = 0;
  // A window manager may take a moment; the offscreen driver answers at once.
  for (int attempt = 0; attempt < 50 && (resizes == 0 || attempt < 5); ++attempt) {
    for (const PlatformEvent& e : window->PumpEvents()) {
      if (e.type != PlatformEventType::Resize) continue;
      ++resizes;
      EXPECT_EQ(e.size, glm::ivec2(240, 400));
    }
    SDL_Delay(10);
  }
  EXPECT_EQ(resizes, 1);
  EXPECT_EQ(window->DrawableSize(), glm::ivec2(240, 400));
  EXPECT_EQ(window->WindowSize(), glm::ivec2(240, 400));
}

}  // namespace
}  // namespace Engine
