#include "tools/script_runner.h"

#include <cstdint>

namespace panel {
namespace {

enum class LineRead { Line, End, TooLong };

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
  return line.size() > longestLine ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

int runScript(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err) {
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
      return 1;
    }
    if (read == LineRead::End) break;
    ++number;
    std::string fault;
    if (read == LineRead::TooLong) {
      fault = "the line is longer than " + std::to_string(longestLine) + " characters";
    } else {
      const ParsedLine parsed = parseLine(line);
      if (parsed.kind == ParsedLine::Kind::Error) {
        fault = parsed.error;
      } else if (parsed.kind == ParsedLine::Kind::Command) {
        const Outcome outcome = session.run(parsed.command);
        if (outcome.quit) return 0;
        if (!outcome.ok) fault = outcome.message;
      }
    }
    if (fault.empty()) continue;
    out << std::flush;
    err << source.name << ":" << number << ": " << fault << std::endl;
    if (!source.interactive) return 1;
  }
  if (source.interactive) out << "\n";
  return 0;
}

}  // namespace panel
