/*
 * Holds the non-template half of the error types: the factories put one text both in the outer
 * exception and in the inner standard error, and the loop exception composes its text once at
 * construction.
 */
#include "framework/core/orlimo_exception.h"

#include <algorithm>
#include <cctype>
#include <charconv>

namespace Zephlark::Orlimo {

namespace {

bool IsBlank(std::string_view text) {
  // An empty text counts as blank, and the unsigned char keeps isspace defined for bytes above
  // 127.
  return std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isspace(c) != 0; });
}

}  // namespace

OrlimoCommonException OrlimoCommonException::FromArgumentOutOfRange(std::string_view paramName,
                                                                    std::string_view paramValue,
                                                                    std::string_view details) {
  std::string message;
  message.append(paramName).append(" is out of range with a value of ").append(paramValue);
  if (!IsBlank(details)) message.append("\nDetails: ").append(details);
  // Copies the message, so it must come before the move in the return below.
  auto inner = std::make_exception_ptr(
      ArgumentOutOfRangeError(std::string(paramName), std::string(paramValue), message));
  return OrlimoCommonException(std::move(message), std::move(inner));
}

OrlimoCommonException OrlimoCommonException::FromNotSupported(std::string_view message) {
  std::string text(message);
  return OrlimoCommonException(text, std::make_exception_ptr(NotSupportedError(text)));
}

std::string OrlimoCommonException::FloatText(double value, bool single) {
  char buffer[64];
  // Narrowing back to float matters: 0.1f gives "0.1", whereas its widened double would give
  // 0.10000000149011612.
  auto result = single ? std::to_chars(buffer, buffer + sizeof buffer, static_cast<float>(value))
                       : std::to_chars(buffer, buffer + sizeof buffer, value);
  // to_chars writes no terminating zero, so the length comes from result.ptr.
  return std::string(buffer, result.ptr);
}

PossibleInfiniteLoopException::PossibleInfiniteLoopException() : _message("Possible infinite loop!") {}

PossibleInfiniteLoopException::PossibleInfiniteLoopException(int loopCount)
    : _message("Possible infinite loop! Loop is not finished in " + std::to_string(loopCount) + " cycle.") {}

}  // namespace Zephlark::Orlimo
