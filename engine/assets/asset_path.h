#pragma once
// Asset paths as content files write them: relative to the asset folder, '/'-separated, without
// extension ("modules/GridSettings"). Anything that could step outside the folder is refused here,
// before any file system call sees it.

#include <optional>
#include <string>
#include <string_view>

namespace Engine {

// Why `path` is not an acceptable asset path (empty, absolute, "." or ".." parts, empty parts,
// backslashes, ':' or NUL characters, a ".json" ending), or nothing when it is acceptable. The text
// reads after the quoted path: `asset path "../x" leaves the asset folder ("..")`.
std::optional<std::string> AssetPathProblem(std::string_view path);

// The path in double quotes with JSON escapes, shortened when long, for messages.
std::string QuoteForMessage(std::string_view text);

}  // namespace Engine
