/*
 * Draws rectangles, images, text, buttons and icons into a GL framebuffer and judges them by the
 * pixels read back, either probed one by one or counted over an area. The fixture builds a drawer
 * once the GL setup has succeeded, and its Frame helper runs one whole frame: sky, then the test's
 * lambda, then the readback. Frame also records the sky's colour, which IsSky uses to tell
 * untouched pixels from painted ones. Rectangles and probes share the bottom-left origin, so the
 * numbers in a test can be compared directly.
 */
#include "engine/render/ui_drawer.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/render/render_test_support.h"

namespace Engine {
namespace {

class UiDrawerTest : public GlTest {
 protected:
  void SetUp() override {
    GlTest::SetUp();
    // A skip or fatal failure in the base SetUp only returns from that function, so it is checked
    // here before the window is dereferenced.
    if (IsSkipped() || HasFatalFailure()) return;
    ui = std::make_unique<UiDrawer>(*window, log);
  }
  void TearDown() override {
    // The drawer holds a reference to the window, so it has to go before the base class takes its
    // own state down.
    ui.reset();
    GlTest::TearDown();
  }
  // One frame over the sky with `draw` inside it; returns the pixels.
  PixelImage Frame(const std::function<void(UiDrawer&)>& draw) {
    DrawList empty;
    // With a single sky colour, one comparison recognises an untouched pixel anywhere in the
    // frame.
    empty.camera.zenithColor = empty.camera.clearColor;  // a sky of one colour
    ui->BeginFrame();
    // The scene goes first so that the lambda's shapes land on top of it.
    renderer->Draw(empty, Size());
    draw(*ui);
    ui->EndFrame();
    sky = Rgb255(empty.camera.clearColor);
    return Read();
  }
  // Meaningful only after Frame has run, since that is what sets `sky`.
  bool IsSky(const PixelImage& image, int x, int y) const { return Near(Rgb(image, x, y), sky); }

