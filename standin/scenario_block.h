// One MFD's lines in a scenario, as its display object sees them: the lines
// it writes when the scenario is saved, and the host's line reader when it is
// loaded. The reader behaves as the real host's: each line trimmed of blanks
// and tabs with any ';' comment cut off, and it ends only at a line END or at
// the end of the file; it reads on past the end of the MFD's own block.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/api_export.h"
#include "host/types.h"

namespace standin {

class HOST_API ScenarioBlock {
 public:
  // A block to write into.
  ScenarioBlock() = default;
  // A reader over these lines.
  explicit ScenarioBlock(std::vector<std::string> lines);
  // A reader over the lines of a file from the given one on.
  ScenarioBlock(std::shared_ptr<const std::vector<std::string>> file, std::size_t first);
  // A reader over one of the simulator's scenario files, from the line that
  // starts at offset on; a CR inside a line ends it there, as in the host.
  ScenarioBlock(std::shared_ptr<const std::string> simulatorFile, std::size_t offset);

  void addLine(std::string line) { written_.push_back(std::move(line)); }
  const std::vector<std::string>& lines() const { return written_; }
  std::vector<std::string> takeLines() { return std::move(written_); }

  ScenarioHandle handle() { return static_cast<ScenarioHandle>(this); }
  static ScenarioBlock* from(ScenarioHandle handle) { return static_cast<ScenarioBlock*>(handle); }

  // Points line at the next line, in an allocation of its own that holds
  // exactly that line and lasts until the next call; false at END or after
  // the last line.
  bool nextLine(char*& line);

 private:
  // The next line in the host's reader's form; false after the last.
  bool takeLine(std::string& text);

  std::vector<std::string> written_;
  std::shared_ptr<const std::vector<std::string>> file_;
  std::shared_ptr<const std::string> text_;
  std::size_t next_ = 0;  // the next line's index in file_, or its offset in text_
  bool ended_ = false;
  std::unique_ptr<char[]> current_;
};

// A line as the host's reader gives it: from a NUL on and from ';' on cut
// off, then leading and trailing blanks and tabs removed.
HOST_API std::string readerForm(const std::string& raw);

}  // namespace standin
