#include "tools/line_words.h"

namespace panel {
namespace {

// Outside quotes, what a backslash makes plain.
bool escapable(char c) { return isBlank(c) || c == '#' || c == '"' || c == '\\'; }

bool isDigit(char c) { return c >= '0' && c <= '9'; }

std::string inQuotes(std::string_view text) {
  std::string written;
  for (char c : text) {
    if (c == '"' || c == '\\') written += '\\';
    written += c;
  }
  return written;
}

// Unquoted, a blank parts words, which are joined again by one space: a
// space between two letters stays a space, other blanks are escaped. One
// before a digit is escaped too, so that "open Apollo 13" cannot read the
// 13 as a size.
std::string escaped(std::string_view text, bool atWordStart) {
  std::string written;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const bool last = i + 1 == text.size();
    if (c == ' ' && !atWordStart && !last && !isBlank(text[i + 1]) && !isDigit(text[i + 1])) {
      written += c;
      atWordStart = true;
      continue;
    }
    if (escapable(c) && (c != '#' || atWordStart)) written += '\\';
    written += c;
    atWordStart = false;
  }
  return written;
}

}  // namespace

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

LineWords splitLine(std::string_view line) {
  LineWords found;
  std::size_t at = 0;
  while (true) {
    while (at < line.size() && isBlank(line[at])) ++at;
    if (at >= line.size()) break;
    if (line[at] == '#') {
      found.comment = true;
      break;
    }
    LineWord word;
    word.start = at;
    bool quoted = false;
    while (at < line.size()) {
      const char c = line[at];
      const bool pair = at + 1 < line.size();
      if (quoted) {
        if (c == '"') {
          quoted = false;
        } else if (c == '\\' && pair && (line[at + 1] == '"' || line[at + 1] == '\\')) {
          word.text += line[++at];
        } else {
          word.text += c;
        }
        ++at;
        continue;
      }
      if (isBlank(c)) break;
      if (c == '"') {
        quoted = true;
        word.plain = false;
      } else if (c == '\\' && pair && escapable(line[at + 1])) {
        word.text += line[++at];
        word.plain = false;
      } else {
        word.text += c;
      }
      ++at;
    }
    word.end = at;
    found.openQuote = quoted;
    found.words.push_back(std::move(word));
  }
  return found;
}

std::string writtenName(std::string_view name) {
  return name.empty() ? std::string("\"\"") : writtenRest(name, true, false, true);
}

std::string writtenRest(std::string_view rest, bool atWordStart, bool quoted, bool closes) {
  if (quoted) return inQuotes(rest) + (closes ? "\"" : "");
  std::string plain = escaped(rest, atWordStart);
  if (!atWordStart || plain == rest) return plain;
  // Quotes read more easily than backslashes, and keep an open folder open.
  return "\"" + inQuotes(rest) + (closes ? "\"" : "");
}

}  // namespace panel
