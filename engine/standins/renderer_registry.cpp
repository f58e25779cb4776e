/*
 * Keeps the drawing lists of renderers and text labels, with each item storing its own index. Both
 * kinds share the two templates, and room for renderers is reserved as they are made.
 */
#include "engine/standins/renderer_registry.h"

#include <algorithm>

#include "engine/standins/renderer.h"
#include "engine/standins/text_label_3d.h"

namespace Engine {

// Each entry remembers its slot, so removal is O(1): the last entry moves into the gap.
template <class T>
void RendererRegistry::AddTo(std::vector<T*>& list, T& item) {
  if (item._registrySlot >= 0) return;
  item._registrySlot = static_cast<int32_t>(list.size());
  list.push_back(&item);
}

template <class T>
void RendererRegistry::RemoveFrom(std::vector<T*>& list, T& item) {
  int32_t slot = item._registrySlot;
  if (slot < 0) return;
  // Removing slot 1 of 4 moves the entry from slot 3 to slot 1. If the item is itself last, it is
  // rewritten in place, so its slot must be cleared afterwards.
  T* last = list.back();
  list[slot] = last;
  last->_registrySlot = slot;
  list.pop_back();
  item._registrySlot = -1;
}

void RendererRegistry::Add(Renderer& r) { AddTo(_renderers, r); }
void RendererRegistry::NoteMade() {
  // Doubling keeps reallocations rare: the fifth renderer takes a capacity of 4 to at least 8.
  if (++_made > _renderers.capacity()) _renderers.reserve(std::max(2 * _renderers.capacity(), _made));
}
void RendererRegistry::Remove(Renderer& r) { RemoveFrom(_renderers, r); }
void RendererRegistry::Add(TextLabel3D& l) { AddTo(_labels, l); }
void RendererRegistry::Remove(TextLabel3D& l) { RemoveFrom(_labels, l); }

}  // namespace Engine
