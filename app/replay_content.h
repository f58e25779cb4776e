#pragma once
// The content's fingerprint a recording carries: a replay only means something on the content it
// was recorded with.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>

namespace Zephlark::App {

// FNV-1a 64 over every regular file under `folder`, in the byte order of their relative paths
// (each path, its size and its bytes), so the same files give the same digest on every machine.
// Nothing, with the reason, when the folder or a file cannot be read.
std::optional<uint64_t> ContentDigest(const std::filesystem::path& folder, std::string* error);

}  // namespace Zephlark::App
