// One line of a panel script, read into a command. Reading is pure: it
// knows nothing of the host, so a line's faults are found before it runs.
#pragma once

#include <ostream>
#include <string>
#include <string_view>
#include <vector>

#include "host/types.h"
#include "standin/scene_file.h"

namespace panel {

// The commands as the code names them. Their rows (tools/command_table.cpp)
// hold the rest, in this order, which is the order help lists them.
enum class Verb {
  Vessel,
  Planet,
  Delete,
  Open,
  Select,
  Mode,
  Launchpad,
  Frames,
  Pause,
  Resume,
  Warp,
  Refresh,
  Click,
  RightClick,
  Power,
  SelectPage,
  MenuPage,
  KeyLeft,
  KeyRight,
  View,
  SwitchPanel,
  Instruments,
  Focus,
  Disable,
  Button,
  Key,
  Save,
  Load,
  Picture,
  CockpitPicture,
  Menu,
  State,
  Mfds,
  Sheet,
  Source,
  History,
  Help,
  Quit,
};

struct Command {
  Verb verb = Verb::Help;
  std::string text;    // the name or the file; empty when none was given
  int number = 0;      // the button or the frame count
  double value = 0;    // a time acceleration or a refresh interval
  int heldFrames = 0;  // frames a click is held for
  int event = BUTTON_EVENT_PRESS;
  int width = 256;
  int height = 256;
  DWORD key = 0;
  std::string line;  // the command as written, without its comment
  // open's last word when it starts with a digit but is no size: the name
  // may still end with it (a vessel "Apollo 13"), else it is a bad size.
  std::string sizeWord;
  std::string sizeFault;  // why sizeWord is no size; empty when it is one or there is none
};

struct ParsedLine {
  enum class Kind { Empty, Command, Error } kind = Kind::Empty;
  Command command;
  std::string error;
};

// Blank lines and lines holding only a comment ('#' starting a word, to
// the end of the line) are empty.
ParsedLine parseLine(std::string_view line);

// What a command works on, as help groups them: the pilot's inputs go
// through the host's cockpit, which keeps some buttons and keys for itself;
// raw ones go straight to the MFD's display object.
enum class CommandGroup { Scene, Cockpit, Raw, Files };

// What a command's argument names, so that completion offers what fits.
enum class ArgumentKind { None, Command, Vessel, Mfd, Mode, Event, Key, File };

// The kind of the argument after the command's first `index` words (index
// 0 is the command's name itself: a command).
ArgumentKind argumentKind(std::string_view verb, std::size_t index);

// The commands' names and the other names that they are also known by.
std::vector<std::string> commandNames();
// The names button takes for its events.
std::vector<std::string> eventNames();

// The commands' usages in columns under their groups' headings, short
// enough for a terminal of 24 lines.
void writeHelp(std::ostream& out);
// The command table's rows, one line each under their groups' headings,
// usages aligned, and the notes after them.
void writeFullHelp(std::ostream& out);
// One command's usage, meaning and the notes that concern it; false when
// no command has that name.
bool writeCommandHelp(std::ostream& out, std::string_view name);

// The event's name as button takes it ("press", "right-held", "press+held"
// for bits that each have a name), or its number in hex when it has none.
std::string eventName(int event);

// Limits of the arguments, shared with the messages that name them.
constexpr int lastButton = 11;
// A click's last button is the host's: tools/host_buttons.h.
constexpr int smallestMfd = 64;
constexpr int largestMfd = standin::largestMfdSize;  // so that a scene file holds any MFD opened
constexpr int mostFrames = 100000;
constexpr int mostHeldFrames = 1000;

}  // namespace panel
