#include "tools/script_runner.h"

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/file_io.h"
#include "tools/script_buffer.h"
#include "tools/terminal_text.h"

namespace panel {
namespace {

enum class LineRead { Line, End, TooLong, NotUtf8 };

// The next line without its line break; a last line needs none. Of a line
// too long, the rest up to its line break is passed over when skipRest is
// set (a person at the prompt goes on), else left unread: the input may
// have no line break at all.
LineRead readLine(std::istream& in, std::string& line, bool skipRest) {
  line.clear();
  std::streambuf& bytes = *in.rdbuf();
  using traits = std::streambuf::traits_type;
  for (auto c = bytes.sbumpc(); !traits::eq_int_type(c, traits::eof()); c = bytes.sbumpc()) {
    if (traits::to_char_type(c) == '\n') return LineRead::Line;
    if (line.size() < longestLine) {
      line.push_back(traits::to_char_type(c));
      continue;
    }
    while (skipRest && !traits::eq_int_type(c, traits::eof()) && traits::to_char_type(c) != '\n') c = bytes.sbumpc();
    return LineRead::TooLong;
  }
  return line.empty() ? LineRead::End : LineRead::Line;
}

LineRead readEdited(PromptReader& editor, std::string& line) {
  std::optional<std::string> typed = editor.readLine(promptText);
  if (!typed) return LineRead::End;
  line = std::move(*typed);
  if (line.size() > longestLine) return LineRead::TooLong;
  // What the terminal sent is taken as UTF-8; bytes that are none would
  // reach names and files as something the user never saw.
  return editor.lineWasUtf8() && isUtf8(line) ? LineRead::Line : LineRead::NotUtf8;
}

}  // namespace

std::size_t utf8Length(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

std::optional<char32_t> utf8Character(std::string_view text, std::size_t& at) {
  if (at >= text.size()) return std::nullopt;
  const auto lead = static_cast<unsigned char>(text[at]);
  const std::size_t length = utf8Length(lead);
  if (length == 0 || text.size() - at < length) return std::nullopt;
  char32_t code = lead & (0x7Fu >> (length == 1 ? 0 : length));
  for (std::size_t i = 1; i < length; ++i) {
    const auto next = static_cast<unsigned char>(text[at + i]);
    if ((next & 0xC0u) != 0x80u) return std::nullopt;
    code = (code << 6) | (next & 0x3Fu);
  }
  const char32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
  if (code < smallest[length] || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) return std::nullopt;
  at += length;
  return code;
}

bool isUtf8(std::string_view text) {
  std::size_t at = 0;
  while (at < text.size()) {
    if (!utf8Character(text, at)) return false;
  }
  return true;
}

namespace {

enum class RunEnd { Done, Quit, Fault };

// The script files being run, the outermost first.
using Running = std::vector<std::string>;

RunEnd runLines(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err, Running& running);

// history: the lines numbered from 1, as shells number theirs.
std::string listHistory(const ScriptSource& source, std::ostream& out) {
  if (!source.history) return "no history: lines are kept only as they are typed at a terminal's prompt";
  std::size_t number = 0;
  for (const std::string& line : source.history->lines()) {
    const std::string count = std::to_string(++number);
    out << std::string(count.size() < 5 ? 5 - count.size() : 0, ' ') << count << "  " << terminalText(line) << "\n";
  }
  return {};
}

// source FILE: the file's lines run as a script of their own, named by
// their own lines; fault is empty when the fault was told already.
RunEnd sourceScript(const Command& command, const ScriptSource& outer, Session& session, std::ostream& out,
                    std::ostream& err, Running& running, std::string& fault) {
  const std::string path = session.pathOf(command.text);
  for (const std::string& file : running) {
    std::error_code unknown;
    if (std::filesystem::equivalent(file, path, unknown)) {
      fault = path + " is running already: a script cannot source itself";
      return RunEnd::Fault;
    }
  }
  std::string error;
  const std::unique_ptr<platform::InputFile> input = platform::InputFile::open(path, &error);
  if (!input) {
    fault = error;
    return RunEnd::Fault;
  }
  ScriptBuffer bytes(*input);
  std::istream lines(&bytes);
  ScriptSource inner{lines, path, false, [&bytes] { return bytes.failure(); }};
  inner.referee = outer.referee;
  inner.history = outer.history;
  inner.file = path;
  running.push_back(path);
  const RunEnd end = runLines(inner, session, out, err, running);
  running.pop_back();
  // The script's own line told its fault; a script that sourced it names
  // the line it stopped on too.
  if (end == RunEnd::Fault && !outer.interactive) fault = "the script " + path + " stopped";
  return end;
}

RunEnd runLines(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err, Running& running) {
  std::string line;
  // 64 bits: standard input may bring more lines than an int counts.
  std::uint64_t number = 0;
  while (true) {
    LineRead read;
    if (source.editor) {
      out << std::flush;
      read = readEdited(*source.editor, line);
    } else {
      if (source.interactive) out << promptText << std::flush;
      read = readLine(source.lines, line, source.interactive);
    }
    // A line cut short by a failed read is not run.
    const std::string failure = source.readFailure ? source.readFailure() : std::string();
    if (!failure.empty()) {
      out << std::flush;
      err << failure << std::endl;
      return RunEnd::Fault;
    }
    if (read == LineRead::End) break;
    ++number;
    std::string fault;
    bool faulted = false;
    if (read == LineRead::TooLong) {
      fault = "the line is longer than " + std::to_string(longestLine) + " characters";
    } else if (read == LineRead::NotUtf8) {
      fault = "the line holds bytes that are not UTF-8; it was not run";
    } else {
      const ParsedLine parsed = parseLine(line);
      if (parsed.kind == ParsedLine::Kind::Error) {
        fault = parsed.error;
      } else if (parsed.kind == ParsedLine::Kind::Command) {
        const Command& command = parsed.command;
        if (source.referee) {
          source.referee->setPlace(source.interactive ? command.line : source.name + ":" + std::to_string(number));
        }
        if (command.verb == Verb::Source) {
          const RunEnd end = sourceScript(command, source, session, out, err, running, fault);
          if (end == RunEnd::Quit) return end;
          faulted = end == RunEnd::Fault;
        } else if (command.verb == Verb::History) {
          fault = listHistory(source, out);
        } else {
          const Outcome outcome = session.run(command);
          if (outcome.quit) return RunEnd::Quit;
          if (!outcome.ok) fault = outcome.message;
        }
      }
    }
    faulted = faulted || !fault.empty();
    if (!faulted) continue;
    out << std::flush;
    // At the prompt the line in question is the one just typed.
    if (source.interactive) {
      if (!fault.empty()) err << fault << std::endl;
      continue;
    }
    err << source.name << ":" << number << ": " << fault << std::endl;
    return RunEnd::Fault;
  }
  if (source.interactive) out << "\n";
  return RunEnd::Done;
}

}  // namespace

int runScript(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err) {
  const std::size_t misusesBefore = source.referee ? source.referee->count() : 0;
  Running running;
  if (!source.file.empty()) running.push_back(source.file);
  const RunEnd end = runLines(source, session, out, err, running);
  if (source.referee && source.referee->count() > misusesBefore) return misuseExitStatus;
  return end == RunEnd::Fault ? 1 : 0;
}

}  // namespace panel
