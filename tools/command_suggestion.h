// "did you mean": the command a mistyped name is one slip away from.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace panel {

// Whether a turns into b by one edit: a character put in, taken out or
// changed, or two neighbours swapped.
bool oneEditApart(std::string_view a, std::string_view b);

// The command names and aliases, in help's order, one edit from the word
// typed; none for a word of one character, which is one edit from q.
std::vector<std::string> commandsNear(std::string_view typed);

// "did you mean mode or load?" for those near the word, else "try help".
std::string suggestionFor(std::string_view typed);

}  // namespace panel
