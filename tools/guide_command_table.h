// The panel tool's guide (doc/PANEL_TOOL.md) lists the commands in a table
// made from the command table, between two marker lines: the guide cannot
// tell a command otherwise than help does. `make guide-commands` writes the
// table anew.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace panel {

// The lines that enclose the table in the guide, each a line of its own.
inline constexpr std::string_view guideTableStart =
    "<!-- the table of commands, made from tools/command_table.cpp by make guide-commands -->";
inline constexpr std::string_view guideTableEnd = "<!-- end of the table of commands -->";

// The Markdown table, a row per command in help's order: its usage and
// what it does.
std::string guideCommandTable();

// The guide's lines between the markers; none, with the reason on error,
// when the guide does not have each marker once, the start first.
std::optional<std::string> guideTableSection(std::string_view guide, std::string* error);

// The guide with the lines between the markers made anew.
std::optional<std::string> withGuideCommandTable(std::string_view guide, std::string* error);

}  // namespace panel
