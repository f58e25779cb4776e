#pragma once
// The components of one game object, in the order they were added. Most objects carry a
// transform and up to three components: those live inside the object, so building one (a grid
// cube, a part of a ball) costs no allocation for the list; a longer list moves to the heap.
// Does not own the components.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace Engine {

class Component;

class ComponentList {
 public:
  static constexpr uint32_t InlineCapacity = 4;

  ComponentList() = default;
  ComponentList(const ComponentList&) = delete;
  ComponentList& operator=(const ComponentList&) = delete;

  Component* const* begin() const { return data(); }
  Component* const* end() const { return data() + _size; }
  Component** begin() { return data(); }
  Component** end() { return data() + _size; }
  size_t size() const { return _size; }
  bool empty() const { return _size == 0; }
  Component* operator[](size_t i) const { return data()[i]; }

  void push_back(Component* component) {
    if (_size == capacity()) Grow();
    data()[_size++] = component;
  }
  // Removes the entry at `at`, keeping the order of the others.
  void erase(Component** at) {
    std::move(at + 1, end(), at);
    --_size;
  }

 private:
  Component** data() { return _heap ? _heap.get() : _inline; }
  Component* const* data() const { return _heap ? _heap.get() : _inline; }
  uint32_t capacity() const { return _heap ? _heapCapacity : InlineCapacity; }
  void Grow() {
    const uint32_t grown = capacity() * 2;
    auto heap = std::make_unique<Component*[]>(grown);
    std::copy(begin(), end(), heap.get());
    _heap = std::move(heap);
    _heapCapacity = grown;
  }

  Component* _inline[InlineCapacity] = {};
  std::unique_ptr<Component*[]> _heap;
  uint32_t _size = 0;
  uint32_t _heapCapacity = 0;
};

}  // namespace Engine
