// The rules on names and lines, each once: what the readers do to a line,
// said as why a text would not come back.
#include "standin/reader_rules.h"

#include "standin/scenario_text.h"

namespace standin {
namespace {

bool holds(std::string_view text, char c) { return text.find(c) != std::string_view::npos; }

// Both readers cut a file at LF; the host reads a line as C text, so a NUL
// ends it, and both parsers refuse a line with one as a binary file's.
const char* lineBreakFault(std::string_view text) {
  if (holds(text, '\n')) return "holds a line break";
  if (holds(text, '\0')) return "holds a NUL character";
  return nullptr;
}

// The host's reader cuts a line off at ';', where a comment starts. The
// two formats word the reason each in its own way; the rule is this one.
bool holdsCommentMark(std::string_view text) { return holds(text, ';'); }

const char* blockEndFault(std::string_view line) { return endsMfdBlock(line) ? "would end the block" : nullptr; }

// The simulator's files are plain text: a CR belongs to a line end only.
const char* plainTextFault(std::string_view text) {
  if (const char* why = lineBreakFault(text)) return why;
  if (holds(text, '\r')) return "holds a carriage return";
  return nullptr;
}

}  // namespace

const char* sceneTextFault(std::string_view text) {
  if (const char* why = lineBreakFault(text)) return why;
  if (!text.empty() && text.back() == '\r') return "ends in a carriage return";
  if (!text.empty() && isBlank(text.front())) return "starts with a space or tab";
  return nullptr;
}

const char* sceneOwnLineFault(std::string_view line) {
  if (const char* why = sceneTextFault(line)) return why;
  return blockEndFault(line);
}

const char* hostReaderFault(std::string_view text) {
  if (holdsCommentMark(text)) return "holds a ';', where the host's reader cuts a line off";
  if (!text.empty() && (isBlank(text.front()) || isBlank(text.back()))) {
    return "starts or ends with a blank, which the host's reader drops";
  }
  return nullptr;
}

const char* scenarioNameFault(std::string_view name) {
  if (name.empty()) return "is empty";
  if (name.find_first_of(blanks) != std::string_view::npos) return "holds a blank";
  if (holds(name, ':')) return "holds a ':'";
  if (holdsCommentMark(name)) return "holds a ';', where the host's reader cuts a comment";
  if (const char* why = plainTextFault(name)) return why;
  static_assert(longestScenarioName == 255, "the reason names the number");
  return name.size() > longestScenarioName ? "is longer than 255 bytes, the most a name may have here" : nullptr;
}

const char* scenarioOwnLineFault(std::string_view line) {
  if (const char* why = plainTextFault(line)) return why;
  return blockEndFault(line);
}

}  // namespace standin
