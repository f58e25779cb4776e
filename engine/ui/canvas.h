#pragma once
// A canvas: the root of one layer of UI drawn over the 3D scene (a menu, the HUD). Its elements
// are laid out in canvas units; the canvas scales them to the screen. A canvas under another
// canvas is laid out as an ordinary element of its parent and draws with its parent unless it
// overrides the sorting. A disabled canvas hides everything under it and takes no pointer.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace Engine {

// Screen-space overlay: drawn over everything, in screen space. The only mode the game uses.
enum class CanvasRenderMode { ScreenSpaceOverlay };

enum class CanvasScaleMode {
  ConstantPixelSize,    // one canvas unit is `scaleFactor` pixels
  ScaleWithScreenSize,  // canvas units follow `referenceResolution`, scaled to the screen
};

class Canvas final : public Behaviour {
 public:
  Canvas() { SetFrameMoments(FrameMoment::None); }

  // Canvases with a higher order draw over lower ones and get the pointer first.
  int sortOrder = 0;
  // For a canvas under another canvas: sort by its own sortOrder instead of its parent's.
  bool overrideSorting = false;
  CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
  CanvasScaleMode scaleMode = CanvasScaleMode::ScaleWithScreenSize;
  // Pixels per canvas unit with ConstantPixelSize (values of 0 or less count as 1).
  float scaleFactor = 1.0f;
  // The screen size the layout was authored for, with ScaleWithScreenSize.
  glm::vec2 referenceResolution{720.0f, 1280.0f};
  // 0 scales with the screen's width, 1 with its height, between them a blend in log space.
  float matchWidthOrHeight = 0.5f;

  // The outermost canvas above this one (itself when it has none).
  Canvas* rootCanvas() const;
  bool isRootCanvas() const { return rootCanvas() == this; }
  // Pixels per canvas unit on the current screen (a nested canvas uses its root's).
  float ScreenScale() const;
  // The screen's size in canvas units.
  glm::vec2 SizeInUnits() const;
  glm::vec2 ScreenToCanvas(glm::vec2 pixels) const { return pixels / ScreenScale(); }
  glm::vec2 CanvasToScreen(glm::vec2 units) const { return units * ScreenScale(); }
};

}  // namespace Engine
