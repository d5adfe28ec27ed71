// Reading the mirror's scenario lines: keyword prefixes and decimal values.
#pragma once

#include <optional>
#include <string_view>

namespace proxa {

// True when text begins with keyword, ignoring the case of ASCII letters.
bool startsWithKeyword(std::string_view text, std::string_view keyword);

// True when both texts are equal, ignoring the case of ASCII letters.
bool equalIgnoringCase(std::string_view a, std::string_view b);

// A decimal int at the start of text: leading white space skipped, one sign
// allowed, digits up to the first non-digit. None when there are no digits or
// the number does not fit in an int.
std::optional<int> parseLeadingInt(std::string_view text);

}  // namespace proxa
