// Zero-terminated text helpers: the host links no C or C++ library for them.
#pragma once

#include <stddef.h>

namespace text {

size_t length(const char* s);
bool equal(const char* a, const char* b);
// ASCII letters compare without case.
bool equalNoCase(const char* a, const char* b);
bool startsWithNoCase(const char* s, const char* prefix);
// Copies at most capacity - 1 characters and terminates.
void copy(char* to, size_t capacity, const char* from);

}  // namespace text
