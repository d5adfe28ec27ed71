// Keyboard scan codes (set 1) by the name printed on the key. Extended keys
// (the arrows, Home, Delete...) are 0x80 plus the code that follows their
// 0xE0 prefix, as the host numbers them.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "host/types.h"

namespace panel {

// The scan code of a letter key, either case; none for anything else.
std::optional<DWORD> scanCodeOfLetter(char letter);

// A key by name: a letter, a digit (the digit key of the main block: "1"
// is 0x02), or a name such as esc, enter, space, f1, up; any case.
std::optional<DWORD> scanCodeOfKey(std::string_view name);

// The key's name as key takes it ("S", "1", "esc"), or its code in hex.
std::string keyName(DWORD code);

// The names other than letters and digits, for help: "esc, enter, ...".
std::string keyNames();

}  // namespace panel
