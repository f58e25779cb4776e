#include "engine/render/ui_icon_painter.h"

#include <algorithm>
#include <array>
#include <cfloat>
#include <cmath>
#include <numbers>

#include <glm/vec3.hpp>
#include <imgui.h>

namespace Engine {

namespace {

using Rgb = glm::vec3;

// The icon's own colours (what a sprite's pixels would be), before the tint.
constexpr Rgb White{1.0f, 1.0f, 1.0f};
constexpr Rgb BallRed{0.95f, 0.27f, 0.24f};
constexpr Rgb BallShade{0.70f, 0.13f, 0.16f};
constexpr Rgb BurstOrange{1.0f, 0.66f, 0.12f};
constexpr Rgb BurstYellow{1.0f, 0.90f, 0.42f};
constexpr Rgb BoltYellow{1.0f, 0.83f, 0.16f};
constexpr Rgb BoltShade{0.93f, 0.45f, 0.08f};
constexpr Rgb BoltLight{1.0f, 0.96f, 0.70f};
constexpr Rgb TrackSlate{0.36f, 0.42f, 0.56f};
constexpr Rgb ArrowBlue{0.18f, 0.62f, 1.0f};
constexpr Rgb ArrowShade{0.09f, 0.36f, 0.78f};
constexpr Rgb FlameRed{1.0f, 0.36f, 0.12f};
constexpr Rgb FlameOrange{1.0f, 0.70f, 0.16f};
constexpr Rgb FlameCore{1.0f, 0.96f, 0.72f};
// The coin and the hand take their colour from the tint (the builders tint coins gold and the hand
// skin-coloured); these scale it into their darker parts.
constexpr Rgb CoinEdge{0.80f, 0.52f, 0.28f};
constexpr Rgb CoinSign{0.74f, 0.44f, 0.16f};
constexpr Rgb HandOutline{0.42f, 0.28f, 0.24f};
constexpr Rgb HandCrease{0.78f, 0.60f, 0.52f};
constexpr Rgb Cuff{0.26f, 0.56f, 1.0f};
constexpr float BadgeLipShade = 0.7f;

ImU32 Colour(const glm::vec4& c) {
  auto channel = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return IM_COL32(channel(c.x), channel(c.y), channel(c.z), channel(c.w));
}

// A unit box (0..1 each way, y down) laid over pixels, with the tint the colours get.
struct Pen {
  ImDrawList& draw;
  ImFont* font;
  ImVec2 origin;
  float sx, sy;
  glm::vec4 tint;

  ImVec2 P(float x, float y) const { return {origin.x + x * sx, origin.y + y * sy}; }
  float L(float length) const { return length * std::min(sx, sy); }
  ImU32 C(Rgb sprite, float alpha = 1.0f) const {
    return Colour({sprite.x * tint.x, sprite.y * tint.y, sprite.z * tint.z, alpha * tint.w});
  }
  // Towards white by `amount`: highlights stay light whatever the tint.
  ImU32 Light(Rgb sprite, float amount, float alpha = 1.0f) const {
    const Rgb c = sprite * Rgb(tint);
    return Colour(glm::vec4(c + (Rgb(1.0f) - c) * amount, alpha * tint.w));
  }

