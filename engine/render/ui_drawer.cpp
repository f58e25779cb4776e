/*
 * Owns the ImGui context and turns rectangles with a bottom-left origin into commands on ImGui's
 * background draw list. BeginFrame fetches that list and the drawable size, the draw calls append
 * to it with y flipped by Top, and EndFrame renders it and clears the pointer. Outside a frame the
 * pointer is null and the draw calls return at once. Later calls cover earlier ones, which is how
 * a button is layered from its lip, face, highlight and label.
 */
#include "engine/render/ui_drawer.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <filesystem>
#include <numbers>

#include <SDL.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include "engine/core/log.h"
#include "engine/render/gl.h"
#include "engine/render/ui_icon_painter.h"
#include "engine/render/window.h"

namespace Engine {

namespace {

constexpr float ReferenceWidth = 720.0f;

const char* const RegularFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
    "/usr/share/fonts/TTF/DejaVuSans.ttf",
};
const char* const BoldFontFiles[] = {
    "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf",
    "/usr/share/fonts/TTF/DejaVuSans-Bold.ttf",
};

// A path the caller chose is never swapped for a candidate: if it is not a regular file the result
// is empty, and LoadFont then takes the built-in font. Candidates are tried in order, and the
// error_code overload reports filesystem errors without throwing.
template <size_t N>
std::string FirstExisting(const std::string& chosen, const char* const (&candidates)[N]) {
  std::error_code ec;
  if (!chosen.empty()) return std::filesystem::is_regular_file(chosen, ec) ? chosen : std::string();
  for (const char* path : candidates) {
    if (std::filesystem::is_regular_file(path, ec)) return path;
  }
  return {};
}

// ImGui's font atlas owns the returned font, so the pointer is good until the context is
// destroyed.
ImFont* LoadFont(const std::string& path, float pixels) {
  ImFontConfig config;
  // Large glyphs gain nothing from horizontal oversampling but would quadruple the atlas.
  config.OversampleH = pixels >= 32.0f ? 1 : 2;
  config.OversampleV = 1;
  config.PixelSnapH = true;
  if (path.empty()) {
    config.SizePixels = pixels;
    return ImGui::GetIO().Fonts->AddFontDefault(&config);
  }
  return ImGui::GetIO().Fonts->AddFontFromFileTTF(path.c_str(), pixels, &config);
}

// Clamping comes first so that a channel outside 0..1 saturates instead of spilling into its
// neighbour's bits in the packed value: 0.8 becomes 204, 1.3 becomes 255.
ImU32 Colour(const glm::vec4& c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.x), channel(c.y), channel(c.z), channel(c.w));
}

glm::vec4 Shade(const glm::vec4& c, float factor) { return {c.x * factor, c.y * factor, c.z * factor, c.w}; }

// Luminance squeezed from 0..1 into 0.15..0.95, so a black button still turns visibly grey and a
// white one is dulled.
glm::vec4 Grey(const glm::vec4& c) {
  float l = 0.3f * c.x + 0.59f * c.y + 0.11f * c.z;
  return {l * 0.8f + 0.15f, l * 0.8f + 0.15f, l * 0.8f + 0.15f, c.w};
}

// The part of the box from `min` to `max` (ImGui's space) that a horizontal or vertical fill shows.
void LinearFillClip(ImVec2 min, ImVec2 max, const ImageFill& fill, float amount, ImVec2& clipMin, ImVec2& clipMax) {
  // Starts from the whole box, which is also what a Radial fill gets back. For x from 40 to 140
  // and amount 0.5, a horizontal fill keeps 40..90, or 90..140 with `fromEnd`.
  clipMin = min;
  clipMax = max;
  if (fill.method == DrawFillMethod::Horizontal) {
    const float w = (max.x - min.x) * amount;
    if (fill.fromEnd) clipMin.x = max.x - w; else clipMax.x = min.x + w;
  } else if (fill.method == DrawFillMethod::Vertical) {
    const float h = (max.y - min.y) * amount;  // ImGui's y runs down: "from the bottom" is from max.y
    if (fill.fromEnd) clipMax.y = min.y + h; else clipMin.y = max.y - h;
  }
}

}  // namespace

