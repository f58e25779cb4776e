/*
 * Builds a track of cubes once, then each frame refills a draw list with it and the moving props,
 * draws the list, lays a HUD over it and times the steps. Motion depends on the frame number, not
 * on the clock, so a given frame shows the same scene on a slow or a fast machine. The renderer's
 * statistics for a frame feed that frame's HUD, and the last ones go into the printed summary. The
 * first few frames are left out of the timings.
 */
#include "engine/render/render_demo.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

#include <glm/ext/matrix_transform.hpp>
#include <glm/glm.hpp>

#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/render/gl.h"
#include "engine/render/renderer.h"
#include "engine/render/screenshot.h"
#include "engine/render/ui_drawer.h"
#include "engine/render/window.h"

namespace Engine {

namespace {

constexpr int TrackWidth = 25;
constexpr int TrackLength = 200;

// Depth colours from the surface down: a trench reads at a glance by its colour.
glm::vec3 DepthColour(int layer) {
  static const glm::vec3 palette[] = {
      {1.00f, 0.84f, 0.22f},  // sunny yellow
      {1.00f, 0.56f, 0.18f},  // orange
      {0.98f, 0.32f, 0.36f},  // coral red
      {0.82f, 0.27f, 0.70f},  // magenta
      {0.45f, 0.32f, 0.88f},  // violet
      {0.22f, 0.45f, 0.92f},  // deep blue
  };
  return palette[std::min<size_t>(static_cast<size_t>(layer), std::size(palette) - 1)];
}

// How many layers are dug away at a cell: a winding trench, a few craters.
int DugLayers(int x, int z, int layers) {
  // The trench's centre line swings up to 4 cells either side of x = 0; one full wave takes about
  // 105 cells of z.
  float centre = 4.0f * std::sin(static_cast<float>(z) * 0.06f);
  int dug = 0;
  // The depth steps along the track: 1 layer from z = 15, 2 from 40, 3 from 80, and 1 again from
  // 120 to 149.
  if (z >= 15 && z < 150 && std::abs(static_cast<float>(x) - centre) <= 1.6f) dug = 1 + (z / 40) % 3;
  auto crater = [&](int cx, int cz, float r, int depth) {
    float d = std::hypot(static_cast<float>(x - cx), static_cast<float>(z - cz));
    // The bowl is deepest at its centre and still one layer deep at its rim: with r = 3.5 and
    // depth 4, d = 0 gives 4 and d = 3.5 gives ceil(0.89) = 1. Taking the maximum lets a crater
    // cut into the trench without filling it.
    if (d <= r) dug = std::max(dug, static_cast<int>(std::ceil(depth * (1.0f - d / (r + 1.0f)))));
  };
  crater(-8, 30, 3.5f, 4);
  crater(8, 60, 2.5f, 3);
  crater(-6, 95, 4.0f, 5);
  // Never more than the column holds, so a fully dug column simply has no cubes.
  return std::min(dug, layers);
}

struct Cube {
  glm::vec3 centre;
  glm::vec4 color;
};

// Lists the cubes left after digging, with xi as the column index 0 to 24 and x as the same column
// centred on zero, -12 to 12. Layer 0 is the surface and layers count downwards.
std::vector<Cube> BuildTrack(const RenderDemoOptions& o) {
  std::vector<Cube> cubes;
  cubes.reserve(static_cast<size_t>(TrackWidth) * TrackLength * o.layers);
  auto dugAt = [&](int xi, int z) { return o.trench ? DugLayers(xi - TrackWidth / 2, z, o.layers) : 0; };
  // A cube under another whose four side neighbours are all there cannot be seen from anywhere
  // above the ground; the track's ends and sides stay open.
  auto buried = [&](int xi, int z, int layer) {
    // The topmost cube left in a column has open air above it.
    if (layer <= dugAt(xi, z)) return false;
    const int nx[4] = {xi - 1, xi + 1, xi, xi}, nz[4] = {z, z, z - 1, z + 1};
    for (int k = 0; k < 4; ++k) {
      // A missing neighbour at the border counts as open, which keeps the track's outer walls.
      if (nx[k] < 0 || nx[k] >= TrackWidth || nz[k] < 0 || nz[k] >= TrackLength) return false;
      // A neighbour dug deeper than this layer has no cube here, so this side shows. With no
      // trench and 5 layers, inner columns keep just their top cube and border columns keep all 5:
      // 23 * 198 + 446 * 5 = 6,784 cubes.
      if (dugAt(nx[k], nz[k]) > layer) return false;
    }
    return true;
  };
  for (int z = 0; z < TrackLength; ++z) {
    for (int xi = 0; xi < TrackWidth; ++xi) {
      int x = xi - TrackWidth / 2;
      int dug = dugAt(xi, z);
      for (int layer = dug; layer < o.layers; ++layer) {
        if (o.exposedOnly && buried(xi, z, layer)) continue;
        glm::vec3 c = DepthColour(layer);
        // A gentle shift along the track and a light checker keep single cubes readable.
        float along = static_cast<float>(z) / TrackLength;
        c = glm::mix(c, c * glm::vec3(0.92f, 1.0f, 1.08f), along);
        // The parity of x + z + layer flips between any two cubes that share a face, so touching
        // cubes differ in brightness.
        if ((x + z + layer) % 2 == 0) c *= 0.94f;
        // The track runs away from the viewer along -z, and layer 0 is centred on y = 0, which
        // puts the surface at about y = 0.5.
        cubes.push_back({{static_cast<float>(x), -static_cast<float>(layer), -static_cast<float>(z)}, {c, 1.0f}});
      }
    }
  }
  return cubes;
}

// Rebuilds the whole list each frame, static cubes included, so the fill timing covers the full
// cost of submitting the scene. The camera set by RunRenderDemo is expected to outlast the Clear.
void FillScene(DrawList& list, const std::vector<Cube>& cubes, int frame, const RenderDemoOptions& o) {
  list.Clear();
  const float gap = 0.94f;  // the dark seams show the grid
  for (const Cube& c : cubes) list.AddBox(PrimitiveMesh::Cube, c.centre, glm::vec3(gap), c.color);

  // The ground the track sits in, level with its bottom.
  float groundY = 0.5f - static_cast<float>(o.layers);
  list.AddBox(PrimitiveMesh::Plane, {0.0f, groundY, -100.0f}, {400.0f, 1.0f, 600.0f}, {0.55f, 0.85f, 0.45f, 1.0f});

  // The runner: a capsule body and a sphere head, just ahead of the camera.
  float t = static_cast<float>(frame) / 60.0f;
  float runnerZ = -3.0f - t * 2.0f;
  list.AddBox(PrimitiveMesh::Capsule, {0.0f, 1.5f, runnerZ}, {0.9f, 0.9f, 0.9f}, {0.2f, 0.55f, 1.0f, 1.0f});
  list.AddBox(PrimitiveMesh::Sphere, {0.0f, 2.75f, runnerZ}, {0.8f, 0.8f, 0.8f}, {1.0f, 0.82f, 0.66f, 1.0f});

  // Thrown balls rolling down the track.
  for (int i = 0; i < 24; ++i) {
    // Scatters the balls over lanes -9 to 9 without a random generator: i = 3 gives 21 % 19 - 9 =
    // -7.
    float lane = static_cast<float>((i * 7) % 19 - 9);
    // The offset wraps at 3.5, the spacing between balls, so at each wrap the row of positions
    // lines up with itself and the rolling seems endless.
    float z = -8.0f - static_cast<float>(i) * 3.5f - std::fmod(t * 6.0f, 3.5f);
    glm::vec4 colour = i % 3 == 0 ? glm::vec4(1, 1, 1, 1) : (i % 3 == 1 ? glm::vec4(0.25f, 0.9f, 0.95f, 1) : glm::vec4(1.0f, 0.4f, 0.7f, 1));
    list.AddBox(PrimitiveMesh::Sphere, {lane, 1.0f, z}, glm::vec3(0.9f), colour);
  }

  // A door across the track: two pillars and a lintel, its reward above it.
  const float doorZ = -30.0f;
  list.AddBox(PrimitiveMesh::Cube, {-5.0f, 2.5f, doorZ}, {0.8f, 4.0f, 0.8f}, {0.95f, 0.95f, 1.0f, 1.0f});
  list.AddBox(PrimitiveMesh::Cube, {5.0f, 2.5f, doorZ}, {0.8f, 4.0f, 0.8f}, {0.95f, 0.95f, 1.0f, 1.0f});
  list.AddBox(PrimitiveMesh::Cube, {0.0f, 4.7f, doorZ}, {10.8f, 0.6f, 0.8f}, {0.3f, 0.85f, 0.4f, 1.0f});
  // The panel fills the opening: 9.2 is the distance between the pillars' inner faces at x = -4.6
  // and 4.6.
  list.AddBox(PrimitiveMesh::Cube, {0.0f, 2.5f, doorZ}, {9.2f, 3.8f, 0.15f}, {0.45f, 0.95f, 0.55f, 1.0f});
  // A worldHeight above zero makes the renderer size the text by its distance instead of using a
  // fixed pixel height.
  list.AddLabel({0.0f, 2.6f, doorZ + 0.3f}, "+25", {1, 1, 1, 1}, 0.0f).worldHeight = 2.2f;

  // The plinko board at the end of the track: a slanted backboard with pegs.
  const float boardZ = -TrackLength - 6.0f;
  glm::mat4 board = glm::translate(glm::mat4(1.0f), {0.0f, 8.0f, boardZ});
  // The plane faces +y; a quarter turn about x makes it face +z, towards the runner's camera. The
  // scale below applies first, in the plane's own axes, so its z extent of 16 becomes the board's
  // height, from y = 0 to 16.
  board = glm::rotate(board, glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
  board = glm::scale(board, {20.0f, 1.0f, 16.0f});
  list.Add(PrimitiveMesh::Plane, board, {0.35f, 0.4f, 0.95f, 1.0f});
  for (int row = 0; row < 7; ++row) {
    for (int col = 0; col < 9; ++col) {
      // Odd rows shift by half the peg spacing, giving the staggered pattern: -8 to 8 on even
      // rows, -7 to 9 on odd ones.
      float x = -8.0f + 2.0f * col + (row % 2) * 1.0f;
      glm::mat4 peg = glm::translate(glm::mat4(1.0f), {x, 2.0f + row * 2.0f, boardZ + 0.5f});
      // Turns the cylinder's axis from y to z, so the pegs stick out of the board.
      peg = glm::rotate(peg, glm::radians(90.0f), {1.0f, 0.0f, 0.0f});
      peg = glm::scale(peg, {0.4f, 1.0f, 0.4f});
      list.Add(PrimitiveMesh::Cylinder, peg, {1.0f, 1.0f, 1.0f, 1.0f});
    }
  }
  list.AddLabel({0.0f, 17.5f, boardZ}, "x5", {1.0f, 0.9f, 0.2f, 1.0f}, 0.0f).worldHeight = 3.0f;
}

// Must run between the drawer's BeginFrame and EndFrame. Later calls paint over earlier ones, so
// each panel comes before its text.
void DrawHud(UiDrawer& ui, int frame, const RenderStats& stats) {
  const glm::ivec2 size = ui.FrameSize();
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  // The layout is written for a width of 720 and scales with the real width: at 360 pixels every
  // measure halves. Vertical positions count from the bottom edge, or from h downwards for the top
  // bar.
  const float s = w / 720.0f;
  // Level and money across the top.
  ui.FillRect({24 * s, h - 118 * s, 260 * s, 90 * s}, {0.1f, 0.15f, 0.35f, 0.55f}, 30 * s);
  ui.DrawText({24 * s, h - 118 * s, 260 * s, 90 * s}, "LEVEL 3", {.pixelHeight = 52 * s, .color = {1, 1, 1, 1}, .bold = true});
  ui.FillRect({w - 304 * s, h - 118 * s, 280 * s, 90 * s}, {0.1f, 0.15f, 0.35f, 0.55f}, 30 * s);
  // A corner radius of half the side turns the square into a round coin.
  ui.DrawImage({w - 290 * s, h - 106 * s, 66 * s, 66 * s}, {1.0f, 0.8f, 0.1f, 1.0f}, {}, 0, 33 * s);
  ui.DrawText({w - 214 * s, h - 118 * s, 180 * s, 90 * s}, "1,250",
              {.pixelHeight = 56 * s, .color = {1, 1, 1, 1}, .align = TextAlign::Right, .bold = true});
  // Level progress.
  float progress = 0.35f + 0.3f * std::fmod(static_cast<float>(frame) / 240.0f, 1.0f);
  ui.FillRect({60 * s, h - 170 * s, w - 120 * s, 30 * s}, {0.1f, 0.15f, 0.35f, 0.45f}, 15 * s);
  ui.DrawImage({64 * s, h - 166 * s, w - 128 * s, 22 * s}, {0.3f, 0.95f, 0.45f, 1.0f},
               {.method = DrawFillMethod::Horizontal, .amount = progress}, 0, 11 * s);
  // The call to action.
  ui.DrawButton({110 * s, 90 * s, w - 220 * s, 140 * s}, "TAP TO THROW",
                {.color = {1.0f, 0.45f, 0.2f, 1.0f}, .cornerRadius = 40 * s, .textPixels = 54 * s, .lipPixels = 12 * s});
  char line[96];
  std::snprintf(line, sizeof(line), "%zu / %zu cubes drawn", stats.drawn, stats.submitted);
  ui.DrawText({0, 20 * s, w, 50 * s}, line,
              {.pixelHeight = 28 * s, .color = {1, 1, 1, 0.9f}, .outlineColor = {0, 0, 0, 0.4f}});
}

// Collects one measurement per timed frame, in milliseconds.
struct Timing {
  std::vector<double> ms;
  void Add(double v) { ms.push_back(v); }
  void Print(const char* what) const {
    // With no samples the mean would divide by zero and front() would have nothing to return; this
    // happens when the window is closed during warm-up.
    if (ms.empty()) return;
    std::vector<double> sorted = ms;
    std::sort(sorted.begin(), sorted.end());
    double sum = 0;
    for (double v : sorted) sum += v;
    std::printf("  %-26s mean %7.2f ms  median %7.2f  min %7.2f  max %7.2f\n", what, sum / sorted.size(),
                sorted[sorted.size() / 2], sorted.front(), sorted.back());
  }
};

}  // namespace

int RunRenderDemo(const RenderDemoOptions& o) {
  Log log;
  log.SetConsole(true);
  log.SetConsoleThreshold(LogSeverity::Warning);
  std::string error;
  WindowDef def;
  def.title = "plinkoroll render demo";
  def.width = o.width;
  def.height = o.height;
  def.vsync = false;  // measure the work, not the display
  std::unique_ptr<Window> window = Window::Open(def, log, &error);
  if (!window) {
    std::fprintf(stderr, "render_demo: %s\n", error.c_str());
    return 2;
  }
  // Needs the GL context that opening the window made. Locals are destroyed in reverse order, so
  // the renderer frees its GL objects while the window still exists.
  std::unique_ptr<GlRenderer> renderer = GlRenderer::Create(log);
  if (!renderer) return 1;
  UiDrawer ui(*window, log);
  renderer->SetLabelFont(ui.BoldFont());

  std::vector<Cube> cubes = BuildTrack(o);
  DrawList list;
  // The extra room is for the door's four cubes.
  list.Reserve(PrimitiveMesh::Cube, cubes.size() + 16);
  const glm::ivec2 size = window->DrawableSize();
  const float aspect = static_cast<float>(size.x) / static_cast<float>(size.y);
  if (o.overview) {
    // Looking straight down is parallel to the default up vector, which would leave the view
    // matrix undefined, so -z is up here. From 200 units up, 60 degrees covers about 115 units
    // each way, enough for the track's 100.
    list.camera = RenderCamera::LookAt({0.0f, 200.0f, -100.0f}, {0.0f, 0.0f, -100.0f}, 60.0f, aspect, 1.0f, 500.0f,
                                       {0.0f, 0.0f, -1.0f});
    // Equal values turn the fog off; with the default end of 160 everything below this camera
    // would be culled.
    list.camera.fogStart = list.camera.fogEnd = 0.0f;
  } else {
    list.camera = RenderCamera::LookAt({0.0f, 9.0f, 7.0f}, {0.0f, 0.0f, -16.0f}, 60.0f, aspect);
  }

  std::printf("render_demo: %s, GL %s, %dx%d pixels, %zu cubes, %s camera\n", window->VideoDriver(),
              window->GlVersion().c_str(), size.x, size.y, cubes.size(), o.overview ? "overview" : "runner");
  using Clock = std::chrono::steady_clock;
  auto msSince = [](Clock::time_point t) { return std::chrono::duration<double, std::milli>(Clock::now() - t).count(); };
  Timing fill, draw, frameTotal;
  // Skips up to 5 frames, but at most a quarter of a short run: 120 frames skip 5, 8 skip 2, 3
  // skip none.
  const int warmup = std::min(5, o.frames / 4);
  RenderStats stats;
  for (int frame = 0; frame < o.frames && !window->QuitRequested(); ++frame) {
    Clock::time_point start = Clock::now();
    window->PumpEvents();
    FillScene(list, cubes, frame, o);
    double fillMs = msSince(start);

    // The UI frame opens before the scene is drawn because Draw adds its labels to the current
    // ImGui frame and drops them when none is open.
    ui.BeginFrame();
    Clock::time_point drawStart = Clock::now();
    stats = renderer->Draw(list, size);
    glFinish();  // llvmpipe draws on its own threads: wait, so the figure is the real cost
    double drawMs = msSince(drawStart);
    DrawHud(ui, frame, stats);
    ui.EndFrame();

    // Saved after the HUD is finished and before Present, since a buffer swap may leave the back
    // buffer's contents undefined. A run closed early never gets here.
    if (frame == o.frames - 1 && !o.screenshot.empty()) {
      if (!window->Screenshot(o.screenshot, &error)) {
        std::fprintf(stderr, "render_demo: %s\n", error.c_str());
        return 1;
      }
      std::printf("render_demo: saved %s\n", o.screenshot.c_str());
    }
    window->Present();
    if (frame >= warmup) {
      fill.Add(fillMs);
      draw.Add(drawMs);
      frameTotal.Add(msSince(start));
    }
  }
  std::printf("render_demo: %zu of %zu instances drawn in %zu draw calls, %zu of %zu labels; %zu frames timed\n",
              stats.drawn, stats.submitted, stats.drawCalls, stats.labelsDrawn, stats.labelsSubmitted,
              frameTotal.ms.size());
  fill.Print("fill the draw list");
  draw.Print("Renderer::Draw + glFinish");
  frameTotal.Print("whole frame (UI, present)");
  return 0;
}

int RunRenderDemo(int frames, const char* screenshot) {
  RenderDemoOptions o;
  o.frames = frames;
  // A std::string must not be built from a null pointer, so null becomes the empty path that means
  // no screenshot.
  o.screenshot = screenshot ? screenshot : "";
  return RunRenderDemo(o);
}

}  // namespace Engine
