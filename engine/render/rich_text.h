#pragma once
// The rich-text tags the game's texts carry ("<#004DFF>+2</color> damage", "<lowercase>...")
// turned into the plain line the UI drawer shows: colour, size and style tags are dropped, and
// <lowercase> / <uppercase> spans change the case of what they hold. A '<' that opens no tag (a
// space or digit after it, or no closing '>') is kept as text.

#include <string>
#include <string_view>

namespace Engine {

// Whether the text holds anything that looks like a tag (so plain texts skip the copy).
bool HasRichTextTags(std::string_view text);

// The text without its tags, case spans applied.
std::string PlainText(std::string_view richText);

}  // namespace Engine
