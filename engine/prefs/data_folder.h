#pragma once
// Where the game keeps its files (the preference store, the stand-in SDKs' reports) when the
// command line gives no --data-dir.

#include <filesystem>
#include <string_view>

namespace Engine {

// The folder's name under the user's data home.
inline constexpr std::string_view DataFolderName = "plinkoroll";

// $XDG_DATA_HOME/plinkoroll, or $HOME/.local/share/plinkoroll when XDG_DATA_HOME is unset, empty or
// not absolute. With no usable HOME either, the relative folder "plinkoroll" (under the working
// folder). Reads the environment on each call; creates nothing.
std::filesystem::path DefaultDataFolder();

// The same choice from given values (empty means unset).
std::filesystem::path DataFolderFor(std::string_view xdgDataHome, std::string_view home);

}  // namespace Engine
