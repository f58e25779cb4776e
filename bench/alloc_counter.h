#pragma once
// Counts heap allocations and live bytes of the whole benchmark program (global new/delete are
// replaced once, in the program that includes this header with PLINKOROLL_COUNT_ALLOCATIONS).

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace bench {

struct AllocStats {
  std::atomic<size_t> allocations{0};
  // Bullet's own allocator (btAlignedAlloc and the objects it makes), when a program routes it
  // here with CountBulletAllocations().
  std::atomic<size_t> bulletAllocations{0};
  std::atomic<size_t> liveBytes{0};
  std::atomic<size_t> peakBytes{0};
};
inline AllocStats g_alloc;

inline void ResetPeak() { g_alloc.peakBytes = g_alloc.liveBytes.load(); }

// Called on every counted allocation while set (a program's tracing; it must not allocate through
// operator new itself, or must guard against re-entry).
inline void (*g_onAllocation)() = nullptr;

inline size_t AllAllocations() { return g_alloc.allocations.load() + g_alloc.bulletAllocations.load(); }

}  // namespace bench

#ifdef PLINKOROLL_COUNT_ALLOCATIONS
// Each block carries its size in front, so delete can subtract it.
void* operator new(std::size_t size) {
  auto* p = static_cast<std::size_t*>(std::malloc(size + sizeof(std::max_align_t)));
  if (!p) throw std::bad_alloc();
  *p = size;
  bench::g_alloc.allocations.fetch_add(1, std::memory_order_relaxed);
  if (bench::g_onAllocation) bench::g_onAllocation();
  size_t live = bench::g_alloc.liveBytes.fetch_add(size, std::memory_order_relaxed) + size;
  size_t peak = bench::g_alloc.peakBytes.load(std::memory_order_relaxed);
  while (live > peak && !bench::g_alloc.peakBytes.compare_exchange_weak(peak, live)) {
  }
  return reinterpret_cast<char*>(p) + sizeof(std::max_align_t);
}
void operator delete(void* ptr) noexcept {
  if (!ptr) return;
  auto* p = reinterpret_cast<std::size_t*>(static_cast<char*>(ptr) - sizeof(std::max_align_t));
  bench::g_alloc.liveBytes.fetch_sub(*p, std::memory_order_relaxed);
  std::free(p);
}
void operator delete(void* ptr, std::size_t) noexcept { operator delete(ptr); }
void* operator new[](std::size_t size) { return operator new(size); }
// The nothrow forms too: their blocks reach the same delete, which expects the size in front.
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
  try {
    return operator new(size);
  } catch (...) {
    return nullptr;
  }
}
void* operator new[](std::size_t size, const std::nothrow_t& tag) noexcept { return operator new(size, tag); }
void operator delete(void* ptr, const std::nothrow_t&) noexcept { operator delete(ptr); }
void operator delete[](void* ptr, const std::nothrow_t&) noexcept { operator delete(ptr); }
void operator delete[](void* ptr) noexcept { operator delete(ptr); }
void operator delete[](void* ptr, std::size_t) noexcept { operator delete(ptr); }
#endif

#ifdef PLINKOROLL_COUNT_BULLET_ALLOCATIONS
#include "engine/physics/bullet_block_cache.h"
namespace bench {
// Bullet's blocks come from the engine's block cache; what it takes from the heap is counted.
inline void CountBulletHeapAllocation() {
  g_alloc.bulletAllocations.fetch_add(1, std::memory_order_relaxed);
  if (g_onAllocation) g_onAllocation();
}
inline const bool g_bulletCounted = [] {
  Engine::BulletBlockCache::onHeapAllocation = &CountBulletHeapAllocation;
  return true;
}();
}  // namespace bench
#endif
