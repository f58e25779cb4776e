/*
 * Turns a Space outside the enum, such as one cast from an integer, into an exception.
 */
#include "framework/utility/space.h"

#include "framework/core/orlimo_exception.h"

namespace Zephlark::Orlimo {

void CheckSpace(Space space, std::string_view paramName) {
  if (space == Space::World || space == Space::Self) return;
  // The scoped enum needs the cast to be printed: static_cast<Space>(-1) is reported as "-1".
  throw ArgumentOutOfRangeError(std::string(paramName), std::to_string(static_cast<int32_t>(space)),
                                "Specified argument was out of the range of valid values. (Parameter '" +
                                    std::string(paramName) + "')");
}

}  // namespace Zephlark::Orlimo
