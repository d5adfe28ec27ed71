#include "tools/edit_line_reader.h"

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>

#include <editline/readline.h>

#include "tools/panel_command.h"

namespace panel {
namespace {

// The commands whose names start with text, one a call, as the completer
// asks for them: state 0 starts over. Each is malloc'd; libedit frees it.
char* nextCommand(const char* text, int state) {
  static std::size_t next = 0;
  if (state == 0) next = 0;
  const std::vector<VerbHelp>& rows = commandHelp();
  const std::string_view start(text);
  while (next < rows.size()) {
    const std::string_view usage(rows[next++].usage);
    const std::string_view name = usage.substr(0, usage.find(' '));
    if (name.substr(0, start.size()) != start) continue;
    char* copy = static_cast<char*>(std::malloc(name.size() + 1));
    if (!copy) return nullptr;
    std::memcpy(copy, name.data(), name.size());
    copy[name.size()] = '\0';
    return copy;
  }
  return nullptr;
}

// The first word is a command; after it, libedit's own file names.
char** complete(const char* text, int start, int) {
  if (start != 0) return nullptr;
  return rl_completion_matches(text, nextCommand);
}

// Ctrl-C at the prompt drops the line being typed, as in a shell; while a
// command runs it ends the tool, as it did before there was a prompt.
volatile std::sig_atomic_t atPrompt = 0;
volatile std::sig_atomic_t interrupted = 0;

void onInterrupt(int signal) {
  if (atPrompt) {
    interrupted = 1;
    return;
  }
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

// Without SA_RESTART the read that libedit waits in ends, and readline
// returns none.
struct sigaction interruptAction() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  return action;
}

}  // namespace

EditLineReader::EditLineReader(PromptHistory& history, std::ostream& err) : history_(history), err_(err) {
  // The name that ~/.editrc settings can be given for.
  rl_readline_name = const_cast<char*>("proxa_panel");
  rl_attempted_completion_function = complete;
  using_history();
  stifle_history(static_cast<int>(historyLength));
  for (const std::string& line : history_.lines()) add_history(line.c_str());
  const struct sigaction action = interruptAction();
  sigaction(SIGINT, &action, &previousInterrupt_);
}

EditLineReader::~EditLineReader() {
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  clear_history();
}

std::optional<std::string> EditLineReader::readLine(const char* prompt) {
  std::unique_ptr<char, decltype(&std::free)> typed(nullptr, &std::free);
  while (true) {
    interrupted = 0;
    atPrompt = 1;
    typed.reset(readline(prompt));
    atPrompt = 0;
    if (typed || !interrupted) break;
    std::fputs("\n", rl_outstream ? rl_outstream : stdout);
  }
  if (!typed) return std::nullopt;
  std::string line(typed.get());
  if (!history_.worthKeeping(line)) return line;
  add_history(line.c_str());
  std::string error;
  if (!history_.add(line, &error) && !keepFailed_) {
    keepFailed_ = true;
    err_ << "proxa_panel: the history is kept for this session only: " << error << std::endl;
  }
  return line;
}

}  // namespace panel
