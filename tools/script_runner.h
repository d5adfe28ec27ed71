// Runs a session from lines of text: a script file, standard input, or a
// person at the prompt.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "tools/bench_referee.h"
#include "tools/panel_session.h"
#include "tools/prompt_history.h"

namespace panel {

// Lines typed at a prompt that it shows itself, as a line editor does.
class PromptReader {
 public:
  virtual ~PromptReader() = default;
  // The next line without its line break; none at the end of the input.
  virtual std::optional<std::string> readLine(const char* prompt) = 0;
  // False when the terminal sent bytes for that line that are no UTF-8,
  // which the editor cannot keep in it.
  virtual bool lineWasUtf8() const { return true; }
};

struct ScriptSource {
  std::istream& lines;
  std::string name;  // in messages: NAME:LINE: message
  // At the prompt a fault is reported and the session goes on; in a script
  // it ends the run.
  bool interactive = false;
  // Why the lines ended before the end of the input ("cannot read NAME:
  // reason"); empty when they did not. None: the lines cannot fail.
  std::function<std::string()> readFailure = nullptr;
  // At the prompt, the reader that edits the lines; none: they are read
  // from lines, after the prompt is written to out.
  PromptReader* editor = nullptr;
  // Told where the run is before each command, so that a misuse of the
  // host is named with its line; none: misuses are not the run's to tell.
  BenchReferee* referee = nullptr;
  // The lines typed at the prompt, for history; none when none are kept.
  const PromptHistory* history = nullptr;
  // The script's file, when the lines are one: source refuses to run it
  // again inside itself.
  std::string file = {};
};

// What the prompt shows.
constexpr const char* promptText = "proxa> ";

// Longer lines are a fault: no command needs them, and a file such as
// /dev/zero would otherwise be read into memory without end.
constexpr std::size_t longestLine = 1u << 20;

// How many bytes the UTF-8 sequence that lead starts has: 1 to 4, or 0
// when no sequence starts with that byte.
std::size_t utf8Length(unsigned char lead);

// The character of the UTF-8 sequence at text[at], with at moved past it;
// none when no well-formed one is there (an overlong form, a surrogate,
// anything past U+10FFFF, a sequence cut short).
std::optional<char32_t> utf8Character(std::string_view text, std::size_t& at);

// Whether the whole of text is well-formed UTF-8.
bool isUtf8(std::string_view text);

// 0 when every command ran (or quit ended the run), 1 after a fault or when
// the input could not be read to its end, misuseExitStatus when the
// referee heard a misuse of the host meanwhile, whatever else happened.
int runScript(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err);

}  // namespace panel
