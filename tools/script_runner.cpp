#include "tools/script_runner.h"

#include <cstdint>
#include <string>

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
    } else if (read == LineRead::NotUtf8) {
      fault = "the line holds bytes that are not UTF-8; it was not run";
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
    // At the prompt the line in question is the one just typed.
    if (source.interactive) {
      err << fault << std::endl;
      continue;
    }
    err << source.name << ":" << number << ": " << fault << std::endl;
    return 1;
  }
  if (source.interactive) out << "\n";
  return 0;
}

}  // namespace panel
