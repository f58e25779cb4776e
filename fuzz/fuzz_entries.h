#pragma once
// The fuzzers' entry functions, one per kind of outside input the game reads. Each takes any bytes
// and returns 0; a fault it finds (a crash, undefined behaviour, a broken invariant) ends the
// process. The libFuzzer programs (`make fuzz`) call them, and the ordinary test build replays the
// committed corpora through the same functions.

#include <cstddef>
#include <cstdint>

namespace Zephlark::Fuzz {

// One file read by the asset database as the engine's test types (every kind of field).
int AssetReaderEntry(const uint8_t* data, size_t size);
// One content file of any of the game's asset types, beside the shipped content it may reference.
int ContentEntry(const uint8_t* data, size_t size);
// The bytes as the save file: the game boots on it and reads it through its own entries.
int SaveFileEntry(const uint8_t* data, size_t size);
// The stored random state's JSON text.
int RandomStateEntry(const uint8_t* data, size_t size);
// The text formatter: a composite format or a number format with one argument.
int TextFormatEntry(const uint8_t* data, size_t size);
// The number readers of the developer tools, the game parameter table and the shop's price label.
int NumberParsingEntry(const uint8_t* data, size_t size);

// Ends the process with `what` when `condition` does not hold (an invariant the input broke).
void Require(bool condition, const char* what);

}  // namespace Zephlark::Fuzz
