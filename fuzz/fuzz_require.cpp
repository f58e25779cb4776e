/*
 * Prints a broken invariant to stderr, then aborts.
 */
#include <cstdio>
#include <cstdlib>

#include "fuzz/fuzz_entries.h"

namespace Zephlark::Fuzz {

void Require(bool condition, const char* what) {
  if (condition) return;
  std::fprintf(stderr, "fuzz invariant broken: %s\n", what);
  // Unlike an exception, no entry's catch can swallow this.
  std::abort();
}

}  // namespace Zephlark::Fuzz