// The context has to exist before fonts and backends, and the listener comes last because it calls
// into the SDL backend. `window` is kept by reference and must outlive the drawer.
UiDrawer::UiDrawer(Window& window, Log& log, const UiDrawerDef& def) : _window(window) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // nothing written next to the game
  io.LogFilename = nullptr;
  ImGui::StyleColorsLight();
  ImGuiStyle& style = ImGui::GetStyle();
  style.WindowRounding = 16.0f;
  style.FrameRounding = 12.0f;

  // A 1440-pixel-wide drawable doubles the font sizes, while a 360-pixel one keeps them. This is
  // measured once, so a later resize does not change the loaded sizes.
  float scale = std::max(1.0f, static_cast<float>(window.DrawableSize().x) / ReferenceWidth);
  std::string regularPath = FirstExisting(def.fontPath, RegularFontFiles);
  std::string boldPath = FirstExisting(def.boldFontPath, BoldFontFiles);
  if (regularPath.empty() || boldPath.empty()) {
    log.Warning("UI: no TrueType font found (install fonts-dejavu-core); using the built-in font scaled up");
  }
  _regular = LoadFont(regularPath, std::round(def.fontPixels * scale));
  _bold = LoadFont(boldPath, std::round(def.boldFontPixels * scale));
  // One missing file makes this false, even though the other font may still come from its own
  // file.
  _trueType = !regularPath.empty() && !boldPath.empty();
  io.FontDefault = _regular;

  ImGui_ImplSDL2_InitForOpenGL(window.sdlWindow(), window.glContext());
#ifdef PLINKOROLL_GLES
  ImGui_ImplOpenGL3_Init("#version 300 es");
#else
  ImGui_ImplOpenGL3_Init("#version 330 core");
#endif
  window.SetRawEventListener([](const SDL_Event& e) { ImGui_ImplSDL2_ProcessEvent(&e); });
}

