#include "engine/core/routine.h"

#include <new>

namespace Engine {
namespace {

constexpr size_t Granule = 64;
constexpr size_t ClassCount = Routine::promise_type::FrameCacheBytes / Granule;
// Frames kept per size: more than the routines that end together in the busiest moment.
constexpr int MaxFreePerClass = 512;

struct FreeFrame {
  FreeFrame* next;
};

// Per thread, so no lock: routines run on the thread of their world.
struct FrameCache {
  FreeFrame* head[ClassCount] = {};
  int count[ClassCount] = {};
};
thread_local FrameCache t_frames;

size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
  if (size > FrameCacheBytes) return ::operator new(size);
  const size_t cls = ClassOf(size);
  if (FreeFrame* frame = t_frames.head[cls]) {
    t_frames.head[cls] = frame->next;
    --t_frames.count[cls];
    return frame;
  }
  return ::operator new((cls + 1) * Granule);
}

void Routine::promise_type::operator delete(void* frame, size_t size) noexcept {
  if (frame == nullptr) return;
  if (size > FrameCacheBytes) {
    ::operator delete(frame);
    return;
  }
  const size_t cls = ClassOf(size);
  if (t_frames.count[cls] >= MaxFreePerClass) {
    ::operator delete(frame);
    return;
  }
  auto* free = static_cast<FreeFrame*>(frame);
  free->next = t_frames.head[cls];
  t_frames.head[cls] = free;
  ++t_frames.count[cls];
}

}  // namespace Engine
