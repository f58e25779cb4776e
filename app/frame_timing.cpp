/*
 * Reduces lists of millisecond samples to a mean, nearest-rank percentiles and a maximum, and
 * joins them into a text report. The statistics are worked out from the full list when asked, so
 * that cost falls on the report and not on the frames being timed.
 */
#include "app/frame_timing.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include <fmt/format.h>

namespace Zephlark::App {

double FrameSamples::Mean() const {
  if (_ms.empty()) return 0.0;
  return std::accumulate(_ms.begin(), _ms.end(), 0.0) / static_cast<double>(_ms.size());
}

double FrameSamples::Percentile(double fraction) const {
  if (_ms.empty()) return 0.0;
  std::vector<double> sorted = _ms;
  std::sort(sorted.begin(), sorted.end());
  const double clamped = std::clamp(fraction, 0.0, 1.0);
  // With 10 samples, 0.5 gives rank 5 and 0.95 gives ceil(9.5) = 10, the largest.
  size_t rank = static_cast<size_t>(std::ceil(clamped * static_cast<double>(sorted.size())));
  // Ranks count from 1; a fraction of 0 gives rank 0, which would index before the start without
  // the lower clamp.
  return sorted[std::clamp<size_t>(rank, 1, sorted.size()) - 1];
}

double FrameSamples::Max() const { return _ms.empty() ? 0.0 : *std::max_element(_ms.begin(), _ms.end()); }

std::string FrameSamples::Summary() const {
  if (_ms.empty()) return "no samples";
  return fmt::format("mean {:.2f} ms, median {:.2f}, p95 {:.2f}, max {:.2f}", Mean(), Percentile(0.5),
                     Percentile(0.95), Max());
}

std::string FrameTimes::Report() const {
  std::string out = fmt::format("frame budget over {} frames (first {} left out):\n", frame.Count() ? frame.Count() : game.Count(),
                                warmupFrames);
  out += "  game work  " + game.Summary() + "\n";
  if (draw.Count()) out += "  drawing    " + draw.Summary() + "\n";
  if (fill.Count()) out += "   of which filling the draw list " + fill.Summary() + "\n";
  if (frame.Count()) out += "  frame      " + frame.Summary() + "\n";
  return out;
}

}  // namespace Zephlark::App
