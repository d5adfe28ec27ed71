#include "standin/scenario_block.h"

#include <algorithm>
#include <cstring>

#include "standin/names.h"
#include "standin/scenario_text.h"

namespace standin {

std::string readerForm(const std::string& raw) { return std::string(readerLine(raw)); }

ScenarioBlock::ScenarioBlock(std::vector<std::string> lines)
    : file_(std::make_shared<const std::vector<std::string>>(std::move(lines))) {}

ScenarioBlock::ScenarioBlock(std::shared_ptr<const std::vector<std::string>> file, std::size_t first)
    : file_(std::move(file)), next_(first) {}

ScenarioBlock::ScenarioBlock(std::shared_ptr<const std::string> simulatorFile, std::size_t offset)
    : text_(std::move(simulatorFile)), next_(offset) {}

bool ScenarioBlock::takeLine(std::string& text) {
  if (text_) {
    if (next_ >= text_->size()) return false;
    const std::size_t end = std::min(text_->find('\n', next_), text_->size());
    text = simulatorReaderLine(std::string_view(*text_).substr(next_, end - next_));
    next_ = end + 1;
    return true;
  }
  if (!file_ || next_ >= file_->size()) return false;
  text = readerForm((*file_)[next_++]);
  return true;
}

bool ScenarioBlock::nextLine(char*& line) {
  std::string text;
  if (ended_ || !takeLine(text)) {
    current_.reset();
    return false;
  }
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
