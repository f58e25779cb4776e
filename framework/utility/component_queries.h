#pragma once
// Descendants and components picked by tag or layer. Descendants are listed depth first: each
// child, then its own descendants, before the next child; inactive objects count too. The
// component lists are filtered in place, so their order is not kept. Same namespace as
// extensions.h.

#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "framework/utility/list_utility.h"

namespace Zephlark::Orlimo::Extensions {

// Every descendant of `parent` (not the parent itself) with that tag / on that layer.
std::vector<Engine::GameObject*> GetChildsWithTag(const Engine::Transform& parent, std::string_view tag);
std::vector<Engine::GameObject*> GetChildsWithLayer(const Engine::Transform& parent, int layer);

namespace Detail {
template <class T, class Keep>
std::vector<T*> ComponentsInChildrenWhere(const Engine::Component& component, bool includeInactive, Keep&& keep) {
  std::vector<T*> found = component.gameObject().GetComponentsInChildren<T>(includeInactive);
  // From the back, so the item RemoveAtFast moves into a hole has already been tested.
  for (int i = static_cast<int>(found.size()) - 1; i >= 0; --i) {
    if (!keep(found[static_cast<size_t>(i)]->gameObject())) ListUtility::RemoveAtFast(found, i);
  }
  return found;
}
}  // namespace Detail

// The components of T on the component's object and its descendants whose object has the tag /
// is on the layer. Inactive objects are searched only with includeInactive.
template <class T>
std::vector<T*> GetComponentsInChildrenWithTag(const Engine::Component& component, std::string_view tag,
                                               bool includeInactive = false) {
  return Detail::ComponentsInChildrenWhere<T>(component, includeInactive,
                                              [tag](const Engine::GameObject& go) { return go.CompareTag(tag); });
}
template <class T>
std::vector<T*> GetComponentsInChildrenWithLayer(const Engine::Component& component, int layer,
                                                 bool includeInactive = false) {
  return Detail::ComponentsInChildrenWhere<T>(component, includeInactive,
                                              [layer](const Engine::GameObject& go) { return go.layer() == layer; });
}

}  // namespace Zephlark::Orlimo::Extensions
