/*
 * Strips rich-text tags from a line in one pass and applies the case spans on the way. TagLength
 * alone decides what counts as a tag, so HasRichTextTags and PlainText agree on it.
 */
#include "engine/render/rich_text.h"

#include <cctype>

namespace Engine {

namespace {

// The length of the tag starting at `at` ('<' ... '>'), or 0 when none starts there.
size_t TagLength(std::string_view text, size_t at) {
  // The shortest tag has three characters, as in "<b>", so at least two must follow the '<'.
  if (at + 2 >= text.size() || text[at] != '<') return 0;
  const unsigned char first = static_cast<unsigned char>(text[at + 1]);
  if (!(std::isalpha(first) || first == '/' || first == '#')) return 0;
  for (size_t i = at + 1; i < text.size(); ++i) {
    // A second '<' before any '>' means the first opened nothing: in "<a<b>" only "<b>" is a tag.
    if (text[i] == '<') return 0;
    if (text[i] == '>') return i - at + 1;
  }
  return 0;
}

}  // namespace

bool HasRichTextTags(std::string_view text) {
  for (size_t i = text.find('<'); i != std::string_view::npos; i = text.find('<', i + 1)) {
    if (TagLength(text, i) > 0) return true;
  }
  return false;
}

std::string PlainText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  enum class Case { Keep, Lower, Upper };
  Case current = Case::Keep;
  for (size_t i = 0; i < text.size();) {
    if (const size_t length = TagLength(text, i)) {
      const std::string_view tag = text.substr(i + 1, length - 2);
      if (tag == "lowercase") current = Case::Lower;
      else if (tag == "uppercase" || tag == "allcaps") current = Case::Upper;
      else if (tag == "/lowercase" || tag == "/uppercase" || tag == "/allcaps") current = Case::Keep;
      i += length;
      continue;
    }
    // The case functions take values in the unsigned char range; a negative char would be
    // undefined behaviour.
    const unsigned char c = static_cast<unsigned char>(text[i++]);
    out += static_cast<char>(current == Case::Lower   ? std::tolower(c)
                             : current == Case::Upper ? std::toupper(c)
                                                      : c);
  }
  return out;
}

}  // namespace Engine
