// The lines of one MFD's block in a scenario: what its display object wrote
// when the scenario was saved, and reads back when it is loaded.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/api_export.h"
#include "host/types.h"

namespace standin {

class HOST_API ScenarioBlock {
 public:
  ScenarioBlock() = default;
  explicit ScenarioBlock(std::vector<std::string> lines) : lines_(std::move(lines)) {}

  void addLine(std::string line) { lines_.push_back(std::move(line)); }
  const std::vector<std::string>& lines() const { return lines_; }

  ScenarioHandle handle() { return reinterpret_cast<ScenarioHandle>(this); }
  static ScenarioBlock* from(ScenarioHandle handle) { return reinterpret_cast<ScenarioBlock*>(handle); }

  // Points line at the next line, in an allocation of its own that holds
  // exactly that line and lasts until the next call; false after the last.
  bool nextLine(char*& line);
  void rewind() { next_ = 0; }

 private:
  std::vector<std::string> lines_;
  std::size_t next_ = 0;
  std::unique_ptr<char[]> current_;
};

}  // namespace standin
