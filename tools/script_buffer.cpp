#include "tools/script_buffer.h"

namespace panel {

ScriptBuffer::int_type ScriptBuffer::underflow() {
  if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
  // A failed read ends the input here; failure() says why.
  const std::size_t got = file_.read(buffer_, sizeof buffer_);
  if (got == 0) return traits_type::eof();
  setg(buffer_, buffer_, buffer_ + got);
  return traits_type::to_int_type(*gptr());
}

}  // namespace panel
