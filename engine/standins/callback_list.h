#pragma once
// An ordered list of callbacks with ids. Calling it walks the live list by index: callbacks added
// during a call wait for the next one, removed ones are skipped, so a callback may add or remove
// callbacks (itself included) safely.

#include <functional>
#include <utility>
#include <vector>

namespace Engine {

template <class... Args>
class CallbackList {
 public:
  using Callback = std::function<void(Args...)>;

  // Returns the id that Remove takes.
  int Add(Callback callback) {
    int id = ++_lastId;
    _entries.push_back({id, std::move(callback)});
    return id;
  }
  // Room for `count` more callbacks without growing the list.
  void Reserve(size_t count) { _entries.reserve(_entries.size() + count); }
  // Returns false when no callback has that id.
  bool Remove(int id) {
    for (auto& e : _entries) {
      if (e.id == id && e.callback) {
        e.callback = nullptr;
        ++_holes;
        Compact();
        return true;
      }
    }
    return false;
  }
  void Clear() {
    for (auto& e : _entries) e.callback = nullptr;
    _holes = _entries.size();
    Compact();
  }
  size_t size() const { return _entries.size() - _holes; }
  bool empty() const { return size() == 0; }

  // Calls, in the order they were added, the callbacks present when the call began.
  void Invoke(Args... args) {
    ++_depth;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
      // Copy: the callback may remove itself, which must not destroy the function while it runs.
      if (!_entries[i].callback) continue;
      Callback callback = _entries[i].callback;
      callback(args...);
    }
    --_depth;
    Compact();
  }

 private:
  struct Entry {
    int id;
    Callback callback;
  };
  void Compact() {
    if (_depth > 0 || _holes == 0) return;
    std::erase_if(_entries, [](const Entry& e) { return !e.callback; });
    _holes = 0;
  }

  std::vector<Entry> _entries;
  size_t _holes = 0;
  int _depth = 0;
  int _lastId = 0;
};

}  // namespace Engine
