#pragma once
// An allocator for node-based containers (std::unordered_map, std::map, std::list) whose nodes
// come back to a free list instead of the heap, so a container that keeps about the same number of
// entries stops allocating once it has seen its largest size. Arrays (a hash map's buckets) and
// any other size go to the heap as usual. The pool belongs to the container's owner and must
// outlive the container; one pool serves one node size.

#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace Engine {

class NodePool {
 public:
  // `firstChunk` blocks come with the first one taken: a pool that knows its usual size makes
  // them all at once (and grows from there by doubling).
  explicit NodePool(size_t firstChunk = 16) : _firstChunk(firstChunk < 1 ? 1 : firstChunk) {}
  NodePool(const NodePool&) = delete;
  NodePool& operator=(const NodePool&) = delete;

  // A block of `bytes`, or nullptr when this pool serves another size (the caller uses the heap).
  void* Take(size_t bytes) {
    if (_blockSize == 0) _blockSize = bytes;
    if (bytes != _blockSize) return nullptr;
    if (_free.empty()) Grow();
    void* p = _free.back();
    _free.pop_back();
    return p;
  }
  // False when the block is not of this pool's size (it came from the heap).
  bool Give(void* p, size_t bytes) {
    if (bytes != _blockSize) return false;
    _free.push_back(p);  // never grows: capacity covers every block made
    return true;
  }
  size_t BlockCount() const { return _made; }

 private:
  void Grow() {
    // Chunks double, so a pool that reaches n blocks made log(n) allocations in all.
    const size_t count = _made < _firstChunk ? _firstChunk : _made;
    const size_t stride = (_blockSize + alignof(std::max_align_t) - 1) / alignof(std::max_align_t) * alignof(std::max_align_t);
    if (_chunks.empty()) _chunks.reserve(32);  // doubling chunks: 32 cover any pool
    _chunks.push_back(std::make_unique<std::max_align_t[]>(stride * count / sizeof(std::max_align_t)));
    _made += count;
    _free.reserve(_made);
    auto* base = reinterpret_cast<std::byte*>(_chunks.back().get());
    for (size_t i = count; i-- > 0;) _free.push_back(base + i * stride);
  }

  size_t _firstChunk;
  size_t _blockSize = 0;
  size_t _made = 0;
  std::vector<void*> _free;
  std::vector<std::unique_ptr<std::max_align_t[]>> _chunks;
};

template <class T>
class NodePoolAllocator {
 public:
  using value_type = T;
  explicit NodePoolAllocator(NodePool& pool) noexcept : _pool(&pool) {}
  template <class U>
  NodePoolAllocator(const NodePoolAllocator<U>& other) noexcept : _pool(other._pool) {}

  T* allocate(size_t n) {
    if (n == 1 && alignof(T) <= alignof(std::max_align_t)) {
      if (void* p = _pool->Take(sizeof(T))) return static_cast<T*>(p);
    }
    return static_cast<T*>(::operator new(n * sizeof(T)));
  }
  void deallocate(T* p, size_t n) noexcept {
    if (n == 1 && alignof(T) <= alignof(std::max_align_t) && _pool->Give(p, sizeof(T))) return;
    ::operator delete(p);
  }
  template <class U>
  bool operator==(const NodePoolAllocator<U>& other) const noexcept { return _pool == other._pool; }

 private:
  template <class U>
  friend class NodePoolAllocator;
  NodePool* _pool;
};

}  // namespace Engine
