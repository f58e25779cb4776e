/*
 * Fills a board's shape from a content asset, checking sizes, counts and levels along the way. The
 * asset reads its base part first, then hands the same reader to the shape. Plain fields pass
 * their current value as the fallback, so a field left out keeps its default.
 */
#include "game/plinko/plinko_board_layout.h"

#include <string>

#include "engine/assets/asset_reader.h"

namespace Zephlark::Game {

namespace {

// Content limits: a typo must not build a board of a million pegs.
constexpr int MaxPegRows = 60;
constexpr int MaxSlots = 24;

float Positive(Engine::AssetReader& reader, const char* field, float fallback) {
  float v = reader.Float(field, fallback);
  // The negated test also refuses NaN, which v <= 0.0f would let through.
  if (!(v > 0.0f)) reader.Fail(field, "must be greater than 0");
  return v;
}

}  // namespace

void PlinkoBoardShape::Read(Engine::AssetReader& reader) {
  width = Positive(reader, "width", width);
  height = Positive(reader, "height", height);
  pegRows = reader.Int("pegRows", pegRows);
  if (pegRows < 0 || pegRows > MaxPegRows) reader.Fail("pegRows", "must be 0 to " + std::to_string(MaxPegRows));
  pegTopY = reader.Float("pegTopY", pegTopY);
  // BuildPegs steps x by this, so at zero its loop would not end. By default an even row runs from
  // -2.7 to 2.7 in steps of 0.6, ten pegs, and an odd row has nine.
  pegSpacingX = Positive(reader, "pegSpacingX", pegSpacingX);
  pegSpacingY = Positive(reader, "pegSpacingY", pegSpacingY);
  pegRadius = Positive(reader, "pegRadius", pegRadius);
  pegBounciness = reader.Float("pegBounciness", pegBounciness);
  ballRadius = Positive(reader, "ballRadius", ballRadius);
  ballBounciness = reader.Float("ballBounciness", ballBounciness);
  ballFriction = reader.Float("ballFriction", ballFriction);
  ballsCollide = reader.Bool("ballsCollide", ballsCollide);
  spawnerPosition = reader.Vec3("spawnerPosition", spawnerPosition);
  spawnSpreadX = reader.Float("spawnSpreadX", spawnSpreadX);
  if (spawnSpreadX < 0.0f) reader.Fail("spawnSpreadX", "cannot be negative");
  glassWidth = Positive(reader, "glassWidth", glassWidth);
  glassHeight = Positive(reader, "glassHeight", glassHeight);
  gateSlide = reader.Float("gateSlide", gateSlide);
  gateOpenSeconds = reader.Float("gateOpenSeconds", gateOpenSeconds);
  // One entry makes one slot, in order from left to right.
  slotOpenLevels = reader.Array<int>("slotOpenLevels", slotOpenLevels);
  if (slotOpenLevels.size() > static_cast<size_t>(MaxSlots)) {
    reader.Fail("slotOpenLevels", "holds more than " + std::to_string(MaxSlots) + " slots");
  }
  for (int level : slotOpenLevels) {
    if (level < 0) reader.Fail("slotOpenLevels", "a slot cannot open at a negative level");
  }
  slotY = reader.Float("slotY", slotY);
  // By default six slots at spacing 1 have centres from -2.5 to 2.5 and span the board's width of
  // 6.
  slotSpacing = Positive(reader, "slotSpacing", slotSpacing);
  sackSize = reader.Vec3("sackSize", sackSize);
  // Cleared only when the field is present: the file's colours replace the default palette instead
  // of being added to it.
  if (reader.Has("sackColors")) {
    sackColors.clear();
    for (const glm::vec4& c : reader.Colors("sackColors")) sackColors.emplace_back(c.x, c.y, c.z, c.w);
    if (sackColors.empty()) reader.Fail("sackColors", "needs at least one colour");
  }
  costForEachSack = reader.IntInRange("costForEachSack", costForEachSack, 0, MaxCostForEachSack);
  spillMaxWaitTime = reader.Float("spillMaxWaitTime", spillMaxWaitTime);
  if (spillMaxWaitTime < 0.0f) reader.Fail("spillMaxWaitTime", "cannot be negative");
}

void PlinkoBoardLayout::Read(Engine::AssetReader& reader) {
  Asset::Read(reader);
  shape.Read(reader);
}

}  // namespace Zephlark::Game
