#pragma once
// Frame time samples in milliseconds and their summary, for the frame budget report: the game's
// own work per frame (World::Step without the drawing) apart from the drawing and the whole frame.

#include <cstddef>
#include <string>
#include <vector>

namespace Zephlark::App {

class FrameSamples {
 public:
  void Add(double ms) { _ms.push_back(ms); }
  void Reserve(size_t n) { _ms.reserve(n); }
  size_t Count() const { return _ms.size(); }
  double Mean() const;
  // The value below which `fraction` (0..1) of the samples lie (nearest rank).
  double Percentile(double fraction) const;
  double Max() const;
  // "mean 1.23 ms, median 1.10, p95 2.40, max 5.00" ("no samples" when empty).
  std::string Summary() const;

 private:
  std::vector<double> _ms;
};

struct FrameTimes {
  FrameSamples game;   // World::Step minus the drawing inside it
  FrameSamples draw;   // filling the draw list, GlRenderer::Draw, the UI (GL finished)
  FrameSamples fill;   // of which filling the draw list from the world
  FrameSamples frame;  // everything, from one frame's start to the next
  // Frames at the start left out of the samples (warming caches, the first level's build).
  int warmupFrames = 10;
  int seen = 0;
  // Samples are kept only when a report was asked for (--fps): a long session without one keeps
  // no per-frame record at all.
  bool recording = false;
  bool Sampling() const { return recording && seen >= warmupFrames; }
  // The report: one line each for game, draw (and its fill) and frame.
  std::string Report() const;
};

}  // namespace Zephlark::App
