// Small text helpers for the mirror's scenario lines. The shipped module has
// no C++ library to lean on, so these work on zero-terminated texts.
#pragma once

#include <stddef.h>

namespace proxa {

size_t textLength(const char* text);

// True when text begins with keyword, ignoring the case of ASCII letters.
bool startsWithKeyword(const char* text, const char* keyword);

// A decimal int at the start of text: leading white space skipped, one sign
// allowed, digits up to the first non-digit. False when there are no digits
// or the number does not fit in an int.
bool parseLeadingInt(const char* text, int& value);

// Writes value in decimal at out, which has room for 12 characters, and
// returns the number of characters written, without the terminating zero.
size_t formatInt(int value, char* out);

}  // namespace proxa
