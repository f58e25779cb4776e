#pragma once
// A scene that shows what the renderer and the UI drawer do and what they cost: a track of cubes
// (25 wide, 200 long, a few layers deep, depth-coloured, a trench dug in it), balls, a runner, a
// door with its label, a peg board, and a HUD. Prints frame times; can save the last frame.

#include <string>

namespace Engine {

struct RenderDemoOptions {
  int frames = 120;
  std::string screenshot;  // PNG path of the last frame; empty: none
  int layers = 5;          // 25 x 200 x 5 = 25,000 cubes before digging
  bool trench = true;      // dig a trench and craters (fewer cubes, shows the depth colours)
  bool overview = false;   // camera high above the whole track (nothing culled) instead of the runner's
  bool exposedOnly = false;  // leave out cubes buried on all six sides (what a game should submit)
  int width = 720;
  int height = 1280;
};

// Returns 0 on success, 2 when no window or GL context could be made, 1 on other failures.
int RunRenderDemo(const RenderDemoOptions& options);
int RunRenderDemo(int frames, const char* screenshot);

}  // namespace Engine
