#include "standin/scenario_text.h"

#include "platform/file_io.h"
#include "standin/names.h"

namespace standin {

std::vector<TextLine> splitLines(std::string_view text, std::uint64_t firstNumber) {
  std::vector<TextLine> lines;
  std::uint64_t number = firstNumber;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    // Worked out before end is clamped: npos + 1 would wrap to 0 and the loop would start over.
    // For "a\r\nb" the first line has content "a" and raw "a\r\n", and the next starts at 3.
    const std::size_t next = end == std::string_view::npos ? text.size() : end + 1;
    if (end == std::string_view::npos) end = text.size();
    std::string_view content = text.substr(at, end - at);
    while (!content.empty() && content.back() == '\r') content.remove_suffix(1);
    lines.push_back({content, text.substr(at, next - at), number++});
    at = next;
  }
  return lines;
}

// Plain loops: find_first_not_of looks each character up in the set with a
// call of its own, and these run on every line of a file.
std::string_view dropIndent(std::string_view text) {
  std::size_t start = 0;
  while (start < text.size() && isBlank(text[start])) ++start;
  return text.substr(start);
}

std::string_view trimmed(std::string_view text) {
  text = dropIndent(text);
  std::size_t size = text.size();
  while (size > 0 && isBlank(text[size - 1])) --size;
  return text.substr(0, size);
}

std::string_view takeWord(std::string_view& text) {
  std::size_t end = 0;
  while (end < text.size() && !isBlank(text[end])) ++end;
  const std::string_view word = text.substr(0, end);
  // Leaves the next call at a word: "640 480 x" becomes "480 x". A text that starts with a blank
  // yields an empty word.
  text = dropIndent(text.substr(end));
  return word;
}

std::string_view readerLine(std::string_view raw) {
  // The host reads a line as C text: a NUL ends it.
  raw = raw.substr(0, raw.find('\0'));
  return trimmed(raw.substr(0, raw.find(';')));
}

std::string_view simulatorReaderLine(std::string_view raw) {
  // One pass for the three marks: this runs on every line of a large file.
  std::size_t end = 0;
  while (end < raw.size() && raw[end] != '\r' && raw[end] != '\0' && raw[end] != ';') ++end;
  return trimmed(raw.substr(0, end));
}

bool firstWordIs(std::string_view line, std::string_view keyword) {
  std::string_view rest = dropIndent(line);
  return sameName(takeWord(rest), keyword);
}

bool endsMfdBlock(std::string_view line) {
  const std::string_view content = dropIndent(line);
  return content.size() >= 7 && sameName(content.substr(0, 7), "END_MFD");
}

std::string inQuotes(std::string_view text) {
  constexpr std::size_t shown = 60;
  if (text.size() <= shown) return "\"" + std::string(text) + "\"";
  return "\"" + std::string(text.substr(0, shown)) + "...\"";
}

std::string tooLargeToRead(std::string_view text) {
  if (text.size() <= platform::largestFileRead) return {};
  return "it would be " + std::to_string(text.size()) + " bytes, and load reads at most " +
         std::to_string(platform::largestFileRead >> 20) + " MiB";
}

}  // namespace standin
