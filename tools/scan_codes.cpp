/*
 * Translates between the names of keys and their scan codes, both ways, without keeping any state.
 * Single characters are looked up as digits or letters, longer names in the table of named keys.
 * The way back tries the same sets and ends in a hexadecimal text for a code that none of them
 * holds.
 */
#include "tools/scan_codes.h"

#include <cstdio>

namespace panel {
namespace {

struct NamedKey {
  const char* name;
  DWORD code;
};

// The first name of a code is the one keyName gives.
constexpr NamedKey namedKeys[] = {
    {"esc", 0x01},   {"escape", 0x01}, {"minus", 0x0C},     {"equals", 0x0D}, {"backspace", 0x0E}, {"tab", 0x0F},
    {"enter", 0x1C}, {"return", 0x1C}, {"semicolon", 0x27}, {"grave", 0x29},  {"comma", 0x33},     {"period", 0x34},
    {"slash", 0x35}, {"space", 0x39},  {"f1", 0x3B},        {"f2", 0x3C},     {"f3", 0x3D},        {"f4", 0x3E},
    {"f5", 0x3F},    {"f6", 0x40},     {"f7", 0x41},        {"f8", 0x42},     {"f9", 0x43},        {"f10", 0x44},
    {"f11", 0x57},   {"f12", 0x58},    {"home", 0xC7},      {"up", 0xC8},     {"pgup", 0xC9},      {"left", 0xCB},
    {"right", 0xCD}, {"end", 0xCF},    {"down", 0xD0},      {"pgdn", 0xD1},   {"insert", 0xD2},    {"delete", 0xD3},
};

// The digit keys of the main block, 1 to 9 and then 0.
constexpr DWORD digitOne = 0x02;
// The code right after that of 9, which is 0x0A.
constexpr DWORD digitZero = 0x0B;

char lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool sameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::optional<DWORD> scanCodeOfLetter(char letter) {
  // Index by letter from A; the codes follow the keyboard's rows.
  static constexpr DWORD codes[26] = {
      0x1E, 0x30, 0x2E, 0x20, 0x12, 0x21, 0x22, 0x23, 0x17, 0x24, 0x25, 0x26, 0x32,  // A..M
      0x31, 0x18, 0x19, 0x10, 0x13, 0x1F, 0x14, 0x16, 0x2F, 0x11, 0x2D, 0x15, 0x2C,  // N..Z
  };
  // Either case gives the same key: 'c' becomes 'C', index 2, code 0x2E.
  if (letter >= 'a' && letter <= 'z') letter = static_cast<char>(letter - 'a' + 'A');
  if (letter < 'A' || letter > 'Z') return std::nullopt;
  return codes[letter - 'A'];
}

std::optional<DWORD> scanCodeOfKey(std::string_view name) {
  if (name.size() == 1) {
    const char c = name[0];
    if (c == '0') return digitZero;
    // '3' gives 0x02 + 2 = 0x04.
    if (c >= '1' && c <= '9') return digitOne + static_cast<DWORD>(c - '1');
    return scanCodeOfLetter(c);
  }
  // An empty name also gets here and matches nothing.
  for (const NamedKey& key : namedKeys) {
    if (sameIgnoringCase(name, key.name)) return key.code;
  }
  return std::nullopt;
}

std::string keyName(DWORD code) {
  for (char c = 'A'; c <= 'Z'; ++c) {
    if (scanCodeOfLetter(c) == code) return std::string(1, c);
  }
  if (code == digitZero) return "0";
  // The upper bound leaves out zero, which would otherwise come out as the character after '9'.
  // 0x04 gives '1' + 2, so "3".
  if (code >= digitOne && code < digitZero) return std::string(1, static_cast<char>('1' + (code - digitOne)));
  for (const NamedKey& key : namedKeys) {
    if (key.code == code) return key.name;
  }
  // At least two digits, so 0x9D gives "0x9D"; scanCodeOfKey does not read this form back.
  char hex[16];
  std::snprintf(hex, sizeof hex, "0x%02lX", static_cast<unsigned long>(code));
  return hex;
}

std::string keyNames() {
  std::string names;
  DWORD previous = 0;
  for (const NamedKey& key : namedKeys) {
    // Compares with the entry before only, so names sharing a code must stay next to each other in
    // the table.
    if (key.code == previous) continue;  // a second name of the same key
    previous = key.code;
    names += (names.empty() ? "" : ", ") + std::string(key.name);
  }
  return names;
}

}  // namespace panel
