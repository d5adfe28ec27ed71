#include "standin/scenario_block.h"

#include <cstring>

#include "standin/names.h"

namespace standin {

std::string readerForm(const std::string& raw) {
  // The host reads a line as C text: a NUL ends it.
  std::string line = raw.substr(0, raw.find('\0'));
  line = line.substr(0, line.find(';'));
  const std::size_t first = line.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const std::size_t last = line.find_last_not_of(" \t");
  return line.substr(first, last - first + 1);
}

ScenarioBlock::ScenarioBlock(std::vector<std::string> lines)
    : file_(std::make_shared<const std::vector<std::string>>(std::move(lines))) {}

ScenarioBlock::ScenarioBlock(std::shared_ptr<const std::vector<std::string>> file, std::size_t first)
    : file_(std::move(file)), next_(first) {}

bool ScenarioBlock::nextLine(char*& line) {
  if (ended_ || !file_ || next_ >= file_->size()) {
    current_.reset();
    return false;
  }
  const std::string text = readerForm((*file_)[next_++]);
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
