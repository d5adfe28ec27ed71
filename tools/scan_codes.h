// Keyboard scan codes (set 1) by the letter printed on the key.
#pragma once

#include <optional>

#include "host/types.h"

namespace panel {

// The scan code of a letter key, either case; none for anything else.
std::optional<DWORD> scanCodeOfLetter(char letter);

}  // namespace panel
