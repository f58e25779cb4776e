#pragma once
// The framework's error types. Configuration and argument mistakes throw OrlimoCommonException
// (often built by one of its factories); a bounded search that gives up throws
// PossibleInfiniteLoopException. The small "standard" error types below are what the factories
// carry as the inner error, so a handler can tell an out-of-range argument from a missing feature.

#include <exception>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>

namespace Zephlark::Orlimo {

// Base of the framework's errors: a message and an optional inner error.
class OrlimoException : public std::exception {
 public:
  explicit OrlimoException(std::string message, std::exception_ptr innerException = nullptr)
      : _message(std::move(message)), _innerException(std::move(innerException)) {}

  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const noexcept { return _message; }
  // Empty when the error has no cause of its own.
  const std::exception_ptr& InnerException() const noexcept { return _innerException; }

 private:
  std::string _message;
  std::exception_ptr _innerException;
};

// An argument outside its allowed range; keeps the parameter's name and the offending value's text.
class ArgumentOutOfRangeError : public std::out_of_range {
 public:
  ArgumentOutOfRangeError(std::string paramName, std::string actualValue, const std::string& message)
      : std::out_of_range(message), _paramName(std::move(paramName)), _actualValue(std::move(actualValue)) {}
  const std::string& ParamName() const noexcept { return _paramName; }
  const std::string& ActualValue() const noexcept { return _actualValue; }

 private:
  std::string _paramName;
  std::string _actualValue;
};

// A request for something the code deliberately does not do.
class NotSupportedError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// An operation that is invalid in the object's current state (for example, picking from nothing).
class InvalidOperationError : public std::logic_error {
 public:
  using std::logic_error::logic_error;
};

// The framework's configuration and argument errors.
class OrlimoCommonException : public OrlimoException {
 public:
  using OrlimoException::OrlimoException;

  // "<paramName> is out of range with a value of <paramValue>", followed by "\nDetails: <details>"
  // unless the details are empty or blank. The inner error is an ArgumentOutOfRangeError with the
  // same message. The factories return the exception; the caller throws it.
  static OrlimoCommonException FromArgumentOutOfRange(std::string_view paramName, std::string_view paramValue,
                                                      std::string_view details = {});
  template <class T>
    requires std::is_arithmetic_v<T>
  static OrlimoCommonException FromArgumentOutOfRange(std::string_view paramName, T paramValue,
                                                      std::string_view details = {}) {
    return FromArgumentOutOfRange(paramName, std::string_view(ValueText(paramValue)), details);
  }

  // Same message outside and inside; the inner error is a NotSupportedError.
  static OrlimoCommonException FromNotSupported(std::string_view message);

 private:
  template <class T>
  static std::string ValueText(T value) {
    if constexpr (std::is_same_v<T, bool>) return value ? "True" : "False";
    else if constexpr (std::is_floating_point_v<T>) return FloatText(static_cast<double>(value), sizeof(T) == 4);
    else if constexpr (std::is_signed_v<T>) return std::to_string(static_cast<long long>(value));
    else return std::to_string(static_cast<unsigned long long>(value));
  }
  // Shortest text that reads back as the same float (single) or double.
  static std::string FloatText(double value, bool single);
};

// A bounded search gave up: "Possible infinite loop!", or with the number of rounds tried,
// "Possible infinite loop! Loop is not finished in <loopCount> cycle.".
class PossibleInfiniteLoopException : public std::exception {
 public:
  PossibleInfiniteLoopException();
  explicit PossibleInfiniteLoopException(int loopCount);

  const char* what() const noexcept override { return _message.c_str(); }
  const std::string& Message() const noexcept { return _message; }

 private:
  std::string _message;
};

}  // namespace Zephlark::Orlimo
