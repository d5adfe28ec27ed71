// What the stand-in's two file formats share: a scenario text cut into
// lines with the bytes that end them, and the words and section lines the
// host's readers recognise. The simulator's scenario files and the
// stand-in's own scene files are both read through it.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace standin {

struct TextLine {
  std::string_view content;  // without the line end and any CR before it
  std::string_view raw;      // the line as the file holds it, its end included
  std::uint64_t number = 0;  // 64 bits: a file may have more lines than an int counts
};

// The text's lines, in order. A last line with no line end is a line; an
// empty text has none. Every CR at a line's end belongs to the line end,
// so CR LF files (and CR CR LF ones, which some tools make of them) read as
// LF files do.
std::vector<TextLine> splitLines(std::string_view text, std::uint64_t firstNumber = 1);

constexpr std::string_view blanks = " \t";
inline bool isBlank(char c) { return c == ' ' || c == '\t'; }

std::string_view dropIndent(std::string_view text);
// Leading and trailing blanks and tabs removed.
std::string_view trimmed(std::string_view text);
// The first word of text; text keeps what follows, from its next non-blank.
std::string_view takeWord(std::string_view& text);
// A line as the host's reader gives it: from a NUL on and from ';' on cut
// off, then leading and trailing blanks and tabs removed.
std::string_view readerLine(std::string_view raw);
// A line of one of the simulator's scenario files as the host's reader
// gives it: it ends at a CR as at a NUL, then as readerLine.
std::string_view simulatorReaderLine(std::string_view raw);
// Whether the line's first word is keyword, ignoring ASCII case.
bool firstWordIs(std::string_view line, std::string_view keyword);

// The host's own readers end an MFD's block at a line that begins with
// END_MFD, in any case, whatever follows.
bool endsMfdBlock(std::string_view line);

// Why a file of this text would be refused when read back (it is larger
// than the readers take); empty when it would not.
std::string tooLargeToRead(std::string_view text);

// A name or value as messages show it: quoted, and cut short when long.
std::string inQuotes(std::string_view text);

}  // namespace standin
