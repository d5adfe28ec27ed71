// What each place in the two file formats refuses of a name or line, and
// the reason a user reads for it: one text a row, judged by every place.
#include <gtest/gtest.h>

#include <string>

#include "standin/reader_rules.h"

namespace proxatest {
namespace {

using namespace std::string_literals;

struct Judged {
  std::string text;
  // The reasons, null where the text is taken.
  const char* sceneText;     // a name or mode on a scene file's line
  const char* sceneLine;     // a mode's own line in a scene file
  const char* hostReader;    // a vessel's name on a line a mirror saves
  const char* shipName;      // a name in the simulator's scenario files
  const char* scenarioLine;  // a mode's own line there
};

constexpr const char* lineBreak = "holds a line break";
constexpr const char* nul = "holds a NUL character";
constexpr const char* carriageReturn = "holds a carriage return";
constexpr const char* outerBlank = "starts or ends with a blank, which the host's reader drops";
constexpr const char* blank = "holds a blank";
constexpr const char* endsBlock = "would end the block";

// clang-format off
const Judged judged[] = {
  {"Aurora",       nullptr,                       nullptr,                       nullptr,    nullptr,       nullptr},
  {"MODE 2",       nullptr,                       nullptr,                       nullptr,    blank,         nullptr},
  {"A\nB",         lineBreak,                     lineBreak,                     nullptr,    lineBreak,     lineBreak},
  {"A\0B"s,        nul,                           nul,                           nullptr,    nul,           nul},
  {"A\r",          "ends in a carriage return",   "ends in a carriage return",   nullptr,    carriageReturn, carriageReturn},
  // A CR inside a line is the scene reader's, not the simulator's.
  {"A\rB",         nullptr,                       nullptr,                       nullptr,    carriageReturn, carriageReturn},
  {" A",           "starts with a space or tab",  "starts with a space or tab",  outerBlank, blank,         nullptr},
  {"A ",           nullptr,                       nullptr,                       outerBlank, blank,         nullptr},
  {"A;B",          nullptr,                       nullptr,                       "holds a ';', where the host's reader cuts a line off",
                                                                                               "holds a ';', where the host's reader cuts a comment", nullptr},
  {"A:B",          nullptr,                       nullptr,                       nullptr,    "holds a ':'", nullptr},
  {"",             nullptr,                       nullptr,                       nullptr,    "is empty",    nullptr},
  {"end_mfdx",     nullptr,                       endsBlock,                     nullptr,    nullptr,       endsBlock},
  {"END_MFD",      nullptr,                       endsBlock,                     nullptr,    nullptr,       endsBlock},
  {std::string(255, 'x'), nullptr,                nullptr,                       nullptr,    nullptr,       nullptr},
  {std::string(256, 'x'), nullptr,                nullptr,                       nullptr,    "is longer than 255 bytes, the most a name may have here", nullptr},
};
// clang-format on

TEST(ReaderRulesTest, EachPlaceRefusesWhatItsReaderWouldNotGiveBack) {
  for (const Judged& row : judged) {
    SCOPED_TRACE(testing::PrintToString(row.text));
    EXPECT_STREQ(standin::sceneTextFault(row.text), row.sceneText);
    EXPECT_STREQ(standin::sceneOwnLineFault(row.text), row.sceneLine);
    EXPECT_STREQ(standin::hostReaderFault(row.text), row.hostReader);
    EXPECT_STREQ(standin::scenarioNameFault(row.text), row.shipName);
    EXPECT_STREQ(standin::scenarioOwnLineFault(row.text), row.scenarioLine);
  }
}

}  // namespace
}  // namespace proxatest
