// Text in a picture fitted to the room it has: measured as the platform's
// font draws it, shortened with an ellipsis or broken into lines rather
// than cut off at the edge.
#pragma once

#include <string>
#include <vector>

namespace panel {

// The text when it fits in width, else as much of its start as fits with
// "..." after it.
std::string shortenedToFit(const std::string& text, int width);

// The text in at most mostLines lines that each fit in width: broken after
// a '-', '_', '.' or blank where one is near enough, else where the width
// ends; the last line shortened when the text is longer still.
std::vector<std::string> linesToFit(const std::string& text, int width, int mostLines);

}  // namespace panel
