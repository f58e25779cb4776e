#pragma once
// A small service registry per type: an object registers itself (with a priority) while it is
// active, and others fetch it without a scene search. Entries stay sorted by priority, highest
// first; equal priorities keep their registration order, so Get returns the earliest registered.
// The lists live for the whole run; ResetStaticState() empties them.
//
// The bus holds plain references and never drops one on its own. An engine object registered here
// and destroyed without removing itself reads as nullptr from Get and GetAll (its entry stays and
// is counted), so nobody reaches a destroyed component through the bus.

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/object.h"
#include "framework/core/static_state.h"

namespace Zephlark::Orlimo {

template <class TInterface>
struct InterfaceBusEntry {
  int priority;
  TInterface* reference;

  InterfaceBusEntry(TInterface* reference, int priority) : priority(priority), reference(reference) {
    if constexpr (std::is_polymorphic_v<TInterface>) {
      if (const auto* object = dynamic_cast<const Engine::Object*>(reference)) {
        _object = object;
        _objectId = object->Id();
      }
    }
  }

  // The reference, or nullptr when it is an engine object that has been destroyed.
  TInterface* LiveReference() const {
    if (_objectId.IsNull() || Engine::ResolveObject(_objectId) == _object) return reference;
    return nullptr;
  }

 private:
  const Engine::Object* _object = nullptr;
  Engine::ObjectId _objectId;
};

template <class TInterface>
class InterfaceBus {
 public:
  static constexpr int DEFAULT_PRIORITY = 0;

  // Adds an entry and re-sorts by priority (stable). A reference registered twice has two entries.
  static void Register(TInterface* reference, int priority = DEFAULT_PRIORITY) {
    auto& entries = Entries();
    entries.emplace_back(reference, priority);
    std::stable_sort(entries.begin(), entries.end(),
                     [](const InterfaceBusEntry<TInterface>& a, const InterfaceBusEntry<TInterface>& b) {
                       return a.priority > b.priority;
                     });
  }

  // Removes the first entry that holds this very object; nothing when none does.
  static void Remove(const TInterface* reference) {
    auto& entries = Entries();
    auto it = std::find_if(entries.begin(), entries.end(),
                           [&](const InterfaceBusEntry<TInterface>& e) { return e.reference == reference; });
    if (it != entries.end()) entries.erase(it);
  }

  // The reference of the highest-priority entry, or nullptr when there is none.
  static TInterface* Get() {
    const auto& entries = Entries();
    return entries.empty() ? nullptr : entries.front().LiveReference();
  }

  // A new list of every reference, in entry order.
  static std::vector<TInterface*> GetAll() {
    std::vector<TInterface*> out;
    out.reserve(Entries().size());
    for (const auto& e : Entries()) out.push_back(e.LiveReference());
    return out;
  }

  static int GetEntryCount() { return static_cast<int>(Entries().size()); }

 private:
  static std::vector<InterfaceBusEntry<TInterface>>& Entries() {
    static std::vector<InterfaceBusEntry<TInterface>> entries =
        (RegisterStaticReset([] { Entries().clear(); }), std::vector<InterfaceBusEntry<TInterface>>{});
    return entries;
  }
};

}  // namespace Zephlark::Orlimo
