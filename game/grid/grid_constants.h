#pragma once
// Names shared by the grid's content: the menu folder its settings asset is created under.

#include <string_view>

namespace Zephlark::Game::Grid {

struct Constants {
  static constexpr std::string_view MenuPrefix = "GridManager";
};

}  // namespace Zephlark::Game::Grid
