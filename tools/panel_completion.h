// What Tab offers at the prompt for the word being typed: a command's name
// first, then what its argument names (a vessel, a mode, a button event, a
// key, a file), and nothing where any word would do.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/panel_command.h"

namespace panel {

struct Completion {
  bool files = false;              // the argument is a file: the editor's own file names
  std::vector<std::string> words;  // what the word being typed may become
};

// The names of the session that an argument kind asks for (vessels, modes,
// MFDs), as they are now.
using SessionNames = std::function<std::vector<std::string>(ArgumentKind)>;

// typed: the line from its start up to the cursor; the word being typed is
// its last one (empty after a blank). A name of more than one word is
// matched as a whole, and only its last words are offered.
Completion completeWord(std::string_view typed, const SessionNames& names);

}  // namespace panel
