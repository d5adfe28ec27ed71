// The lines typed at the prompt, kept from one session to the next in a
// file of one line each, the oldest first.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace panel {

// How many lines are kept.
constexpr std::size_t historyLength = 500;

// PROXA_PANEL_HISTORY when set (empty: no file), else .proxa_panel_history
// in the home folder; none without either.
std::optional<std::string> historyFile();

class PromptHistory {
 public:
  // Reads the file; one not there yet is an empty history. Without a file
  // the history lasts the session, as it does, after false, when the file
  // is not a regular one (a FIFO would hold the prompt up).
  bool load(std::optional<std::string> file, std::string* error);

  // Not blank, and not the line before.
  bool worthKeeping(const std::string& line) const;

  // Adds the line and rewrites the file at once, so that nothing is lost
  // when the tool is stopped. False when that failed; the line is kept for
  // the session.
  bool add(const std::string& line, std::string* error);

  const std::vector<std::string>& lines() const { return lines_; }

 private:
  std::optional<std::string> file_;
  std::vector<std::string> lines_;
};

}  // namespace panel
