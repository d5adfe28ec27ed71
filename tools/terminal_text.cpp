#include "tools/terminal_text.h"

#include <cstdio>

#include "tools/script_runner.h"

namespace panel {
namespace {

void escapeByte(std::string& out, unsigned char byte) {
  switch (byte) {
    case 0x07: out += "\\a"; return;
    case 0x08: out += "\\b"; return;
    case 0x09: out += "\\t"; return;
    case 0x0A: out += "\\n"; return;
    case 0x0B: out += "\\v"; return;
    case 0x0C: out += "\\f"; return;
    case 0x0D: out += "\\r"; return;
    case 0x1B: out += "\\e"; return;
    default: break;
  }
  char hex[8];
  std::snprintf(hex, sizeof hex, "\\x%02X", byte);
  out += hex;
}

// How many bytes at the end of text may be the start of a character that
// the next write completes.
std::size_t cutCharacter(std::string_view text) {
  for (std::size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const auto byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0u) == 0x80u) continue;
    return utf8Length(byte) > back ? back : 0;
  }
  return 0;
}

}  // namespace

std::string terminalText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  std::size_t at = 0;
  while (at < text.size()) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte < 0x80) {
      if (byte < 0x20 || byte == 0x7F) escapeByte(out, byte);
      else out += static_cast<char>(byte);
      ++at;
      continue;
    }
    const std::size_t start = at;
    const std::optional<char32_t> code = utf8Character(text, at);
    if (!code) {
      escapeByte(out, byte);
      at = start + 1;
    } else if (*code <= 0x9F) {
      // The C1 controls: some terminals take U+009B for ESC [.
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04X", static_cast<unsigned>(*code));
      out += escaped;
    } else {
      out.append(text, start, at - start);
    }
  }
  return out;
}

TerminalTextBuffer::~TerminalTextBuffer() {
  pass(true);
  target_.pubsync();
}

TerminalTextBuffer::int_type TerminalTextBuffer::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  const char text = traits_type::to_char_type(c);
  xsputn(&text, 1);
  return c;
}

std::streamsize TerminalTextBuffer::xsputn(const char* text, std::streamsize count) {
  pending_.append(text, static_cast<std::size_t>(count));
  // Whole lines go at once; a long one without a break does not wait.
  constexpr std::size_t mostKept = 4096;
  if (pending_.find('\n') != std::string::npos || pending_.size() > mostKept) pass(false);
  return count;
}

int TerminalTextBuffer::sync() {
  pass(false);
  return target_.pubsync();
}

void TerminalTextBuffer::pass(bool all) {
  const std::size_t kept = all ? 0 : cutCharacter(pending_);
  const std::string_view text = std::string_view(pending_).substr(0, pending_.size() - kept);
  std::string out;
  std::size_t start = 0;
  for (std::size_t end = text.find('\n'); end != std::string_view::npos; end = text.find('\n', start)) {
    out += terminalText(text.substr(start, end - start));
    out += '\n';
    start = end + 1;
  }
  out += terminalText(text.substr(start));
  target_.sputn(out.data(), static_cast<std::streamsize>(out.size()));
  pending_.erase(0, pending_.size() - kept);
}

EscapedTerminal::EscapedTerminal(std::ostream& out, std::ostream& err)
    : out_(out),
      err_(err),
      outTarget_(out.rdbuf()),
      errTarget_(err.rdbuf()),
      outFilter_(*outTarget_),
      errFilter_(*errTarget_) {
  out_.rdbuf(&outFilter_);
  err_.rdbuf(&errFilter_);
}

EscapedTerminal::~EscapedTerminal() {
  out_.flush();
  err_.flush();
  out_.rdbuf(outTarget_);
  err_.rdbuf(errTarget_);
}

}  // namespace panel
