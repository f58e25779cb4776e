/*
 * Collects the game objects below a transform that pass a test. The two public functions differ in
 * the test they build and share one recursive walk.
 */
#include "framework/utility/component_queries.h"

#include "engine/core/transform.h"

namespace Zephlark::Orlimo::Extensions {

namespace {

// `keep` and `out` go by reference through the whole recursion, so a single list grows in visiting
// order.
template <class Keep>
void CollectDescendants(const Engine::Transform& parent, Keep& keep, std::vector<Engine::GameObject*>& out) {
  for (Engine::Transform* child : parent.children()) {
    if (keep(child->gameObject())) out.push_back(&child->gameObject());
    // Runs even when the child was rejected, so matches below it are still found.
    CollectDescendants(*child, keep, out);
  }
}

}  // namespace

std::vector<Engine::GameObject*> GetChildsWithTag(const Engine::Transform& parent, std::string_view tag) {
  std::vector<Engine::GameObject*> out;
  auto keep = [tag](const Engine::GameObject& go) { return go.CompareTag(tag); };
  CollectDescendants(parent, keep, out);
  return out;
}

std::vector<Engine::GameObject*> GetChildsWithLayer(const Engine::Transform& parent, int layer) {
  std::vector<Engine::GameObject*> out;
  auto keep = [layer](const Engine::GameObject& go) { return go.layer() == layer; };
  CollectDescendants(parent, keep, out);
  return out;
}

}  // namespace Zephlark::Orlimo::Extensions
