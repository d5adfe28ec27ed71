// The bench tool's commands, a row each. The parser reads a line by its
// command's row, help tells the rows, completion offers what their
// arguments name, and the session runs a command by its row's handler.
#pragma once

#include <span>
#include <string_view>
#include <vector>

#include "tools/panel_command.h"

namespace panel {

class Session;
struct Outcome;

// How the words after a command's name are read.
enum class Args { None, Text, Number, Decimal, Open, Button, Click, Key, Topic };

struct CommandRow {
  Verb verb;
  const char* name;
  const char* aliases;  // other names it is known by, a blank between them
  Args args;
  // What the first argument names (every word of it, for a name) and the
  // second one, so that completion offers what fits.
  ArgumentKind first;
  ArgumentKind second;
  // It may change the scene: it counts as a step, and becomes the last action.
  bool step;
  Outcome (*run)(Session& session, const Command& command);
  CommandGroup group;
  const char* usage;
  const char* meaning;
};

// In the order help lists them; a row's place is its verb's number.
std::span<const CommandRow> commandTable();

const CommandRow& commandRow(Verb verb);
// The command of that name or alias; null when there is none.
const CommandRow* commandRow(std::string_view name);
// The row's other names, one word each.
std::vector<std::string_view> aliasesOf(const CommandRow& row);

}  // namespace panel