// Undoes the set-up in reverse: the listener goes first so no event reaches a closed backend, and
// the context goes last because both backends use it.
UiDrawer::~UiDrawer() {
  _window.SetRawEventListener(nullptr);
  ImGui_ImplOpenGL3_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

void UiDrawer::BeginFrame() {
  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  // ImGui works in drawable pixels here, like the UI model and the pointer events; the SDL backend
  // set it up in window units.
  ImGuiIO& io = ImGui::GetIO();
  // These overrides must follow the SDL backend's NewFrame, which writes the same fields, and
  // precede ImGui::NewFrame, which reads them.
  float scale = _window.PixelScale();
  _frameSize = _window.DrawableSize();
  io.DisplaySize = ImVec2(static_cast<float>(_frameSize.x), static_cast<float>(_frameSize.y));
  io.DisplayFramebufferScale = ImVec2(1.0f, 1.0f);
  // A position of -FLT_MAX means there is no mouse, so that marker is left unscaled.
  if (io.MousePos.x > -FLT_MAX) io.MousePos = ImVec2(io.MousePos.x * scale, io.MousePos.y * scale);
  ImGui::NewFrame();
  // This list lies beneath ImGui's own windows and is fetched anew each frame.
  _draw = ImGui::GetBackgroundDrawList();
  _inFrame = true;
}

void UiDrawer::EndFrame() {
  ImGui::Render();
  glViewport(0, 0, _frameSize.x, _frameSize.y);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  _draw = nullptr;
  _inFrame = false;
}

void UiDrawer::DrawFrame(const std::function<void(UiDrawer&)>& drawUi) {
  BeginFrame();
  // An empty function still produces a complete frame, so begin and end stay paired.
  if (drawUi) drawUi(*this);
  EndFrame();
}

// In a frame 320 pixels high, a rectangle with y 30 and height 60 has its top edge at 230.
float UiDrawer::Top(const PixelRect& r) const { return static_cast<float>(_frameSize.y) - (r.y + r.height); }

void UiDrawer::FillRect(const PixelRect& rect, const glm::vec4& color, float cornerRadius) {
  if (!_draw) return;
  float top = Top(rect);
  _draw->AddRectFilled(ImVec2(rect.x, top), ImVec2(rect.x + rect.width, top + rect.height), Colour(color),
                       std::min(cornerRadius, 0.5f * std::min(rect.width, rect.height)));
}

void UiDrawer::DrawButton(const PixelRect& rect, std::string_view label, const ButtonLook& look) {
  if (!_draw) return;
  glm::vec4 face = look.enabled ? look.color : Grey(look.color);
  float lip = std::min(look.lipPixels, rect.height * 0.25f);
  // The lip is the whole rectangle in a darker shade; the face sits on it, or down on it when pressed.
  FillRect(rect, Shade(face, 0.72f), look.cornerRadius);
  // In this space a smaller y is lower on screen. With y 40, height 90 and a lip of 8, the face
  // starts at 48; pressed, it sinks by 6 to 42 and leaves 2 pixels of lip below it.
  float sink = look.pressed ? lip * 0.75f : 0.0f;
  PixelRect top{rect.x, rect.y + lip - sink, rect.width, rect.height - lip};
  FillRect(top, face, look.cornerRadius);
  // A soft highlight across the upper half reads as a rounded, tappable face.
  PixelRect shine{top.x + top.width * 0.06f, top.y + top.height * 0.55f, top.width * 0.88f, top.height * 0.3f};
  FillRect(shine, {1.0f, 1.0f, 1.0f, 0.16f}, look.cornerRadius * 0.6f);
  if (!label.empty()) {
    // The label is laid out on the face, not on the whole rectangle, so it sinks together with it.
    DrawText(top, label,
             {.pixelHeight = look.textPixels,
              .color = look.enabled ? look.textColor : Shade(look.textColor, 0.85f),
              .align = TextAlign::Centre,
              .bold = true,
              .outlineColor = {0.0f, 0.0f, 0.0f, 0.25f}});
  }
}

void UiDrawer::DrawText(const PixelRect& rect, std::string_view text, const TextLook& look) {
  if (!_draw || text.empty()) return;
  ImFont* font = look.bold ? _bold : _regular;
  const char* begin = text.data();
  // A string_view need not end in a null character, so the end pointer is passed to every ImGui
  // call.
  const char* end = text.data() + text.size();
  // No width limit and no wrapping: text wider than the rectangle runs past its edges.
  ImVec2 size = font->CalcTextSizeA(look.pixelHeight, FLT_MAX, 0.0f, begin, end);
  float x = rect.x;
  if (look.align == TextAlign::Centre) x = rect.x + (rect.width - size.x) * 0.5f;
  if (look.align == TextAlign::Right) x = rect.x + rect.width - size.x;
  // Whole-pixel positions keep the glyphs sharp.
  ImVec2 at(std::floor(x), std::floor(Top(rect) + (rect.height - size.y) * 0.5f));
  if (look.outlineColor.w > 0.0f) {
    ImU32 outline = Colour(look.outlineColor);
    // The outline is the same text drawn eight times around the final one, shifted by `t`: 1 pixel
    // at height 20, 2 at height 44. Translucent copies overlap and so build up a denser edge.
    float t = std::max(1.0f, std::round(look.pixelHeight / 18.0f));
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        if (dx != 0 || dy != 0) _draw->AddText(font, look.pixelHeight, ImVec2(at.x + dx * t, at.y + dy * t), outline, begin, end);
      }
    }
  }
  _draw->AddText(font, look.pixelHeight, at, Colour(look.color), begin, end);
}

void UiDrawer::DrawIcon(const PixelRect& rect, UiIcon icon, const glm::vec4& tint, const ImageFill& fill,
                        float cornerRadius) {
  if (!_draw) return;
  const float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  // A radial fill of 1 hides nothing, so it goes on to the real drawing below.
  if (icon == UiIcon::None || (fill.method == DrawFillMethod::Radial && amount < 1.0f)) {
    DrawImage(rect, tint, fill, 0, cornerRadius);
    return;
  }
  if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float top = Top(rect);
  const ImVec2 min(rect.x, top), max(rect.x + rect.width, top + rect.height);
  ImVec2 clipMin, clipMax;
  LinearFillClip(min, max, fill, amount, clipMin, clipMax);
  _draw->PushClipRect(clipMin, clipMax, true);
  // The painter gets the full box rather than the clipped one, so a partial fill uncovers the
  // picture instead of squeezing it.
  PaintUiIcon(*_draw, _bold, icon, {min.x, min.y}, {max.x, max.y}, tint, cornerRadius);
  _draw->PopClipRect();
}

