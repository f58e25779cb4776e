#pragma once
// Raised by an operation a service declares but deliberately does not carry out (the simulated
// ads facade has no banner).

#include <stdexcept>

namespace Zephlark::Verdalis {

class NotImplementedError : public std::logic_error {
 public:
  NotImplementedError() : std::logic_error("The method or operation is not implemented.") {}
};

}  // namespace Zephlark::Verdalis
