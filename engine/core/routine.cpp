#include "engine/core/routine.h"

#include <new>

#include "engine/core/size_class_cache.h"

namespace Engine {
namespace {

// Frames kept per size: more than the routines that end together in the busiest moment.
using FrameCache = SizeClassCache<64, Routine::promise_type::FrameCacheBytes, 512>;
thread_local FrameCache t_frames;

}  // namespace

void* Routine::promise_type::operator new(size_t size) {
  if (size > FrameCacheBytes) return ::operator new(size);
  const size_t cls = FrameCache::ClassOf(size);
  if (void* frame = t_frames.Take(cls)) return frame;
  return ::operator new(FrameCache::BytesOf(cls));
}

void Routine::promise_type::operator delete(void* frame, size_t size) noexcept {
  if (frame == nullptr) return;
  if (size > FrameCacheBytes || !t_frames.Put(FrameCache::ClassOf(size), frame)) ::operator delete(frame);
}

}  // namespace Engine
