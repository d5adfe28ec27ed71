// Scenario files as the host hands them to displays: a writer collecting
// the lines of one display's block, and a reader over a whole file that
// gives each line trimmed, its ';' comment cut off, and stops only at a line
// END or at the end of the text.
#pragma once

#include <stddef.h>

enum class ScenarioKind { Writer, Reader };

struct ScenarioFile {
  explicit ScenarioFile(ScenarioKind k) : kind(k) {}
  ScenarioKind kind;
};

class ScenarioWriter : public ScenarioFile {
 public:
  static constexpr int kMaxLines = 16;
  static constexpr size_t kMaxLength = 2048;

  ScenarioWriter() : ScenarioFile(ScenarioKind::Writer) {}
  void add(const char* line);
  int count() const { return count_; }
  const char* line(int index) const { return lines_[index]; }

 private:
  char lines_[kMaxLines][kMaxLength];
  int count_ = 0;
};

class ScenarioReader : public ScenarioFile {
 public:
  explicit ScenarioReader(const char* text) : ScenarioFile(ScenarioKind::Reader), text_(text) {}
  // The next line, or false at a line END or the end of the text.
  bool next(char*& line);

 private:
  const char* text_;
  size_t at_ = 0;
  char line_[2048];
};
