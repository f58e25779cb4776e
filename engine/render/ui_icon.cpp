#include "engine/render/ui_icon.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace Engine {

namespace {

char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }

bool SameLetter(char x, char y) { return Lower(x) == Lower(y); }

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameLetter);
}

bool ContainsIgnoringCase(std::string_view text, std::string_view part) {
  return std::search(text.begin(), text.end(), part.begin(), part.end(), SameLetter) != text.end();
}

// The sprite names the content and the builders use. The doors' icons ("icon_power", "icon_money",
// "icon_fire_rate") and the upgrade cards' ("icon_firerate") spell fire rate apart. Coins ("coin",
// "gold", "CoinCircle", ...) are found by their name's part after this table.
constexpr std::array<std::pair<std::string_view, UiIcon>, 7> Named = {{
    {"icon_damage", UiIcon::Damage},
    {"icon_firerate", UiIcon::FireRate},
    {"icon_fire_rate", UiIcon::FireRate},
    {"icon_distance", UiIcon::Distance},
    {"icon_power", UiIcon::Power},
    {"icon_money", UiIcon::Coin},
    {"tutorial_hand", UiIcon::Hand},
}};

}  // namespace

UiIcon UiIconForSprite(std::string_view sprite) {
  if (sprite.empty()) return UiIcon::None;
  for (const auto& [name, icon] : Named) {
    if (SameIgnoringCase(sprite, name)) return icon;
  }
  if (ContainsIgnoringCase(sprite, "coin") || ContainsIgnoringCase(sprite, "gold")) return UiIcon::Coin;
  return UiIcon::Badge;
}

bool UiSpriteIsRound(std::string_view sprite) {
  return ContainsIgnoringCase(sprite, "round") || ContainsIgnoringCase(sprite, "circle");
}

}  // namespace Engine
