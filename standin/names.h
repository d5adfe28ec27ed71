// Names of objects and modes compare ignoring the case of ASCII letters,
// whatever the locale.
#pragma once

#include <string>
#include <string_view>

namespace standin {

inline char lowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// The form under which a name is looked up: names equal ignoring case have
// the same key.
inline std::string nameKey(std::string_view name) {
  std::string key(name);
  for (char& c : key) c = lowerAscii(c);
  return key;
}

inline bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lowerAscii(a[i]) != lowerAscii(b[i])) return false;
  }
  return true;
}

}  // namespace standin
