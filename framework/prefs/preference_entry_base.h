#pragma once
// A typed handle on one key of the preference store: the key, a default, a has-value test, read,
// write and a callback after every write. The entry keeps no copy of the value; every read and
// write goes to the store of the current world, so two entries on the same key always agree, and
// making an entry touches nothing (components make them freely, even one per access).

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/prefs/preference_store.h"

namespace Zephlark::Orlimo {

// Reads the store: the value under `key`, or `defaultValue` when the key is absent.
template <class T>
using PreferenceGetter = std::function<T(std::string_view key, const T& defaultValue)>;
// Writes `value` under `key`.
template <class T>
using PreferenceSetter = std::function<void(std::string_view key, const T& value)>;

// The preference store of the current world. Throws InvalidOperationError when no world is current
// (an entry used outside a run is a programmer error).
Engine::PreferenceStore& CurrentPreferenceStore();

template <class TValue>
class PreferenceEntryBase {
 public:
  // The callbacks called after every write with (old value, new value), in the order they were
  // added. A callback may add or remove callbacks while it runs: one added waits for the next
  // write, one removed is not called again.
  class OnValueSetDelegate {
   public:
    using Callback = std::function<void(const TValue& oldValue, const TValue& newValue)>;
    using Token = uint64_t;

    // Adds a callback; the token removes it again.
    Token Add(Callback callback) {
      _callbacks.emplace_back(_nextToken, std::move(callback));
      return _nextToken++;
    }
    // False when the token names no callback (already removed).
    bool Remove(Token token) {
      auto it = Find(token);
      if (it == _callbacks.end()) return false;
      _callbacks.erase(it);
      return true;
    }
    bool HasAny() const { return !_callbacks.empty(); }
    void Clear() { _callbacks.clear(); }
    size_t Count() const { return _callbacks.size(); }

    void operator()(const TValue& oldValue, const TValue& newValue) {
      // Tokens grow with each Add and the list stays in token order, so walking by token over the
      // live list skips the removed ones and leaves out the ones added during this call.
      const Token end = _nextToken;
      Token next = 0;
      while (true) {
        auto it = std::lower_bound(_callbacks.begin(), _callbacks.end(), next,
                                   [](const auto& entry, Token token) { return entry.first < token; });
        if (it == _callbacks.end() || it->first >= end) return;
        next = it->first + 1;
        Callback call = it->second;  // the callback may remove itself while it runs
        call(oldValue, newValue);
      }
    }

   private:
    auto Find(Token token) {
      return std::find_if(_callbacks.begin(), _callbacks.end(), [token](const auto& e) { return e.first == token; });
    }
    std::vector<std::pair<Token, Callback>> _callbacks;
    Token _nextToken = 1;
  };

  PreferenceEntryBase(PreferenceGetter<TValue> getter, PreferenceSetter<TValue> setter, std::string_view key,
                      TValue defaultValue)
      : _getter(std::move(getter)), _setter(std::move(setter)), _key(key), _defaultValue(std::move(defaultValue)) {}

  // The store key given at construction.
  const std::string& Key() const { return _key; }
  // Whether the store holds any value under Key, whatever its type.
  bool HasValue() const { return CurrentPreferenceStore().HasKey(_key); }
  // The stored value, or the default while the key is absent. Reading never creates the key.
  TValue Value() const { return _getter(_key, _defaultValue); }
  // Reads the old value (the default when absent), writes the new one, then calls OnValueSet with
  // both, also when they are equal. No flush is asked for: the store decides when it is durable.
  void SetValue(const TValue& value) {
    TValue oldValue = Value();
    _setter(_key, value);
    if (OnValueSet.HasAny()) OnValueSet(oldValue, value);
  }
  // Removes the key: HasValue turns false and Value reads the default. An absent key stays absent.
  void Delete() { CurrentPreferenceStore().DeleteKey(_key); }

  // Called after every write; nothing is subscribed by default.
  OnValueSetDelegate OnValueSet;

 private:
  PreferenceGetter<TValue> _getter;
  PreferenceSetter<TValue> _setter;
  std::string _key;
  TValue _defaultValue;
};

}  // namespace Zephlark::Orlimo
