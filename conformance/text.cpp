/*
 * Works byte by byte up to the terminating zero, without null checks or locale.
 */
#include "text.h"

namespace text {
namespace {

char lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

size_t length(const char* s) {
  size_t n = 0;
  while (s[n] != '\0') ++n;
  return n;
}

bool equal(const char* a, const char* b) {
  for (; *a != '\0' && *a == *b; ++a, ++b) {
  }
  // Also settles different lengths: for "AB" and "ABC" it compares the zero with 'C' and gives
  // false.
  return *a == *b;
}

bool equalNoCase(const char* a, const char* b) {
  for (; *a != '\0' && lower(*a) == lower(*b); ++a, ++b) {
  }
  return lower(*a) == lower(*b);
}

bool startsWithNoCase(const char* s, const char* prefix) {
  for (; *prefix != '\0'; ++s, ++prefix) {
    // A shorter s fails here at its zero, before anything beyond it is read.
    if (lower(*s) != lower(*prefix)) return false;
  }
  return true;
}

void copy(char* to, size_t capacity, const char* from) {
  size_t n = 0;
  for (; n + 1 < capacity && from[n] != '\0'; ++n) to[n] = from[n];
  // Written even when the text was cut, so capacity must be at least 1.
  to[n] = '\0';
}

}  // namespace text
