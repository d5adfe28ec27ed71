#include "standin/scenario_block.h"

#include <cstring>

namespace standin {

bool ScenarioBlock::nextLine(char*& line) {
  if (next_ >= lines_.size()) {
    current_.reset();
    return false;
  }
  const std::string& text = lines_[next_++];
  current_ = std::make_unique<char[]>(text.size() + 1);
  std::memcpy(current_.get(), text.c_str(), text.size() + 1);
  line = current_.get();
  return true;
}

}  // namespace standin
