#include "engine/physics/bullet_block_cache.h"

#include <cstdlib>

#include <LinearMath/btAlignedAllocator.h>

namespace Engine::BulletBlockCache {

void (*onHeapAllocation)() = nullptr;

namespace {

constexpr size_t Granule = 16;
constexpr size_t ClassCount = MaxCachedBytes / Granule;  // class c holds blocks of (c + 1) × Granule bytes
constexpr size_t Uncached = ClassCount;
// In front of every block: its class. 16 bytes keep the heap's alignment for what follows.
constexpr size_t HeaderBytes = 16;

struct FreeBlock {
  FreeBlock* next;
};

// Per thread, so no lock: Bullet runs on the thread that made its world. A block freed on another
// thread joins that thread's lists, which is just as good.
struct Cache {
  FreeBlock* head[ClassCount] = {};
  int count[ClassCount] = {};
};
thread_local Cache t_cache;

void* Allocate(size_t size) {
  const size_t cls = size <= MaxCachedBytes ? (size == 0 ? 0 : (size - 1) / Granule) : Uncached;
  unsigned char* raw = nullptr;
  if (cls != Uncached && t_cache.head[cls] != nullptr) {
    FreeBlock* block = t_cache.head[cls];
    t_cache.head[cls] = block->next;
    --t_cache.count[cls];
    raw = reinterpret_cast<unsigned char*>(block);
  } else {
    const size_t bytes = cls != Uncached ? (cls + 1) * Granule : size;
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
  if (cls != Uncached && t_cache.count[cls] < MaxFreePerClass) {
    auto* block = reinterpret_cast<FreeBlock*>(raw);
    block->next = t_cache.head[cls];
    t_cache.head[cls] = block;
    ++t_cache.count[cls];
    return;
  }
  std::free(raw);
}

// Before main: ahead of any Bullet allocation of the program.
const bool g_installed = (Install(), true);

}  // namespace

void Install() { btAlignedAllocSetCustom(&Allocate, &Release); }

void Keep(size_t bytes, int count) {
  if (bytes == 0 || bytes > MaxCachedBytes) return;
  const size_t cls = (bytes - 1) / Granule;
  const int want = count < MaxFreePerClass ? count : MaxFreePerClass;
  while (t_cache.count[cls] < want) {
    auto* raw = static_cast<unsigned char*>(std::malloc(HeaderBytes + (cls + 1) * Granule));
    if (raw == nullptr) return;
    if (onHeapAllocation) onHeapAllocation();
    *reinterpret_cast<size_t*>(raw) = cls;
    Release(raw + HeaderBytes);
  }
}

size_t CachedBlocks() {
  size_t n = 0;
  for (int c : t_cache.count) n += static_cast<size_t>(c);
  return n;
}

size_t CachedBytes() {
  size_t bytes = 0;
  for (size_t c = 0; c < ClassCount; ++c) bytes += static_cast<size_t>(t_cache.count[c]) * (c + 1) * Granule;
  return bytes;
}

}  // namespace Engine::BulletBlockCache
