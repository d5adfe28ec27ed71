// What the bench prints reaches a terminal, and names and lines of files
// reach what it prints: a vessel named ESC [2J would clear the screen. Every
// control character is shown escaped instead, and so is every byte that is
// no UTF-8; the rest of the text, UTF-8 included, is left as it is.
#pragma once

#include <ostream>
#include <streambuf>
#include <string>
#include <string_view>

namespace panel {

// The text with its control characters written as \e, \r, \t, \n ... or
// \x01 (C0 and DEL), \u009B (C1), and each byte that is no UTF-8 as \xFF.
// A backslash stays as it is: paths under Windows hold them.
std::string terminalText(std::string_view text);

// A stream's bytes on their way to another: line breaks go through, the
// lines between them as terminalText writes them. A character cut between
// two writes is kept until its end comes.
class TerminalTextBuffer : public std::streambuf {
 public:
  explicit TerminalTextBuffer(std::streambuf& target) : target_(target) {}
  ~TerminalTextBuffer() override;
  TerminalTextBuffer(const TerminalTextBuffer&) = delete;
  TerminalTextBuffer& operator=(const TerminalTextBuffer&) = delete;

 protected:
  int_type overflow(int_type c) override;
  std::streamsize xsputn(const char* text, std::streamsize count) override;
  int sync() override;

 private:
  // Writes out what is pending; all of it, or all but a character that may
  // still be cut.
  void pass(bool all);

  std::streambuf& target_;
  std::string pending_;
};

// For as long as it lives, standard output and standard error are written
// through a TerminalTextBuffer each.
class EscapedTerminal {
 public:
  EscapedTerminal(std::ostream& out, std::ostream& err);
  ~EscapedTerminal();
  EscapedTerminal(const EscapedTerminal&) = delete;
  EscapedTerminal& operator=(const EscapedTerminal&) = delete;

 private:
  std::ostream& out_;
  std::ostream& err_;
  std::streambuf* outTarget_;
  std::streambuf* errTarget_;
  TerminalTextBuffer outFilter_;
  TerminalTextBuffer errFilter_;
};

}  // namespace panel
