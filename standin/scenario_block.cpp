/*
 * Hands out a scenario's lines one at a time, each cleaned by readerForm and copied into a buffer
 * that the next call to nextLine frees, even when that call returns false.
 */
#include "standin/scenario_block.h"

#include <cstring>

#include "standin/names.h"
#include "standin/scenario_text.h"

namespace standin {

std::string readerForm(const std::string& raw) { return std::string(readerLine(raw)); }

ScenarioBlock::ScenarioBlock(std::vector<std::string> lines)
    : file_(std::make_shared<const std::vector<std::string>>(std::move(lines))) {}

ScenarioBlock::ScenarioBlock(std::shared_ptr<const std::vector<std::string>> file, std::size_t first)
    : file_(std::move(file)), next_(first) {}

bool ScenarioBlock::nextLine(char*& line) {
  // A block made for writing has no file_, so reading it ends at once.
  if (ended_ || !file_ || next_ >= file_->size()) {
    current_.reset();
    return false;
  }
  const std::string text = readerForm((*file_)[next_++]);
  // The whole cleaned line must match: "end ; done" stops the reader for good, while END_MFD is
  // handed out as a line.
  if (sameName(text, "END")) {
    ended_ = true;
    current_.reset();
    return false;
  }
  current_ = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(current_.get(), text.c_str(), text.size() + 1);
  line = current_.get();
  return true;
}

}  // namespace standin
