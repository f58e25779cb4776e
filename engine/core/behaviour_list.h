#pragma once
// A per-frame call list. Iterated by index over the live list: entries added during a pass wait
// for the next pass, removed entries are nulled and skipped, and the holes are closed after the
// pass. Each behaviour remembers its slot, so removal is O(1) and nothing allocates per frame.

#include <cstdint>
#include <vector>

#include "engine/core/component.h"

namespace Engine {

class BehaviourList {
 public:
  explicit BehaviourList(int which) : _which(which) {}

  void Add(Behaviour* b) {
    if (b->_listSlot[_which] >= 0) return;
    b->_listSlot[_which] = static_cast<int32_t>(_items.size());
    _items.push_back(b);
  }
  void Reserve(size_t count) { _items.reserve(count); }
  void Remove(Behaviour* b) {
    int32_t slot = b->_listSlot[_which];
    if (slot < 0) return;
    _items[slot] = nullptr;
    b->_listSlot[_which] = -1;
    ++_holes;
  }
  // Calls fn(b) for every behaviour present when the pass began.
  template <class Fn>
  void ForEach(Fn&& fn) {
    ++_passes;
    const size_t n = _items.size();
    for (size_t i = 0; i < n; ++i) {
      if (Behaviour* b = _items[i]) fn(b);
    }
    if (--_passes == 0 && _holes > 0) Compact();
  }
  size_t size() const { return _items.size() - _holes; }

 private:
  void Compact() {
    size_t out = 0;
    for (size_t i = 0; i < _items.size(); ++i) {
      if (Behaviour* b = _items[i]) {
        b->_listSlot[_which] = static_cast<int32_t>(out);
        _items[out++] = b;
      }
    }
    _items.resize(out);
    _holes = 0;
  }

  std::vector<Behaviour*> _items;
  size_t _holes = 0;
  int _passes = 0;
  int _which;
};

}  // namespace Engine
