// What Tab offers at the prompt for the word being typed: a command's name
// first, then what its argument names (a vessel, a mode, a button event, a
// key, a file), and nothing where any word would do. Words are read as the
// parser reads them (tools/line_words.h), and what is offered is written so
// that the parser reads back the name offered.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/panel_command.h"

namespace panel {

struct Completion {
  std::size_t wordStart = 0;       // where the word being typed starts in the line
  std::vector<std::string> words;  // what that word may become, each starting with what is typed of it
  bool endsWord = true;            // a blank goes after the one word found: false for a folder
};

// The names of the session that an argument kind asks for (vessels, modes,
// MFDs), as they are now.
using SessionNames = std::function<std::vector<std::string>(ArgumentKind)>;

// typed: the line from its start up to the cursor; the word being typed is
// its last one (empty after a blank). A name of more than one word is
// matched as a whole, as the parser joins its words. Files are found as the
// session finds them (inFolder, tools/panel_options.h): a name with a
// folder in it from the current folder, a bare one in folder.
Completion completeWord(std::string_view typed, const SessionNames& names, const std::string& folder = ".");

}  // namespace panel
