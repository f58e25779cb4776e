#pragma once
// Filling the cheat panels' drop-downs with the levels of the active database.

#include <string>

namespace Engine {
class Dropdown;
}

namespace Zephlark::Game::Cheats {

// Replaces the options with one per level of the active database, in index order, each showing
// the level's name. With no database registered the list stays empty (a warning names `who`).
void FillWithLevelNames(Engine::Dropdown& dropdown, const std::string& who);

// The text of the chosen option, or nothing when the drop-down has no options.
const std::string* SelectedOptionText(const Engine::Dropdown& dropdown);

}  // namespace Zephlark::Game::Cheats
