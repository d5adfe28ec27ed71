// How a command line is read into words, and how a name is written so that
// it is read back whole. Blanks split the words; a '#' that starts a word
// starts a comment. "..." keeps blanks and '#' as they are, a quote and a
// backslash inside written \" and \\ . Outside quotes a backslash makes the
// blank, '#', '"' or '\' after it plain, and before anything else is itself
// (C:\scenarios\a.scn reads as written).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace panel {

struct LineWord {
  std::string text;       // as read: quotes and escapes taken out
  std::size_t start = 0;  // where it is written in the line
  std::size_t end = 0;
  bool plain = true;  // written without quotes or escapes
};

struct LineWords {
  std::vector<LineWord> words;
  bool openQuote = false;  // the line ends inside quotes
  bool comment = false;    // a comment ends the line
};

bool isBlank(char c);

LineWords splitLine(std::string_view line);

// The name as a command writes it: as it is when the words it reads as
// join back to it, else in quotes.
std::string writtenName(std::string_view name);

// The rest of a word being typed: after an open quote (inQuotes), closed
// when closes; else escaped where it must be, in quotes when it starts a
// word and needs any escape.
std::string writtenRest(std::string_view rest, bool atWordStart, bool inQuotes, bool closes);

}  // namespace panel
