#include "tools/edit_line_reader.h"

#include <algorithm>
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
#include "tools/terminal_text.h"

namespace panel {
namespace {

// The reader whose prompt is up: libedit's completer is a plain function.
const SessionNames* activeNames = nullptr;
const std::string* activeFolder = nullptr;

// libedit counts the line's characters; its buffer holds UTF-8 bytes.
std::size_t bytesOf(std::string_view line, int characters) {
  std::size_t at = 0;
  for (int counted = 0; at < line.size() && counted < characters; ++counted) {
    ++at;
    while (at < line.size() && (static_cast<unsigned char>(line[at]) & 0xC0) == 0x80) ++at;
  }
  return at;
}

char* copied(std::string_view text) {
  char* copy = static_cast<char*>(std::malloc(text.size() + 1));
  if (!copy) return nullptr;
  std::memcpy(copy, text.data(), text.size());
  copy[text.size()] = '\0';
  return copy;
}

// The longest start that all share, not cut inside a character.
std::string_view sharedStart(const std::vector<std::string>& words) {
  std::string_view shared = words.front();
  for (const std::string& word : words) {
    std::size_t same = 0;
    while (same < shared.size() && same < word.size() && shared[same] == word[same]) ++same;
    shared = shared.substr(0, same);
  }
  while (!shared.empty() && shared.size() < words.front().size() &&
         (static_cast<unsigned char>(words.front()[shared.size()]) & 0xC0) == 0x80) {
    shared.remove_suffix(1);
  }
  return shared;
}

// The words on a line of their own below the one typed, as everything the
// tool prints shows them; libedit then draws its prompt and line again.
void listEscaped(const std::vector<std::string>& words) {
  std::FILE* out = rl_outstream ? rl_outstream : stdout;
  std::string list = "\n";
  for (const std::string& word : words) list += terminalText(word) + "  ";
  list += "\n";
  std::fputs(list.c_str(), out);
  std::fflush(out);
  rl_forced_update_display();
}

// libedit replaces its own word, from start to the cursor (both counted in
// characters), with what is returned: the first entry what all the words
// share, then each word, then none. Each is malloc'd; libedit frees them.
char** complete(const char*, int start, int end) {
  rl_attempted_completion_over = 1;  // never libedit's own file names
  const std::string_view line(rl_line_buffer ? rl_line_buffer : "");
  const std::string_view typed = line.substr(0, bytesOf(line, end));
  const std::size_t from = bytesOf(typed, start);
  const Completion found =
      completeWord(typed, activeNames ? *activeNames : nullptr, activeFolder ? *activeFolder : std::string("."));
  if (found.words.empty()) return nullptr;
  // Each word starts with all that is typed of it, so each line completed
  // starts with the line typed.
  std::vector<std::string> replacing;  // libedit's word in each
  for (const std::string& word : found.words) {
    replacing.push_back((std::string(typed.substr(0, found.wordStart)) + word).substr(from));
  }
  rl_completion_append_character = found.endsWord ? ' ' : '\0';
  // libedit lists the words as they are, control characters and all: such a
  // list is shown here, escaped, and libedit is given what they share only.
  const bool listedHere =
      replacing.size() > 1 &&
      std::any_of(found.words.begin(), found.words.end(), [](const std::string& w) { return terminalText(w) != w; });
  if (listedHere) {
    listEscaped(found.words);
    rl_completion_append_character = '\0';
  }
  // As rl_completion_matches lays them out, one word too.
  const std::size_t offered = listedHere ? 0 : replacing.size();
  char** matches = static_cast<char**>(std::calloc(offered + 2, sizeof(char*)));
  if (!matches) return nullptr;
  matches[0] = copied(sharedStart(replacing));
  for (std::size_t i = 0; i < offered; ++i) matches[i + 1] = copied(replacing[i]);
  return matches;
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
    // A NUL (Ctrl-Space) is no character of a line; libedit would take the
    // key after it, Enter too, as a character of the line.
    if (lead == 0) continue;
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

EditLineReader::EditLineReader(PromptHistory& history, std::ostream& err, SessionNames names, std::string folder)
    : history_(history), err_(err), names_(std::move(names)), folder_(std::move(folder)) {
  readUtf8();
  activeNames = &names_;
  activeFolder = &folder_;
  // Words split at blanks only, as the parser's do; quotes and backslashes
  // are the completer's to write.
  rl_basic_word_break_characters = " \t";
  rl_completer_quote_characters = "";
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
  activeFolder = nullptr;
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
  // A line the session refuses whole is not worth typing again; one with a
  // line break typed in it (Ctrl-V Enter) would come back as two.
  if (line.size() > longestLine || !isUtf8(line) || line.find_first_of("\r\n") != std::string::npos ||
      !history_.worthKeeping(line)) {
    return line;
  }
  add_history(line.c_str());
  std::string error;
  if (!history_.add(line, &error) && !keepFailed_) {
    keepFailed_ = true;
    err_ << "proxa_panel: the history is kept for this session only: " << error << std::endl;
  }
  return line;
}

}  // namespace panel
