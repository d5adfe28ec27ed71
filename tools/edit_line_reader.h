// The prompt at a terminal with line editing and history, through libedit:
// the arrow keys move in the line and through the lines typed before, Tab
// completes command names and then file names, Ctrl-C drops the line being
// typed. Not in the Windows build.
#pragma once

#include <csignal>
#include <optional>
#include <ostream>
#include <string>

#include "tools/prompt_history.h"
#include "tools/script_runner.h"

namespace panel {

class EditLineReader : public PromptReader {
 public:
  // The history starts with what was kept; a failure to keep it later is
  // reported on err once.
  EditLineReader(PromptHistory& history, std::ostream& err);
  ~EditLineReader() override;
  EditLineReader(const EditLineReader&) = delete;
  EditLineReader& operator=(const EditLineReader&) = delete;

  std::optional<std::string> readLine(const char* prompt) override;

 private:
  PromptHistory& history_;
  std::ostream& err_;
  bool keepFailed_ = false;
  struct sigaction previousInterrupt_ {};
};

}  // namespace panel
