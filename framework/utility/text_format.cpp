/*
 * Fills composite format strings in one pass from left to right, appending to the caller's string.
 * AppendFormat copies literal runs, parses each placeholder and passes its argument to AppendText,
 * which sends numbers to NumberText and writes texts and booleans itself. Padding is added after
 * the value is written, once its width is known. An error throws midway, so what was appended
 * before it stays in the output.
 */
#include "framework/utility/text_format.h"


#include "framework/core/orlimo_exception.h"
#include "framework/utility/number_text.h"

namespace Zephlark::Orlimo {

namespace {

// Placeholder indices and alignments beyond these are surely typing mistakes.
constexpr int MaxIndex = 999999;
constexpr int MaxAlignment = 9999;

[[noreturn]] void ThrowMalformed(std::string_view composite, size_t at, std::string_view reason) {
  std::string message = "Malformed format string \"";
  message.append(composite).append("\" at position ").append(std::to_string(at)).append(": ").append(reason);
  throw OrlimoCommonException(message);
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads a run of digits at `at` into `value`; false when there is none or it exceeds `max`.
bool ReadNumber(std::string_view text, size_t& at, int max, int& value) {
  size_t start = at;
  value = 0;
  while (at < text.size() && IsDigit(text[at])) {
    // The limit is checked after each digit, so value stays below ten times max plus ten and
    // cannot overflow, however long the run.
    value = value * 10 + (text[at] - '0');
    if (value > max) return false;
    ++at;
  }
  return at > start;
}

void SkipSpaces(std::string_view text, size_t& at) {
  while (at < text.size() && text[at] == ' ') ++at;
}

}  // namespace

void AppendText(std::string& out, const FormatArg& value, std::string_view format) {
  if (value.IsNumber()) {
    NumberText::Append(out, value, format);
    return;
  }
  if (!format.empty()) {
    std::string message = "Format \"";
    message.append(format).append(value.kind() == FormatArg::Kind::Text ? "\" cannot apply to a text"
                                                                        : "\" cannot apply to a boolean");
    throw OrlimoCommonException::FromNotSupported(message);
  }
  if (value.kind() == FormatArg::Kind::Text) out.append(value.text());
  else out.append(value.boolean() ? "True" : "False");
}

std::string ToText(const FormatArg& value, std::string_view format) {
  std::string out;
  AppendText(out, value, format);
  return out;
}

void AppendFormat(std::string& out, std::string_view composite, std::span<const FormatArg> args) {
  size_t at = 0;
  while (at < composite.size()) {
    // Copy the literal run up to the next brace in one go.
    size_t brace = composite.find_first_of("{}", at);
    if (brace == std::string_view::npos) {
      out.append(composite.substr(at));
      return;
    }
    out.append(composite.substr(at, brace - at));
    at = brace;
    char c = composite[at];
    // A doubled brace is tested before a placeholder, so "{{{0}}}" with 5 reads as an escaped "{",
    // the item, then an escaped "}": "{5}".
    if (at + 1 < composite.size() && composite[at + 1] == c) {
      out += c;
      at += 2;
      continue;
    }
    if (c == '}') ThrowMalformed(composite, at, "a '}' without its '{' (write \"}}\" for a brace)");

    const size_t itemStart = at++;
    int index = 0;
    if (!ReadNumber(composite, at, MaxIndex, index)) {
      ThrowMalformed(composite, at, "a placeholder must start with its argument index");
    }
    SkipSpaces(composite, at);
    int alignment = 0;
    if (at < composite.size() && composite[at] == ',') {
      ++at;
      SkipSpaces(composite, at);
      bool left = at < composite.size() && composite[at] == '-';
      if (left) ++at;
      if (!ReadNumber(composite, at, MaxAlignment, alignment)) {
        ThrowMalformed(composite, at, "an alignment must be a whole number");
      }
      if (left) alignment = -alignment;
      SkipSpaces(composite, at);
    }
    std::string_view format;
    if (at < composite.size() && composite[at] == ':') {
      // The format runs to the next brace of either kind, so it cannot contain one, even inside
      // quotes.
      size_t close = composite.find_first_of("{}", at + 1);
      if (close == std::string_view::npos || composite[close] == '{') {
        ThrowMalformed(composite, itemStart, "a placeholder is not closed");
      }
      format = composite.substr(at + 1, close - at - 1);
      at = close;
    }
    // Anything left over after the index, alignment and format ends up here, such as the 1 in "{0
    // 1}". The error points at the opening brace.
    if (at >= composite.size() || composite[at] != '}') {
      ThrowMalformed(composite, itemStart, "a placeholder is not closed");
    }
    ++at;

    // Checked only when the item is reached, so a syntax error further left is reported first.
    if (static_cast<size_t>(index) >= args.size()) {
      std::string details = "The format string \"";
      details.append(composite).append("\" was given ").append(std::to_string(args.size())).append(" argument(s).");
      throw OrlimoCommonException::FromArgumentOutOfRange("index", index, details);
    }
    // Remembers where the value begins, so padding can go in front of it without a temporary
    // string. "[{0,5}]" with 42: the value starts at 1, its width is 2, and 3 spaces are inserted
    // at 1.
    const size_t valueStart = out.size();
    AppendText(out, args[static_cast<size_t>(index)], format);
    const size_t width = out.size() - valueStart;
    const size_t wanted = static_cast<size_t>(alignment < 0 ? -alignment : alignment);
    // The alignment is a minimum: a wider value is kept whole, never cut.
    if (width < wanted) {
      if (alignment > 0) out.insert(valueStart, wanted - width, ' ');
      else out.append(wanted - width, ' ');
    }
  }
}

}  // namespace Zephlark::Orlimo