  void Circle(float x, float y, float r, ImU32 colour) const { draw.AddCircleFilled(P(x, y), L(r), colour); }
  void Rect(float x0, float y0, float x1, float y1, float rounding, ImU32 colour) const {
    draw.AddRectFilled(P(x0, y0), P(x1, y1), colour, L(rounding));
  }
  void Triangle(ImVec2 a, ImVec2 b, ImVec2 c, ImU32 colour) const {
    draw.AddTriangleFilled(P(a.x, a.y), P(b.x, b.y), P(c.x, c.y), colour);
  }
  // A convex polygon of unit-box points, clockwise on screen, moved by (dx, dy).
  template <size_t N>
  void Poly(const std::array<ImVec2, N>& points, ImU32 colour, float dx = 0.0f, float dy = 0.0f) const {
    std::array<ImVec2, N> at;
    for (size_t i = 0; i < N; ++i) at[i] = P(points[i].x + dx, points[i].y + dy);
    draw.AddConvexPolyFilled(at.data(), static_cast<int>(N), colour);
  }
};

// The soft disc the card icons sit on.
void Halo(const Pen& pen, Rgb colour) { pen.Circle(0.5f, 0.5f, 0.49f, pen.C(colour, 0.16f)); }

void PaintBadge(const Pen& pen, float cornerRadius) {
  // The badge takes the whole box; its rounding is in pixels.
  const ImVec2 min = pen.P(0.0f, 0.0f), max = pen.P(1.0f, 1.0f);
  const float h = max.y - min.y;
  const float r = cornerRadius > 0.0f ? cornerRadius : 0.25f * std::min(max.x - min.x, h);
  const float lip = 0.12f * h;
  pen.draw.AddRectFilled(min, max, pen.C(White * BadgeLipShade), r);
  pen.draw.AddRectFilled(min, ImVec2(max.x, max.y - lip), pen.C(White), r);
  pen.draw.AddRectFilled(ImVec2(min.x + 0.15f * (max.x - min.x), min.y + 0.1f * h),
                         ImVec2(max.x - 0.15f * (max.x - min.x), min.y + 0.32f * h), pen.Light(White, 0.6f, 0.45f),
                         0.5f * r);
}

void PaintDamage(const Pen& pen) {
  Halo(pen, BallRed);
  // A burst behind the ball's upper right: spikes round a disc, their bases hidden under it.
  const ImVec2 c(0.62f, 0.40f);
  const float outer = 0.36f, inner = 0.22f;
  constexpr int spikes = 8;
  const ImU32 burst = pen.C(BurstOrange);
  for (int i = 0; i < spikes; ++i) {
    const float a = (static_cast<float>(i) + 0.5f) * 2.0f * std::numbers::pi_v<float> / spikes;
    const float half = std::numbers::pi_v<float> / spikes;
    auto at = [&](float angle, float r) { return ImVec2(c.x + r * std::cos(angle), c.y + r * std::sin(angle)); };
    pen.Triangle(at(a - half, inner * 0.95f), at(a, outer), at(a + half, inner * 0.95f), burst);
  }
  pen.Circle(c.x, c.y, inner, burst);
  pen.Circle(c.x, c.y, inner * 0.6f, pen.C(BurstYellow));
  // The ball: its shaded side shows as a crescent at the lower right, with a shine at the upper left.
  pen.Circle(0.40f, 0.60f, 0.29f, pen.C(BallShade));
  pen.Circle(0.375f, 0.575f, 0.255f, pen.C(BallRed));
  pen.Circle(0.30f, 0.50f, 0.07f, pen.Light(BallRed, 0.75f));
}

void PaintFireRate(const Pen& pen) {
  Halo(pen, BoltYellow);
  // The bolt as two convex halves; the lower one reaches into the upper so no seam shows.
  const std::array<ImVec2, 5> upper{{{0.52f, 0.04f}, {0.78f, 0.04f}, {0.58f, 0.40f}, {0.46f, 0.56f}, {0.22f, 0.56f}}};
  const std::array<ImVec2, 5> lower{{{0.58f, 0.40f}, {0.80f, 0.40f}, {0.36f, 0.96f}, {0.46f, 0.56f}, {0.50f, 0.46f}}};
  const ImU32 shade = pen.C(BoltShade), face = pen.C(BoltYellow);
  pen.Poly(upper, shade, 0.035f, 0.03f);
  pen.Poly(lower, shade, 0.035f, 0.03f);
  pen.Poly(upper, face);
  pen.Poly(lower, face);
  const std::array<ImVec2, 4> shine{{{0.56f, 0.09f}, {0.65f, 0.09f}, {0.41f, 0.51f}, {0.34f, 0.51f}}};
  pen.Poly(shine, pen.C(BoltLight));
}

void PaintDistance(const Pen& pen) {
  Halo(pen, ArrowBlue);
  // The track with its centre line, then the arrow running along it.
  pen.Rect(0.06f, 0.62f, 0.94f, 0.84f, 0.11f, pen.C(TrackSlate));
  const ImU32 dash = pen.Light(TrackSlate, 0.85f);
  for (float x : {0.14f, 0.43f, 0.72f}) pen.Rect(x, 0.71f, x + 0.14f, 0.75f, 0.02f, dash);
  for (int layer = 0; layer < 2; ++layer) {
    const float dy = layer == 0 ? 0.05f : 0.0f;  // the shade first, a little lower
    const ImU32 colour = pen.C(layer == 0 ? ArrowShade : ArrowBlue);
    pen.Rect(0.10f, 0.30f + dy, 0.62f, 0.46f + dy, 0.04f, colour);
    pen.Triangle({0.56f, 0.14f + dy}, {0.92f, 0.38f + dy}, {0.56f, 0.62f + dy}, colour);
  }
}

void PaintPower(const Pen& pen) {
  Halo(pen, FlameRed);
  // Each tongue of flame is a disc with a tip: the triangle runs from the tip to where its sides
  // touch the disc, drawn first so the disc covers the triangle's base.
  auto flame = [&](float cy, float r, float tipY, ImU32 colour) {
    const float d = cy - tipY;
    const float a = std::acos(r / d);  // from straight up to the points the sides touch
    const float x = r * std::sin(a), y = cy - r * std::cos(a);
    pen.Triangle({0.5f, tipY}, {0.5f + x, y}, {0.5f - x, y}, colour);
    pen.Circle(0.5f, cy, r, colour);
  };
  flame(0.64f, 0.30f, 0.04f, pen.C(FlameRed));
  flame(0.72f, 0.18f, 0.34f, pen.C(FlameOrange));
  pen.Circle(0.5f, 0.79f, 0.08f, pen.C(FlameCore));
}

void PaintCoin(const Pen& pen) {
  // Its edge below, the face, a ring inside the rim, a shine and the sign.
  pen.Circle(0.5f, 0.53f, 0.47f, pen.C(CoinEdge));
  pen.Circle(0.5f, 0.48f, 0.46f, pen.C(White));
  pen.draw.AddCircle(pen.P(0.5f, 0.48f), pen.L(0.35f), pen.C(CoinEdge), 0, std::max(1.0f, pen.L(0.05f)));
  pen.Circle(0.33f, 0.30f, 0.08f, pen.Light(White, 0.7f, 0.85f));
  if (pen.font == nullptr) return;
  const float size = pen.L(0.58f);
  const ImVec2 text = pen.font->CalcTextSizeA(size, FLT_MAX, 0.0f, "$");
  const ImVec2 centre = pen.P(0.5f, 0.48f);
  pen.draw.AddText(pen.font, size, ImVec2(std::round(centre.x - text.x * 0.5f), std::round(centre.y - text.y * 0.5f)),
                   pen.C(CoinSign), "$");
}

void PaintHand(const Pen& pen) {
  // A fist with the index finger up, its tip at a quarter of the width along the top; every skin
  // part is drawn a little larger in the outline colour first, so the outline runs round the
  // whole hand and not between its parts. In units of the box's width across and height down.
  const float t = 0.045f;  // outline, of the width
  const float ty = t * pen.sx / pen.sy;
  struct Part {
    float x0, y0, x1, y1, rounding;  // rounding in widths
  };
  const Part parts[] = {
      {0.25f - 0.115f, ty, 0.25f + 0.115f, 0.60f, 0.115f},  // index finger
      {0.36f, 0.38f, 0.92f - t, 0.58f, 0.09f},              // the curled fingers' knuckles
      {0.08f, 0.44f, 0.92f - t, 0.88f, 0.20f},              // palm
  };
  // The thumb folds across the palm, outlined over it.
  const Part thumb{t, 0.56f, 0.56f, 0.71f, 0.075f};
  const ImU32 outline = pen.C(HandOutline);
  auto rect = [&](const Part& p, float grow, ImU32 colour) {
    pen.draw.AddRectFilled(pen.P(p.x0 - grow, p.y0 - grow * pen.sx / pen.sy),
                           pen.P(p.x1 + grow, p.y1 + grow * pen.sx / pen.sy), colour, pen.sx * (p.rounding + grow));
  };
  for (const Part& p : parts) rect(p, t, outline);
  const ImU32 skin = pen.C(White);
  for (const Part& p : parts) rect(p, 0.0f, skin);
  rect(thumb, t, outline);
  rect(thumb, 0.0f, skin);
  // The sleeve's cuff over the wrist.
  const Part cuff{0.16f, 0.84f, 0.84f, 1.0f - ty, 0.05f};
  rect(cuff, 0.0f, outline);
  rect({cuff.x0 + t, cuff.y0 + ty, cuff.x1 - t, cuff.y1 - ty, 0.03f}, 0.0f, pen.C(Cuff));
  // The nail, and the creases between the curled fingers.
  rect({0.25f - 0.06f, ty + 0.03f, 0.25f + 0.06f, 0.12f, 0.06f}, 0.0f, pen.Light(White, 0.6f));
  const ImU32 crease = pen.C(HandCrease);
  const float thickness = std::max(1.0f, pen.sx * 0.03f);
  for (float x : {0.55f, 0.73f}) pen.draw.AddLine(pen.P(x, 0.40f), pen.P(x, 0.52f), crease, thickness);
}

using Routine = void (*)(const Pen&);
// What draws each icon, in UiIcon's order (None and Badge have their own paths).
constexpr std::array<Routine, 8> Routines = {nullptr,     nullptr,      &PaintDamage, &PaintFireRate,
                                             &PaintDistance, &PaintPower, &PaintCoin,   &PaintHand};
static_assert(static_cast<size_t>(UiIcon::Hand) + 1 == Routines.size(), "one routine per icon");

}  // namespace

void PaintUiIcon(ImDrawList& draw, ImFont* font, UiIcon icon, glm::vec2 min, glm::vec2 max, const glm::vec4& tint,
                 float cornerRadius) {
  const float w = max.x - min.x, h = max.y - min.y;
  if (icon == UiIcon::None || w <= 0.0f || h <= 0.0f || tint.w <= 0.0f) return;
  Pen pen{draw, font, ImVec2(min.x, min.y), w, h, tint};
  if (icon != UiIcon::Hand && icon != UiIcon::Badge) {
    const float side = std::min(w, h);
    pen.origin = ImVec2(min.x + (w - side) * 0.5f, min.y + (h - side) * 0.5f);
    pen.sx = pen.sy = side;
  }
  draw.PushClipRect(ImVec2(min.x, min.y), ImVec2(max.x, max.y), true);
  if (icon == UiIcon::Badge) {
    PaintBadge(pen, cornerRadius);
  } else if (Routine routine = Routines[static_cast<size_t>(icon)]) {
    routine(pen);
  }
  draw.PopClipRect();
}

}  // namespace Engine