  std::unique_ptr<UiDrawer> ui;
  glm::ivec3 sky{0};
};

TEST_F(UiDrawerTest, RectanglesArePlacedFromTheBottomLeftInPixels) {
  const glm::vec4 red{1, 0, 0, 1};
  PixelImage image = Frame([&](UiDrawer& d) { d.FillRect({20, 30, 100, 60}, red); });
  EXPECT_EQ(ui->FrameSize(), Size());
  // The rectangle covers x 20..119 and y 30..89, so this probe and the next sit one pixel in from
  // opposite corners.
  EXPECT_TRUE(Near(Rgb(image, 21, 31), {255, 0, 0}));
  EXPECT_TRUE(Near(Rgb(image, 118, 88), {255, 0, 0}));
  EXPECT_TRUE(IsSky(image, 19, 50)) << "left of it";
  EXPECT_TRUE(IsSky(image, 60, 29)) << "below it";
  EXPECT_TRUE(IsSky(image, 60, 91)) << "above it";
  // Measured from the top, the same rectangle would span Height - 90 to Height - 30 and cover this
  // point.
  EXPECT_TRUE(IsSky(image, 60, Height - 50)) << "not mirrored to the top";
}

TEST_F(UiDrawerTest, RoundedCornersLeaveTheCornerPixelsOut) {
  PixelImage image = Frame([&](UiDrawer& d) { d.FillRect({20, 20, 120, 120}, {0, 0, 1, 1}, 40.0f); });
  // The corner's arc is centred on (60, 60) with radius 40; this pixel is about 54 away, hence
  // outside it.
  EXPECT_TRUE(IsSky(image, 21, 21));
  EXPECT_TRUE(IsSky(image, 138, 138));
  EXPECT_TRUE(Near(Rgb(image, 80, 80), {0, 0, 255}));
  EXPECT_TRUE(Near(Rgb(image, 80, 21), {0, 0, 255})) << "the middle of an edge is still filled";
}

struct FillCase {
  const char* what;
  ImageFill fill;
  glm::vec2 filledAt;  // fractions of the rectangle from its bottom-left corner
  // A negative x means the case has no empty point to probe.
  glm::vec2 emptyAt;
};

TEST_F(UiDrawerTest, ImagesShowOnlyTheirFilledPart) {
  // Radial fills start at twelve o'clock, so a clockwise quarter covers the top right and three
  // quarters leave only the top left empty.
  const FillCase cases[] = {
      {"horizontal", {DrawFillMethod::Horizontal, 0.5f, false}, {0.25f, 0.5f}, {0.75f, 0.5f}},
      {"horizontal from the right", {DrawFillMethod::Horizontal, 0.5f, true}, {0.75f, 0.5f}, {0.25f, 0.5f}},
      {"vertical", {DrawFillMethod::Vertical, 0.5f, false}, {0.5f, 0.25f}, {0.5f, 0.75f}},
      {"vertical from the top", {DrawFillMethod::Vertical, 0.5f, true}, {0.5f, 0.75f}, {0.5f, 0.25f}},
      {"radial quarter", {DrawFillMethod::Radial, 0.25f, false}, {0.75f, 0.75f}, {0.25f, 0.75f}},
      {"radial quarter anticlockwise", {DrawFillMethod::Radial, 0.25f, true}, {0.25f, 0.75f}, {0.75f, 0.75f}},
      {"radial three quarters", {DrawFillMethod::Radial, 0.75f, false}, {0.25f, 0.25f}, {0.25f, 0.75f}},
      {"full", {DrawFillMethod::Radial, 1.0f, false}, {0.25f, 0.75f}, {-1.0f, -1.0f}},
  };
  const PixelRect rect{40, 100, 100, 100};
  for (const FillCase& c : cases) {
    SCOPED_TRACE(c.what);
    PixelImage image = Frame([&](UiDrawer& d) { d.DrawImage(rect, {0, 0.8f, 0, 1}, c.fill); });
    // Turns a fraction of the rectangle into a pixel: (0.75, 0.25) becomes (115, 125).
    auto px = [&](glm::vec2 f) {
      return glm::ivec2(static_cast<int>(rect.x + f.x * rect.width), static_cast<int>(rect.y + f.y * rect.height));
    };
    glm::ivec2 filled = px(c.filledAt);
    EXPECT_TRUE(Near(Rgb(image, filled.x, filled.y), {0, 204, 0}));
    if (c.emptyAt.x >= 0) {
      glm::ivec2 empty = px(c.emptyAt);
      EXPECT_TRUE(IsSky(image, empty.x, empty.y));
    }
    // The corners are about 71 pixels from the centre but the sides only 50, so a round sweep wide
    // enough to fill the corners would spill over here if it were not clipped.
    EXPECT_TRUE(IsSky(image, static_cast<int>(rect.x) - 2, static_cast<int>(rect.y) + 50)) << "clipped to the rectangle";
  }
  // A zero amount must paint nothing, which leaves the sky as the frame's only colour.
  PixelImage none = Frame([&](UiDrawer& d) { d.DrawImage(rect, {0, 0.8f, 0, 1}, {DrawFillMethod::Radial, 0.0f}); });
  EXPECT_EQ(DistinctColours(none), 1u);
}

TEST_F(UiDrawerTest, TextIsAlignedInsideItsRectangle) {
  const PixelRect rect{10, 100, 160, 80};
  // Mean x of the text's near-white pixels, which shifts with the alignment.
  auto centroidX = [&](TextAlign align) {
    PixelImage image = Frame([&](UiDrawer& d) {
      d.DrawText(rect, "42", {.pixelHeight = 48, .color = {1, 1, 1, 1}, .align = align, .bold = true});
    });
    long sum = 0, count = 0, outside = 0;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        if (Luma(Rgb(image, x, y)) < 250) continue;
        // Tests the pixel's centre: column 169 (169.5) is inside the right edge at 170, column 170
        // is not.
        bool inside = rect.Contains({x + 0.5f, y + 0.5f});
        outside += inside ? 0 : 1;
        sum += x;
        ++count;
      }
    }
    EXPECT_GT(count, 80) << "glyph pixels";
    EXPECT_EQ(outside, 0) << "text outside its rectangle";
    // EXPECT_GT does not stop the lambda, so a frame without glyphs still reaches this division.
    return count ? static_cast<float>(sum) / count : 0.0f;
  };
  float left = centroidX(TextAlign::Left), centre = centroidX(TextAlign::Centre), right = centroidX(TextAlign::Right);
  EXPECT_LT(left, centre - 20);
  EXPECT_NEAR(centre, rect.x + rect.width / 2, 8);
  EXPECT_GT(right, centre + 20);
}

