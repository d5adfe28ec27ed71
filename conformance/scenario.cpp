/*
 * Keeps written lines in fixed slots and reads lines back through one buffer, so each line
 * returned lasts only until the next call.
 */
#include "scenario.h"

#include "text.h"

void ScenarioWriter::add(const char* line) {
  if (count_ < kMaxLines) text::copy(lines_[count_++], kMaxLength, line);
}

bool ScenarioReader::next(char*& line) {
  if (text_[at_] == '\0') return false;
  size_t length = 0;
  bool comment = false;
  for (; text_[at_] != '\0' && text_[at_] != '\n'; ++at_) {
    const char c = text_[at_];
    if (c == ';') comment = true;
    if (!comment && c != '\r' && length + 1 < sizeof line_) line_[length++] = c;
  }
  if (text_[at_] == '\n') ++at_;
  while (length > 0 && (line_[length - 1] == ' ' || line_[length - 1] == '\t')) --length;
  line_[length] = '\0';
  size_t start = 0;
  while (line_[start] == ' ' || line_[start] == '\t') ++start;
  // at_ is already past this line, so another call goes on with the text after END.
  if (text::equalNoCase(line_ + start, "END")) return false;
  line = line_ + start;
  return true;
}
