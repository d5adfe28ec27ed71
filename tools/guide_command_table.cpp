#include "tools/guide_command_table.h"

#include "tools/command_table.h"

namespace panel {
namespace {

// A '|' would end the cell, in a code span too.
std::string cell(std::string_view text) {
  std::string escaped;
  for (char c : text) {
    if (c == '|') escaped += '\\';
    escaped += c;
  }
  return escaped;
}

// Where a line that is exactly `marker` starts, or npos.
std::size_t lineAt(std::string_view guide, std::string_view marker, std::size_t from) {
  for (std::size_t at = guide.find(marker, from); at != std::string_view::npos; at = guide.find(marker, at + 1)) {
    const std::size_t end = at + marker.size();
    const bool starts = at == 0 || guide[at - 1] == '\n';
    const bool ends = end == guide.size() || guide[end] == '\n' || guide.compare(end, 2, "\r\n") == 0;
    if (starts && ends) return at;
  }
  return std::string_view::npos;
}

struct Span {
  std::size_t begin;  // the line after the start marker
  std::size_t end;    // the end marker's line
};

std::optional<Span> sectionSpan(std::string_view guide, std::string* error) {
  const std::size_t start = lineAt(guide, guideTableStart, 0);
  const std::size_t end = start == std::string_view::npos ? start : lineAt(guide, guideTableEnd, start);
  std::string fault;
  if (start == std::string_view::npos) fault = "no line " + std::string(guideTableStart);
  else if (end == std::string_view::npos) fault = "no line " + std::string(guideTableEnd) + " after the table's start";
  else if (lineAt(guide, guideTableStart, start + 1) != std::string_view::npos ||
           lineAt(guide, guideTableEnd, end + 1) != std::string_view::npos) {
    fault = "the table's markers are there more than once";
  }
  if (!fault.empty()) {
    if (error) *error = fault;
    return std::nullopt;
  }
  return Span{guide.find('\n', start) + 1, end};
}

}  // namespace

std::string guideCommandTable() {
  // Blank lines around it: the markers are blocks of their own.
  std::string table = "\n| command | what it does |\n| --- | --- |\n";
  for (const CommandRow& row : commandTable()) table += "| `" + cell(row.usage) + "` | " + cell(row.meaning) + " |\n";
  return table + "\n";
}

std::optional<std::string> guideTableSection(std::string_view guide, std::string* error) {
  const std::optional<Span> span = sectionSpan(guide, error);
  if (!span) return std::nullopt;
  return std::string(guide.substr(span->begin, span->end - span->begin));
}

std::optional<std::string> withGuideCommandTable(std::string_view guide, std::string* error) {
  const std::optional<Span> span = sectionSpan(guide, error);
  if (!span) return std::nullopt;
  return std::string(guide.substr(0, span->begin)) + guideCommandTable() + std::string(guide.substr(span->end));
}

}  // namespace panel
