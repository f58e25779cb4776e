#pragma once
// What there is to draw: the enabled renderers and 3D text labels on active objects, kept as they
// are enabled and disabled so drawing never walks the whole scene. The pointers are valid within
// one call (a renderer leaves the list in its disabled moment, which runs before it is destroyed).

#include <vector>

#include "engine/core/world.h"

namespace Engine {

class Renderer;
class TextLabel3D;

class RendererRegistry final : public WorldService {
 public:
  explicit RendererRegistry(World&) {}

  // In no particular order (removal moves the last entry into the gap).
  const std::vector<Renderer*>& renderers() const { return _renderers; }
  const std::vector<TextLabel3D*>& labels() const { return _labels; }

 private:
  friend class Renderer;
  friend class TextLabel3D;
  void Add(Renderer& r);
  void Remove(Renderer& r);
  // Renderers made and not yet destroyed: the list keeps room for all of them, taken as they are
  // made (a build), so one switched on while a level plays adds nothing.
  void NoteMade();
  void NoteGone() { if (_made > 0) --_made; }
  void Add(TextLabel3D& l);
  void Remove(TextLabel3D& l);
  template <class T>
  static void AddTo(std::vector<T*>& list, T& item);
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T& item);

  std::vector<Renderer*> _renderers;
  size_t _made = 0;
  std::vector<TextLabel3D*> _labels;
};

}  // namespace Engine
