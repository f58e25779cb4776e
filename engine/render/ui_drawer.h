#pragma once
// Dear ImGui set up over the window (SDL2 and OpenGL 3 backends) and the few shapes the engine's
// retained UI model is drawn with: rounded buttons, texts and filled images at rectangles in
// pixels. Rectangles use the pointer events' space: pixels, origin at the BOTTOM-LEFT corner,
// so a press at a point hits the rectangle drawn there.
//
// A frame: BeginFrame(), GlRenderer::Draw (its labels go under the UI), the UI's draw calls,
// EndFrame() (renders ImGui into the framebuffer), then Window::Present().

#include <functional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "engine/render/ui_icon.h"

struct ImFont;
struct ImDrawList;

namespace Engine {

class Log;
class Window;

struct UiDrawerDef {
  // Font sizes for a 720-pixel-wide portrait screen; wider drawables scale them up.
  float fontPixels = 40.0f;
  float boldFontPixels = 72.0f;  // big numbers (money, level) and the 3D labels
  // TrueType files; empty looks for DejaVu Sans (Debian's fonts-dejavu-core) and falls back to
  // ImGui's built-in font scaled up.
  std::string fontPath;
  std::string boldFontPath;
};

// x, y: the bottom-left corner in pixels.
struct PixelRect {
  float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;
  glm::vec2 Centre() const { return {x + width * 0.5f, y + height * 0.5f}; }
  bool Contains(glm::vec2 p) const { return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height; }
};

enum class TextAlign { Left, Centre, Right };

struct TextLook {
  float pixelHeight = 40.0f;
  glm::vec4 color{1.0f};
  TextAlign align = TextAlign::Centre;  // horizontally; text is always centred vertically
  bool bold = false;
  glm::vec4 outlineColor{0.0f};  // alpha 0: no outline
};

struct ButtonLook {
  glm::vec4 color{0.18f, 0.78f, 0.33f, 1.0f};
  glm::vec4 textColor{1.0f};
  float cornerRadius = 28.0f;
  float textPixels = 44.0f;
  float lipPixels = 8.0f;  // the darker edge under the face that makes it look pressable
  bool pressed = false;    // face drawn down on its lip
  bool enabled = true;     // greyed out when false
};

// How much of an image shows: from the left, from the bottom, or clockwise from twelve o'clock.
enum class DrawFillMethod { Horizontal, Vertical, Radial };
struct ImageFill {
  DrawFillMethod method = DrawFillMethod::Horizontal;
  float amount = 1.0f;     // 0..1
  bool fromEnd = false;    // fill from the right / the top / anticlockwise
};

class UiDrawer {
 public:
  // Creates ImGui's context over the window (one drawer at a time) and loads the fonts.
  UiDrawer(Window& window, Log& log, const UiDrawerDef& def = {});
  ~UiDrawer();
  UiDrawer(const UiDrawer&) = delete;
  UiDrawer& operator=(const UiDrawer&) = delete;

  void BeginFrame();
  // Renders what the frame drew into the current framebuffer.
  void EndFrame();
  // BeginFrame, `drawUi(*this)`, EndFrame.
  void DrawFrame(const std::function<void(UiDrawer&)>& drawUi);
  bool InFrame() const { return _inFrame; }

  // ---- drawing, between BeginFrame and EndFrame ----
  void FillRect(const PixelRect& rect, const glm::vec4& color, float cornerRadius = 0.0f);
  void DrawButton(const PixelRect& rect, std::string_view label, const ButtonLook& look = {});
  void DrawText(const PixelRect& rect, std::string_view text, const TextLook& look = {});
  // An image, or a plain colour when `glTexture` is 0, shown up to `fill`. Radial fills are
  // clipped to the rectangle and ignore `cornerRadius`.
  void DrawImage(const PixelRect& rect, const glm::vec4& tint, const ImageFill& fill = {}, unsigned glTexture = 0,
                 float cornerRadius = 0.0f);

  // A named sprite's drawing (ui_icon_painter.h) tinted by `tint`, cut to a horizontal or vertical
  // `fill`. A radial fill cannot cut a drawing: that image shows as a plain colour, as does UiIcon::None.
  void DrawIcon(const PixelRect& rect, UiIcon icon, const glm::vec4& tint, const ImageFill& fill = {},
                float cornerRadius = 0.0f);

  ImFont* RegularFont() const { return _regular; }
  ImFont* BoldFont() const { return _bold; }
  bool HasTrueTypeFont() const { return _trueType; }
  // The size the frame is drawn at, in pixels (the window's drawable).
  glm::ivec2 FrameSize() const { return _frameSize; }

 private:
  float Top(const PixelRect& r) const;  // the rectangle's top edge in ImGui's top-left space

  Window& _window;
  ImFont* _regular = nullptr;
  ImFont* _bold = nullptr;
  bool _trueType = false;
  bool _inFrame = false;
  glm::ivec2 _frameSize{0};
  ImDrawList* _draw = nullptr;
};

}  // namespace Engine
