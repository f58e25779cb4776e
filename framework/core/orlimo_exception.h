#pragma once
// The framework's exceptions. `OrlimoCommonException` is what misconfiguration raises (a missing
// or duplicate registry, module or level service, a bad argument), with a message that names the
// type and says how to fix the configuration. `PossibleInfiniteLoopException` is raised by a
// bounded search that gave up. Header-only on purpose: every layer includes it.

#include <charconv>
#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Zephlark::Orlimo {

// Base of the framework's errors: a message and an optional inner error.
class OrlimoException : public std::exception {
 public:
  explicit OrlimoException(std::string message, std::exception_ptr innerException = nullptr)
      : _message(std::move(message)), _inner(std::move(innerException)) {}

  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const { return _message; }
  // The error this one wraps, or null.
  const std::exception_ptr& InnerException() const { return _inner; }

 private:
  std::string _message;
  std::exception_ptr _inner;
};

// The standard error for an argument outside its allowed range; carries the parameter and its value.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  ArgumentOutOfRangeError(std::string paramName, std::string actualValue, const std::string& message)
      : std::out_of_range(message), _paramName(std::move(paramName)), _actualValue(std::move(actualValue)) {}
  const std::string& ParamName() const { return _paramName; }
  // The offending value as text.
  const std::string& ActualValue() const { return _actualValue; }

 private:
  std::string _paramName;
  std::string _actualValue;
};

// The standard error for an operation that is not supported.
class NotSupportedError : public std::logic_error {
 public:
  explicit NotSupportedError(const std::string& message) : std::logic_error(message) {}
};

namespace detail {
// The default text of a value in an exception message.
template <class T>
std::string ExceptionValueText(const T& value) {
  if constexpr (std::is_same_v<T, bool>) {
    return value ? "true" : "false";
  } else if constexpr (std::is_enum_v<T>) {
    return std::to_string(static_cast<std::underlying_type_t<T>>(value));
  } else if constexpr (std::is_arithmetic_v<T>) {
    char buffer[64];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
  } else if constexpr (std::is_convertible_v<const T&, std::string_view>) {
    return std::string(std::string_view(value));
  } else {
    return value.ToString();
  }
}

inline bool IsBlank(std::string_view text) {
  for (char c : text) {
    if (c != ' ' && c != '\t' && c != '\n' && c != '\r' && c != '\v' && c != '\f') return false;
  }
  return true;
}
}  // namespace detail

// The framework's configuration and argument errors.
class OrlimoCommonException : public OrlimoException {
 public:
  using OrlimoException::OrlimoException;

  // "{paramName} is out of range with a value of {paramValue}", then "\nDetails: {details}" unless
  // the details are empty or blank. The inner error is an ArgumentOutOfRangeError with the same
  // message. Returns the exception; the caller throws it.
  template <class T>
  static OrlimoCommonException FromArgumentOutOfRange(std::string_view paramName, const T& paramValue,
                                                      std::string_view details = {}) {
    return FromArgumentOutOfRangeText(paramName, detail::ExceptionValueText(paramValue), details);
  }
  static OrlimoCommonException FromArgumentOutOfRangeText(std::string_view paramName, std::string valueText,
                                                          std::string_view details) {
    std::string message = std::string(paramName) + " is out of range with a value of " + valueText;
    if (!detail::IsBlank(details)) {
      message += "\nDetails: ";
      message += details;
    }
    auto inner = std::make_exception_ptr(ArgumentOutOfRangeError(std::string(paramName), std::move(valueText), message));
    return OrlimoCommonException(std::move(message), std::move(inner));
  }

  // An exception with `message` whose inner error is a NotSupportedError with the same message.
  static OrlimoCommonException FromNotSupported(std::string message) {
    auto inner = std::make_exception_ptr(NotSupportedError(message));
    return OrlimoCommonException(std::move(message), std::move(inner));
  }
};

// A bounded search gave up before it found what it looked for.
class PossibleInfiniteLoopException : public std::exception {
 public:
  PossibleInfiniteLoopException() : _message("Possible infinite loop!") {}
  explicit PossibleInfiniteLoopException(int loopCount)
      : _message("Possible infinite loop! Loop is not finished in " + std::to_string(loopCount) + " cycle.") {}
  PossibleInfiniteLoopException(std::string message, std::exception_ptr innerException)
      : _message(std::move(message)), _inner(std::move(innerException)) {}

  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const { return _message; }
  const std::exception_ptr& InnerException() const { return _inner; }

 private:
  std::string _message;
  std::exception_ptr _inner;
};

}  // namespace Zephlark::Orlimo
