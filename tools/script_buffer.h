// The bytes of a script file or of standard input for a std::istream, read
// as they come, so that a prompt gets each line as it is typed.
#pragma once

#include <streambuf>

#include "platform/file_io.h"

namespace panel {

class ScriptBuffer : public std::streambuf {
 public:
  explicit ScriptBuffer(platform::InputFile& file) : file_(file) {}

  // "cannot read NAME: reason" once reading failed, else empty.
  const std::string& failure() const { return file_.failure(); }

 protected:
  int_type underflow() override;

 private:
  platform::InputFile& file_;
  char buffer_[4096];
};

}  // namespace panel