TEST_F(UiDrawerTest, ButtonsShowTheirFaceAndGreyOutWhenDisabled) {
  const PixelRect rect{20, 40, 140, 90};
  const ButtonLook look{.color = {1.0f, 0.4f, 0.1f, 1}, .cornerRadius = 20, .textPixels = 30};
  // The empty label keeps glyphs away from the probe near the middle of the face.
  PixelImage on = Frame([&](UiDrawer& d) { d.DrawButton(rect, "", look); });
  glm::ivec3 face = Rgb(on, 90, 80);
  EXPECT_GT(face.x, face.z + 100) << "orange face";
  // Two pixels above the bottom edge, within the default lip of 8.
  glm::ivec3 lip = Rgb(on, 90, 42);
  EXPECT_LT(Luma(lip), Luma(face)) << "the lip under the face is darker";

  ButtonLook off = look;
  off.enabled = false;
  glm::ivec3 grey = Rgb(Frame([&](UiDrawer& d) { d.DrawButton(rect, "", off); }), 90, 80);
  EXPECT_NEAR(grey.x, grey.z, 3);
  EXPECT_NEAR(grey.x, grey.y, 3);

  // With a label the face shows white glyphs.
  PixelImage labelled = Frame([&](UiDrawer& d) { d.DrawButton(rect, "GO", look); });
  int white = 0;
  for (int y = 40; y < 130; ++y) {
    for (int x = 20; x < 160; ++x) white += Luma(Rgb(labelled, x, y)) > 245;
  }
  EXPECT_GT(white, 50);
}

// What an icon left on the sky: painted pixels inside and outside its rectangle, how many of the
// inside ones each colour holds, their mean colour.
struct IconPixels {
  int inside = 0, outside = 0, area = 0;
  std::map<int, int> colours;  // 5 bits a channel
  glm::vec3 mean{0.0f};
  // Counts the colours that each hold at least `share` of the whole rectangle: 0.03 of 100 x 100
  // pixels is 300, so thin blended edges do not pass for shades.
  int Shades(float share) const {
    int n = 0;
    for (const auto& [colour, count] : colours) n += count >= share * area;
    return n;
  }
};

