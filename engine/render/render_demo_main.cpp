// render_demo: draws the demo track and prints frame times.
//   render_demo [--frames N] [--screenshot out.png] [--layers L] [--no-trench] [--overview]
//               [--exposed-only] [--size WxH]
// SDL_VIDEODRIVER=offscreen renders with no X server.

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/render/render_demo.h"

// Parses the options into a RenderDemoOptions, where later ones override earlier ones, then
// returns the demo's own result. Bad usage exits with 64, which keeps it apart from the demo's 0,
// 1 and 2.
int main(int argc, char** argv) {
  Engine::RenderDemoOptions o;
  for (int i = 1; i < argc; ++i) {
    // Steps i onto the option's value, so the loop doesn't read that value as an option. On
    // failure i hasn't moved yet, and the message names the option itself.
    auto next = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::fprintf(stderr, "render_demo: %s needs a value\n", argv[i]);
        std::exit(64);
      }
      return argv[++i];
    };
    // atoi gives 0 for text that is no number, which the maximum raises to 1.
    if (!std::strcmp(argv[i], "--frames")) o.frames = std::max(1, std::atoi(next()));
    else if (!std::strcmp(argv[i], "--screenshot")) o.screenshot = next();
    else if (!std::strcmp(argv[i], "--layers")) o.layers = std::max(1, std::atoi(next()));
    else if (!std::strcmp(argv[i], "--no-trench")) o.trench = false;
    else if (!std::strcmp(argv[i], "--overview")) o.overview = true;
    else if (!std::strcmp(argv[i], "--exposed-only")) o.exposedOnly = true;
    else if (!std::strcmp(argv[i], "--size")) {
      // Both numbers must be read: "640" alone yields 1 and is refused.
      if (std::sscanf(next(), "%dx%d", &o.width, &o.height) != 2 || o.width <= 0 || o.height <= 0) {
        std::fprintf(stderr, "render_demo: --size wants WxH\n");
        return 64;
      }
    } else {
      std::fprintf(stderr, "usage: render_demo [--frames N] [--screenshot out.png] [--layers L] [--no-trench] [--overview] [--exposed-only] [--size WxH]\n");
      return 64;
    }
  }
  return Engine::RunRenderDemo(o);
}
