#pragma once
// Freed blocks kept for reuse by size class: class c holds blocks of (c + 1) x Granule bytes, at
// most MaxFreePerClass of them. The routines' frames and Bullet's small blocks each keep one, per
// thread (no lock: each is used on the thread that made its world).

#include <cstddef>

namespace Engine {

template <size_t Granule, size_t MaxBytes, int MaxFreePerClass>
class SizeClassCache {
 public:
  static constexpr size_t ClassCount = MaxBytes / Granule;
  static constexpr size_t ClassOf(size_t size) { return size == 0 ? 0 : (size - 1) / Granule; }
  static constexpr size_t BytesOf(size_t cls) { return (cls + 1) * Granule; }

  // A kept block of the class, or nullptr.
  void* Take(size_t cls) {
    FreeBlock* block = _head[cls];
    if (!block) return nullptr;
    _head[cls] = block->next;
    --_count[cls];
    return block;
  }
  // Keeps a block of the class (at least a pointer's size); false when the class holds its most
  // already, and the caller frees the block.
  bool Put(size_t cls, void* block) {
    if (_count[cls] >= MaxFreePerClass) return false;
    auto* free = static_cast<FreeBlock*>(block);
    free->next = _head[cls];
    _head[cls] = free;
    ++_count[cls];
    return true;
  }
  int Count(size_t cls) const { return _count[cls]; }

 private:
  struct FreeBlock {
    FreeBlock* next;
  };
  FreeBlock* _head[ClassCount] = {};
  int _count[ClassCount] = {};
};

}  // namespace Engine