TEST_F(UiDrawerTest, IconsArePicturesInTheirTintInsideTheirRectangle) {
  struct Case {
    UiIcon icon;
    PixelRect rect;
    glm::vec4 tint;
  };
  const glm::vec4 gold{1.0f, 0.82f, 0.2f, 1.0f}, skin{1.0f, 0.93f, 0.85f, 1.0f}, white{1.0f};
  // The coin and hand checks below pick their rectangles by index, 5 and 6, so the order matters.
  const Case cases[] = {
      {UiIcon::Badge, {40, 100, 100, 80}, {0.3f, 0.6f, 0.9f, 1.0f}},
      {UiIcon::Damage, {40, 100, 100, 100}, white},
      {UiIcon::FireRate, {40, 100, 100, 100}, white},
      {UiIcon::Distance, {40, 100, 100, 100}, white},
      {UiIcon::Power, {40, 100, 100, 100}, white},
      {UiIcon::Coin, {40, 100, 100, 100}, gold},
      {UiIcon::Hand, {40, 100, 90, 120}, skin},
  };
  auto paint = [&](const Case& c, glm::vec4 tint, const ImageFill& fill = {}) {
    PixelImage image = Frame([&](UiDrawer& d) { d.DrawIcon(c.rect, c.icon, tint, fill); });
    IconPixels out;
    for (int y = 0; y < Height; ++y) {
      for (int x = 0; x < Width; ++x) {
        const glm::ivec3 rgb = Rgb(image, x, y);
        const bool inside = c.rect.Contains({x + 0.5f, y + 0.5f});
        out.area += inside;
        if (!inside) {
          out.outside += !IsSky(image, x, y);
          continue;
        }
        const glm::ivec3 d = glm::abs(rgb - sky);
        if (std::max({d.x, d.y, d.z}) <= 40) continue;  // untouched, or under a faint halo
        ++out.inside;
        // Dropping three bits a channel merges nearly equal colours; (255, 209, 51) is stored as
        // 31, 26, 6.
        ++out.colours[(rgb.x >> 3) << 10 | (rgb.y >> 3) << 5 | (rgb.z >> 3)];
        out.mean += glm::vec3(rgb);
      }
    }
    if (out.inside > 0) out.mean /= static_cast<float>(out.inside);
    return out;
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.icon));
    const IconPixels plain = paint(c, c.tint);
    EXPECT_EQ(plain.outside, 0) << "drawn outside its rectangle";
    EXPECT_GT(plain.inside, plain.area / 4) << "a picture, not a speck";
    EXPECT_LT(plain.inside, plain.area * 95 / 100) << "a picture, not a filled rectangle";
    EXPECT_GE(plain.Shades(0.03f), 2) << "flat-shaded: a colour and at least one shade of it";
    // A bluer tint takes the red out of every part but the highlights.
    const IconPixels blue = paint(c, c.tint * glm::vec4(0.3f, 0.3f, 1.0f, 1.0f));
    // Red is scaled to 0.3, and the limit of 0.7 leaves room for parts that do not follow the
    // tint.
    EXPECT_LT(blue.mean.x, 0.7f * plain.mean.x);
    // Half filled from the left: nothing on the right.
    const IconPixels half = paint(c, c.tint, {DrawFillMethod::Horizontal, 0.5f, false});
    EXPECT_GT(half.inside, 0);
    EXPECT_LT(half.inside, plain.inside);
  }
  const PixelRect coin = cases[5].rect;
  PixelImage coinImage = Frame([&](UiDrawer& d) { d.DrawIcon(coin, UiIcon::Coin, gold); });
  // Seven pixels below the top edge, on the coin's vertical centre line.
  EXPECT_TRUE(Near(Rgb(coinImage, 90, 193), Rgb255(gold))) << "the coin's face is its tint";
  EXPECT_TRUE(IsSky(coinImage, 42, 102)) << "and it is round";
  EXPECT_TRUE(IsSky(coinImage, 138, 198));
  // The tutorial places the hand by its fingertip, a quarter of the width along the top edge.
  const PixelRect hand = cases[6].rect;
  PixelImage handImage = Frame([&](UiDrawer& d) { d.DrawIcon(hand, UiIcon::Hand, skin); });
  // For this hand the row is 214, with the probes at x 62 and 107.
  const int nearTop = static_cast<int>(hand.y + hand.height) - 6;
  EXPECT_FALSE(IsSky(handImage, static_cast<int>(hand.x + 0.25f * hand.width), nearTop)) << "the fingertip";
  EXPECT_TRUE(IsSky(handImage, static_cast<int>(hand.x + 0.75f * hand.width), nearTop)) << "beside the finger";
}

TEST_F(UiDrawerTest, LoadsTheTrueTypeFontWhenInstalled) {
  bool installed = std::filesystem::exists("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf");
  EXPECT_EQ(ui->HasTrueTypeFont(), installed);
  ASSERT_NE(ui->BoldFont(), nullptr);
  ASSERT_NE(ui->RegularFont(), nullptr);
}

TEST_F(UiDrawerTest, AMissingFontFileFallsBackToTheBuiltInFont) {
  // Only one drawer may exist at a time, and make_unique would build the new one before the
  // assignment destroyed the old.
  ui.reset();
  UiDrawerDef def;
  def.fontPath = "/no/such/font.ttf";
  ui = std::make_unique<UiDrawer>(*window, log, def);
  EXPECT_FALSE(ui->HasTrueTypeFont());
  EXPECT_TRUE(log.Contains(LogSeverity::Warning, "no TrueType font"));
  PixelImage image = Frame([&](UiDrawer& d) { d.DrawText({0, 0, 180, 100}, "7", {.pixelHeight = 60}); });
  // A second colour besides the sky shows that the fallback font really draws.
  EXPECT_GT(DistinctColours(image), 1u);
}

}  // namespace
}  // namespace Engine
