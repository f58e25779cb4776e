#include "engine/physics/bullet_block_cache.h"

#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

#include "engine/core/size_class_cache.h"

namespace Engine::BulletBlockCache {

void (*onHeapAllocation)() = nullptr;

namespace {

constexpr size_t Granule = 16;
// Class c holds blocks of (c + 1) × Granule bytes; larger ones are not kept.
using Cache = SizeClassCache<Granule, MaxCachedBytes, MaxFreePerClass>;
constexpr size_t Uncached = Cache::ClassCount;

// In front of every block: its class. 16 bytes keep the heap's alignment for what follows.
constexpr size_t HeaderBytes = 16;

// Per thread, so no lock: Bullet runs on the thread that made its world. A block freed on another
// thread joins that thread's lists, which is just as good.
thread_local Cache t_cache;

void* Allocate(size_t size) {
  const size_t cls = size <= MaxCachedBytes ? Cache::ClassOf(size) : Uncached;
  auto* raw = cls != Uncached ? static_cast<unsigned char*>(t_cache.Take(cls)) : nullptr;
  if (raw == nullptr) {
    const size_t bytes = cls != Uncached ? Cache::BytesOf(cls) : size;
    raw = static_cast<unsigned char*>(std::malloc(HeaderBytes + bytes));
    if (raw == nullptr) return nullptr;
    if (onHeapAllocation) onHeapAllocation();
  }
  *reinterpret_cast<size_t*>(raw) = cls;
  return raw + HeaderBytes;
}

void Release(void* p) {
  if (p == nullptr) return;
  unsigned char* raw = static_cast<unsigned char*>(p) - HeaderBytes;
  const size_t cls = *reinterpret_cast<const size_t*>(raw);
  if (cls != Uncached && t_cache.Put(cls, raw)) return;
  std::free(raw);
}

// Before main: ahead of any Bullet allocation of the program.
const bool g_installed = (Install(), true);

}  // namespace

void Install() { btAlignedAllocSetCustom(&Allocate, &Release); }

void Keep(size_t bytes, int count) {
  if (bytes == 0 || bytes > MaxCachedBytes) return;
  const size_t cls = Cache::ClassOf(bytes);
  const int want = count < MaxFreePerClass ? count : MaxFreePerClass;
  while (t_cache.Count(cls) < want) {
    auto* raw = static_cast<unsigned char*>(std::malloc(HeaderBytes + Cache::BytesOf(cls)));
    if (raw == nullptr) return;
    if (onHeapAllocation) onHeapAllocation();
    *reinterpret_cast<size_t*>(raw) = cls;
    Release(raw + HeaderBytes);
  }
}

size_t CachedBlocks() {
  size_t n = 0;
  for (size_t c = 0; c < Cache::ClassCount; ++c) n += static_cast<size_t>(t_cache.Count(c));
  return n;
}

size_t CachedBytes() {
  size_t bytes = 0;
  for (size_t c = 0; c < Cache::ClassCount; ++c) bytes += static_cast<size_t>(t_cache.Count(c)) * Cache::BytesOf(c);
  return bytes;
}

}  // namespace Engine::BulletBlockCache
