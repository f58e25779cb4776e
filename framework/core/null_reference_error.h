#pragma once
// The error raised where a required reference is empty (an empty registry entry, an unset preset):
// the sound form of following a null reference, with a message that says which one.

#include <stdexcept>
#include <string>

namespace Zephlark::Orlimo {

class NullReferenceError : public std::logic_error {
 public:
  explicit NullReferenceError(const std::string& message) : std::logic_error(message) {}
};

}  // namespace Zephlark::Orlimo
