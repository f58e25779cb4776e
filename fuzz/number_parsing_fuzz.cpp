// libFuzzer program over NumberParsingEntry (fuzz_entries.h).
#include "fuzz/fuzz_entries.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) { return Zephlark::Fuzz::NumberParsingEntry(data, size); }