void UiDrawer::DrawImage(const PixelRect& rect, const glm::vec4& tint, const ImageFill& fill, unsigned glTexture,
                         float cornerRadius) {
  if (!_draw) return;
  float amount = std::clamp(fill.amount, 0.0f, 1.0f);
  if (amount <= 0.0f || rect.width <= 0.0f || rect.height <= 0.0f) return;
  const float top = Top(rect);
  const ImVec2 min(rect.x, top), max(rect.x + rect.width, top + rect.height);
  const ImU32 colour = Colour(tint);
  const float radius = std::min(cornerRadius, 0.5f * std::min(rect.width, rect.height));
  auto whole = [&] {
    if (glTexture != 0) {
      _draw->AddImageRounded(reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glTexture)), min, max, ImVec2(0, 0),
                             ImVec2(1, 1), colour, radius);
    } else {
      _draw->AddRectFilled(min, max, colour, radius);
    }
  };

  if (fill.method != DrawFillMethod::Radial) {
    // Clip the whole image to the filled part so rounded corners and UVs stay as they are.
    ImVec2 clipMin, clipMax;
    LinearFillClip(min, max, fill, amount, clipMin, clipMax);
    _draw->PushClipRect(clipMin, clipMax, true);
    whole();
    _draw->PopClipRect();
    return;
  }

  // Radial: a fan from the centre, from twelve o'clock, clipped to the rectangle.
  const ImVec2 centre((min.x + max.x) * 0.5f, (min.y + max.y) * 0.5f);
  // Half the diagonal plus a pixel, so the fan passes the corners and the clip rectangle trims it:
  // about 71.7 for a 100 by 100 box.
  const float reach = 0.5f * std::hypot(rect.width, rect.height) + 1.0f;
  const float sweep = 2.0f * std::numbers::pi_v<float> * amount;
  // At most 1/64 of a turn per triangle: a quarter fill takes 16, and tiny fills take at least 3.
  const int steps = std::max(3, static_cast<int>(std::ceil(64.0f * amount)));
  // Plain colours still sample the font texture, at its white pixel, so that only the vertex
  // colour shows.
  const ImVec2 white = ImGui::GetFontTexUvWhitePixel();
  auto uvAt = [&](ImVec2 p) {
    return glTexture != 0 ? ImVec2((p.x - min.x) / rect.width, (p.y - min.y) / rect.height) : white;
  };
  auto pointAt = [&](int i) {
    // For amount 0.25 the last angle is pi / 2, so the fan ends at three o'clock, or at nine with
    // `fromEnd`.
    float a = sweep * static_cast<float>(i) / static_cast<float>(steps);
    float dir = fill.fromEnd ? -1.0f : 1.0f;  // clockwise on screen is +x from the top, with y down
    return ImVec2(centre.x + dir * std::sin(a) * reach, centre.y - std::cos(a) * reach);
  };
  _draw->PushClipRect(min, max, true);
  _draw->PushTextureID(glTexture != 0 ? reinterpret_cast<ImTextureID>(static_cast<intptr_t>(glTexture))
                                      : ImGui::GetIO().Fonts->TexID);
  // Must match what the loop writes: each PrimVtx adds one vertex and one index. It follows the
  // clip and texture pushes because the indices count towards the draw command current at this
  // point.
  _draw->PrimReserve(steps * 3, steps * 3);
  for (int i = 0; i < steps; ++i) {
    ImVec2 a = pointAt(i), b = pointAt(i + 1);
    _draw->PrimVtx(centre, uvAt(centre), colour);
    _draw->PrimVtx(a, uvAt(a), colour);
    _draw->PrimVtx(b, uvAt(b), colour);
  }
  _draw->PopTextureID();
  _draw->PopClipRect();
}

}  // namespace Engine
