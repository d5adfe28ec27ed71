/*
 * Finds where the prompt's history is kept, reads it into memory and writes it back. The path from
 * historyFile is handed to load, which replaces the lines held; each add then appends a line and
 * rewrites the whole file from memory. Without a path the same calls work on memory alone.
 */
#include "tools/prompt_history.h"

#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "platform/file_io.h"

namespace panel {

std::optional<std::string> historyFile() {
  if (const char* chosen = std::getenv("PROXA_PANEL_HISTORY")) {
    if (*chosen == '\0') return std::nullopt;
    return std::string(chosen);
  }
  const char* home = std::getenv("HOME");
  if (!home || *home == '\0') return std::nullopt;
  return (std::filesystem::path(home) / ".proxa_panel_history").string();
}

bool PromptHistory::load(std::optional<std::string> file, std::string* error) {
  file_ = std::move(file);
  lines_.clear();
  if (!file_) return true;
  std::error_code missing;
  const std::filesystem::file_status status = std::filesystem::status(*file_, missing);
  // The path stays set when nothing is there yet, so the first add writes to it.
  if (!std::filesystem::exists(status)) return true;
  // A FIFO or a device would hold the prompt up, or be replaced by a file
  // when the history is written.
  if (!std::filesystem::is_regular_file(status)) {
    if (error) *error = *file_ + " is not a regular file, so no history is read from it or kept in it";
    file_.reset();
    return false;
  }
  std::string content;
  if (!platform::readWholeFile(*file_, content, error)) return false;
  std::size_t start = 0;
  while (start < content.size()) {
    std::size_t end = content.find('\n', start);
    if (end == std::string::npos) end = content.size();
    std::string line = content.substr(start, end - start);
    // Lines ended by CR LF are read like those ended by LF.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) lines_.push_back(std::move(line));
    start = end + 1;
  }
  // The oldest go first: of 503 lines read, the first 3 are dropped.
  if (lines_.size() > historyLength) lines_.erase(lines_.begin(), lines_.end() - historyLength);
  return true;
}

bool PromptHistory::worthKeeping(const std::string& line) const {
  return line.find_first_not_of(" \t\r") != std::string::npos && (lines_.empty() || lines_.back() != line);
}

// Does not ask worthKeeping itself; a blank or repeated line passed here is stored.
bool PromptHistory::add(const std::string& line, std::string* error) {
  lines_.push_back(line);
  if (lines_.size() > historyLength) lines_.erase(lines_.begin());
  if (!file_) return true;
  std::string content;
  for (const std::string& kept : lines_) content += kept + "\n";
  return platform::replaceFile(*file_, content, error);
}

}  // namespace panel
