#pragma once
// Writes one number with a standard or custom format; the formats are described in text_format.h.

#include <string>
#include <string_view>

#include "framework/utility/text_format.h"

namespace Zephlark::Orlimo::NumberText {

// `number` must be an integer, float or double argument. Throws OrlimoCommonException for a format
// that is not supported.
void Append(std::string& out, const FormatArg& number, std::string_view format);

}  // namespace Zephlark::Orlimo::NumberText
