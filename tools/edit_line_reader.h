// The prompt at a terminal with line editing and history, through libedit:
// the arrow keys move in the line and through the lines typed before, Tab
// completes what the word being typed names (panel_completion.h), Ctrl-C
// drops the line being typed. Lines are read as UTF-8 whatever the locale
// says, as scripts are. Not in the Windows build.
#pragma once

#include <csignal>
#include <optional>
#include <ostream>
#include <string>

#include "tools/panel_completion.h"
#include "tools/prompt_history.h"
#include "tools/script_runner.h"

namespace panel {

class EditLineReader : public PromptReader {
 public:
  // The history starts with what was kept; a failure to keep it later is
  // reported on err once. names gives the session's names to complete,
  // folder is where bare file names are (--dir).
  EditLineReader(PromptHistory& history, std::ostream& err, SessionNames names, std::string folder);
  ~EditLineReader() override;
  EditLineReader(const EditLineReader&) = delete;
  EditLineReader& operator=(const EditLineReader&) = delete;

  std::optional<std::string> readLine(const char* prompt) override;
  bool lineWasUtf8() const override { return lineWasUtf8_; }

 private:
  PromptHistory& history_;
  std::ostream& err_;
  SessionNames names_;
  std::string folder_;
  bool keepFailed_ = false;
  bool lineWasUtf8_ = true;
  struct sigaction previousInterrupt_ {};
};

}  // namespace panel
