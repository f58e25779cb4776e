/*
 * Returns the version string that the PLINKOROLL_BUILD_VERSION macro fixes at build time.
 */
#include "devtools/cheats/application_version.h"

#include "build_version.h"

namespace Zephlark::Game::Cheats {

const char* ApplicationVersion::BuildVersion() { return PLINKOROLL_BUILD_VERSION; }

}  // namespace Zephlark::Game::Cheats
