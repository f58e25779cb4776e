#pragma once
// The pictures the UI's named sprites are drawn as. There are no picture files: each sprite name
// the game uses maps to a small flat-shaded drawing (ui_icon_painter.h), tinted by the image's
// colour like a white sprite would be. A name the table does not know is drawn as a rounded badge;
// an image with no sprite name stays a plain rectangle (panels, bars, card faces).

#include <string_view>

namespace Engine {

enum class UiIcon {
  None,      // no sprite: a plain rectangle of the colour
  Badge,     // a named sprite with no drawing of its own
  Damage,    // a ball with a burst
  FireRate,  // a lightning bolt
  Distance,  // an arrow along a track
  Power,     // a flame
  Coin,      // a gold disc with a rim and a "$"
  Hand,      // a pointing hand, its fingertip at a quarter of the width along the top edge
};

// The drawing for a sprite name, ignoring case: the game's icon names, and any name with "coin" or
// "gold" in it is a coin.
UiIcon UiIconForSprite(std::string_view sprite);
// True when the sprite's name says "round" or "circle" (ignoring case): drawn as round as it can be.
bool UiSpriteIsRound(std::string_view sprite);

}  // namespace Engine
