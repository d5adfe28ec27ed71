#include "tools/edit_line_reader.h"

#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include <langinfo.h>
#include <poll.h>
#include <unistd.h>

#include <editline/readline.h>

#include "tools/panel_command.h"

namespace panel {
namespace {

// The reader whose prompt is up: libedit's completer is a plain function.
const SessionNames* activeNames = nullptr;
std::vector<std::string> offered;

// The words offered, one a call, as the completer asks for them: state 0
// starts over. Each is malloc'd; libedit frees it.
char* nextOffered(const char*, int state) {
  static std::size_t next = 0;
  if (state == 0) next = 0;
  if (next >= offered.size()) return nullptr;
  const std::string& word = offered[next++];
  char* copy = static_cast<char*>(std::malloc(word.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, word.c_str(), word.size() + 1);
  return copy;
}

char** complete(const char* text, int, int end) {
  const Completion found = completeWord(std::string_view(rl_line_buffer, static_cast<std::size_t>(end)),
                                        activeNames ? *activeNames : nullptr);
  // File names only where a file is asked for.
  rl_attempted_completion_over = found.files ? 0 : 1;
  if (found.files) return nullptr;
  offered = found.words;
  return offered.empty() ? nullptr : rl_completion_matches(text, nextOffered);
}

// libedit reads and writes characters as the locale's: without a UTF-8 one
// it drops every byte above 0x7F. The user's locale is kept when it is
// UTF-8 already.
void readUtf8() {
  const char* chosen = std::setlocale(LC_CTYPE, "");
  if (chosen && std::strstr(nl_langinfo(CODESET), "UTF-8")) return;
  if (!std::setlocale(LC_CTYPE, "C.UTF-8")) std::setlocale(LC_CTYPE, "C.utf8");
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

// Without SA_RESTART the wait for the terminal's next byte ends, and
// readline returns none.
struct sigaction interruptAction() {
  struct sigaction action {};
  action.sa_handler = onInterrupt;
  sigemptyset(&action.sa_mask);
  action.sa_flags = 0;
  return action;
}

// Set when the terminal sent bytes that are no UTF-8 since the prompt came
// up; libedit would drop them without a word.
bool invalidBytes = false;

// A byte read past a broken sequence, to be read again: it may be Enter.
int pushedBack = -1;

// One byte from the terminal; -1 at its end or after Ctrl-C. The wait
// lets SIGINT in only while it waits, so that a Ctrl-C that comes while a
// byte before it is handled still ends the wait.
int nextByte(int terminal) {
  if (pushedBack >= 0) return std::exchange(pushedBack, -1);
  sigset_t interrupt;
  sigset_t before;
  sigemptyset(&interrupt);
  sigaddset(&interrupt, SIGINT);
  sigprocmask(SIG_BLOCK, &interrupt, &before);
  pollfd ready{terminal, POLLIN, 0};
  const bool readable = !interrupted && ppoll(&ready, 1, nullptr, &before) > 0;
  sigprocmask(SIG_SETMASK, &before, nullptr);
  unsigned char byte = 0;
  return readable && !interrupted && read(terminal, &byte, 1) == 1 ? byte : -1;
}

// The terminal's next character, decoded from UTF-8 here rather than by
// the locale, so that bytes which are none are noticed.
int nextCharacter(FILE* in) {
  const int terminal = fileno(in);
  while (true) {
    const int lead = nextByte(terminal);
    if (lead < 0x80) return lead;
    const std::size_t length = utf8Length(static_cast<unsigned char>(lead));
    std::string bytes(1, static_cast<char>(lead));
    while (bytes.size() < length) {
      const int next = nextByte(terminal);
      if (next < 0) return -1;
      if ((next & 0xC0) != 0x80) {
        pushedBack = next;
        break;
      }
      bytes.push_back(static_cast<char>(next));
    }
    std::size_t at = 0;
    const std::optional<char32_t> character = utf8Character(bytes, at);
    if (!character || at != bytes.size()) {
      invalidBytes = true;
      continue;
    }
    return static_cast<int>(*character);
  }
}

}  // namespace

EditLineReader::EditLineReader(PromptHistory& history, std::ostream& err, SessionNames names)
    : history_(history), err_(err), names_(std::move(names)) {
  readUtf8();
  activeNames = &names_;
  // The name that ~/.editrc settings can be given for.
  rl_readline_name = const_cast<char*>("proxa_panel");
  rl_attempted_completion_function = complete;
  rl_getc_function = nextCharacter;
  using_history();
  stifle_history(static_cast<int>(historyLength));
  for (const std::string& line : history_.lines()) add_history(line.c_str());
  const struct sigaction action = interruptAction();
  sigaction(SIGINT, &action, &previousInterrupt_);
}

EditLineReader::~EditLineReader() {
  activeNames = nullptr;
  sigaction(SIGINT, &previousInterrupt_, nullptr);
  clear_history();
}

std::optional<std::string> EditLineReader::readLine(const char* prompt) {
  std::unique_ptr<char, decltype(&std::free)> typed(nullptr, &std::free);
  while (true) {
    interrupted = 0;
    invalidBytes = false;
    pushedBack = -1;
    atPrompt = 1;
    typed.reset(readline(prompt));
    atPrompt = 0;
    if (typed || !interrupted) break;
    std::fputs("\n", rl_outstream ? rl_outstream : stdout);
  }
  if (!typed) return std::nullopt;
  std::string line(typed.get());
  lineWasUtf8_ = !invalidBytes;
  if (!lineWasUtf8_) return line;
  // A line the session refuses whole is not worth typing again.
  if (line.size() > longestLine || !isUtf8(line) || !history_.worthKeeping(line)) return line;
  add_history(line.c_str());
  std::string error;
  if (!history_.add(line, &error) && !keepFailed_) {
    keepFailed_ = true;
    err_ << "proxa_panel: the history is kept for this session only: " << error << std::endl;
  }
  return line;
}

}  // namespace panel
