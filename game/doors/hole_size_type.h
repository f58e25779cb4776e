#pragma once
// The size class of a hole: which balls it takes and how much a swallowed ball is worth.

namespace Zephlark::Game {

enum class HoleSizeType : int { Small = 0, Medium = 1, Big = 2 };

}  // namespace Zephlark::Game
