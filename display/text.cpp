#include "display/text.h"

#include <limits.h>

namespace proxa {
namespace {

// ASCII only: scenario files are read the same whatever the locale.
char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

bool isSpace(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

size_t textLength(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

bool startsWithKeyword(const char* text, const char* keyword) {
  for (; *keyword != '\0'; ++text, ++keyword) {
    if (*text == '\0' || lowerAscii(*text) != lowerAscii(*keyword)) return false;
  }
  return true;
}

bool parseLeadingInt(const char* text, int& value) {
  while (isSpace(*text)) ++text;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';

  // Accumulate the magnitude in a wider type and stop as soon as it leaves
  // the range of int.
  const long long limit = negative ? -static_cast<long long>(INT_MIN) : INT_MAX;
  long long magnitude = 0;
  const char* digits = text;
  for (; isDigit(*text); ++text) {
    magnitude = magnitude * 10 + (*text - '0');
    if (magnitude > limit) return false;
  }
  if (text == digits) return false;
  value = static_cast<int>(negative ? -magnitude : magnitude);
  return true;
}

size_t formatInt(int value, char* out) {
  // Work on the magnitude as unsigned, so that INT_MIN needs no special case.
  unsigned magnitude = value < 0 ? 0u - static_cast<unsigned>(value) : static_cast<unsigned>(value);
  char reversed[10];
  size_t digits = 0;
  do {
    reversed[digits++] = static_cast<char>('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  size_t at = 0;
  if (value < 0) out[at++] = '-';
  while (digits > 0) out[at++] = reversed[--digits];
  out[at] = '\0';
  return at;
}

}  // namespace proxa
