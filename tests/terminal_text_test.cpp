// What reaches the terminal of the names and lines of files: control
// characters escaped, UTF-8 as it is, bytes that are no UTF-8 escaped, and
// the same through the commands that print names.
#include "tools/terminal_text.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tests/panel_fixture.h"
#include "tools/script_runner.h"

namespace {

using namespace std::string_literals;
using proxatest::PanelToolTest;

struct Shown {
  std::string text;
  std::string shown;
};

// clang-format off
const Shown names[] = {
    // text,                 as the terminal shows it
    {"A\x1b[2JB",            "A\\e[2JB"},
    {"Be\al",                "Be\\al"},
    {"Back\bspace",          "Back\\bspace"},
    {"Tab\tName",            "Tab\\tName"},
    {"CR\rX",                "CR\\rX"},
    {"Form\fFeed\vV",        "Form\\fFeed\\vV"},
    {"Nul\0X"s,              "Nul\\x00X"},
    {"Unit\x1f",             "Unit\\x1F"},
    {"Del\x7f",              "Del\\x7F"},
    // U+009B, which some terminals take for ESC [.
    {"C1\xc2\x9b" "2J",      "C1\\u009B2J"},
    {"Next\xc2\x85",         "Next\\u0085"},
    {"Bad\xff" "byte",       "Bad\\xFFbyte"},
    {"Cut\xc3",              "Cut\\xC3"},
    {"Overlong\xc0\xaf",     "Overlong\\xC0\\xAF"},
    {"Surrogate\xed\xa0\x80", "Surrogate\\xED\\xA0\\x80"},
    {"\xc3\x86r\xc3\xb8 \xe2\x80\x94 \xf0\x9f\x9a\x80", "\xc3\x86r\xc3\xb8 \xe2\x80\x94 \xf0\x9f\x9a\x80"},
    {"NBSP\xc2\xa0ok",       "NBSP\xc2\xa0ok"},
    {"C:\\Orbiter\\x.scn",   "C:\\Orbiter\\x.scn"},
    {"Line\nbreak",          "Line\\nbreak"},
};
// clang-format on

TEST(TerminalText, ControlCharactersAndBytesThatAreNoUtf8AreEscaped) {
  for (const Shown& name : names) EXPECT_EQ(panel::terminalText(name.text), name.shown) << name.shown;
}

// The stream lets its line breaks through and escapes the rest, also of a
// character written a byte at a time or cut between two writes.
TEST(TerminalText, TheStreamEscapesWhatItIsGivenByTheByteOrByTheLine) {
  std::string all;
  std::string shown;
  for (const Shown& name : names) {
    if (name.text.find('\n') != std::string::npos) continue;
    all += name.text + "\n";
    shown += name.shown + "\n";
  }
  for (std::size_t piece : {std::size_t{1}, std::size_t{2}, std::size_t{5}, all.size()}) {
    std::ostringstream printed;
    {
      panel::TerminalTextBuffer buffer(*printed.rdbuf());
      std::ostream out(&buffer);
      for (std::size_t at = 0; at < all.size(); at += piece) out << all.substr(at, piece) << std::flush;
    }
    EXPECT_EQ(printed.str(), shown) << "pieces of " << piece;
  }
  // A character cut at the end of the output is no UTF-8.
  std::ostringstream printed;
  {
    panel::TerminalTextBuffer buffer(*printed.rdbuf());
    std::ostream(&buffer) << "end\xe2\x80" << std::flush;
  }
  EXPECT_EQ(printed.str(), "end\\xE2\\x80");
}

// Every byte printed is UTF-8 and no control character but the line break.
::testing::AssertionResult safeForTheTerminal(const std::string& printed) {
  if (!panel::isUtf8(printed)) return ::testing::AssertionFailure() << "bytes that are no UTF-8 in\n" << printed;
  for (char c : printed) {
    const auto byte = static_cast<unsigned char>(c);
    if ((byte < 0x20 && c != '\n') || byte == 0x7F) {
      return ::testing::AssertionFailure() << "control byte " << int{byte} << " in\n" << printed;
    }
  }
  if (printed.find("\xc2\x9b") != std::string::npos || printed.find("\xc2\x85") != std::string::npos) {
    return ::testing::AssertionFailure() << "a C1 control in\n" << printed;
  }
  return ::testing::AssertionSuccess();
}

// The vessels of a scene file named with the table's names, an MFD on each
// and one in a mode this host does not have: the confirmation of the load,
// mfds, state and select show each name escaped, as
// the tool prints to its terminal, and so does the fault of a file.
TEST_F(PanelToolTest, NamesFromAFileReachTheTerminalEscaped) {
  std::string scene = "BEGIN_SCENE\n";
  std::string mfds;
  int vessels = 0;
  for (const Shown& name : names) {
    // A file's line holds no line break nor NUL.
    if (name.text.find_first_of("\n"s + '\0') != std::string::npos) continue;
    scene += "  VESSEL " + name.text + "\n";
    mfds += "BEGIN_MFD 256 256 Orbit " + name.text + "\nEND_MFD\n";
    ++vessels;
  }
  scene += "END_SCENE\n" + mfds;
  std::ofstream(folder + "/names.scene", std::ios::binary) << scene;
  std::ofstream(folder + "/bad.scene", std::ios::binary)
      << "BEGIN_SCENE\n  VESSEL A\nEND_SCENE\nBEGIN_MFD 256 256 \x1b]0;title\a A\nEND_MFD\n";

  std::ostringstream printed;
  std::ostringstream faults;
  session = std::make_unique<panel::Session>(printed, folder);
  std::string error;
  ASSERT_TRUE(session->start(&error)) << error;
  const panel::EscapedTerminal escaped(printed, faults);
  std::string script = "load names.scene\nmfds\n";
  for (int mfd = 1; mfd <= vessels; ++mfd) script += "select " + std::to_string(mfd) + "\nstate\n";
  script += "load bad.scene\n";
  std::istringstream lines(script);
  EXPECT_EQ(panel::runScript({lines, "names.pnl", false}, *session, printed, faults), 1);
  printed.flush();
  faults.flush();
  const std::string out = printed.str();
  const std::string err = faults.str();
  EXPECT_TRUE(safeForTheTerminal(out));
  EXPECT_TRUE(safeForTheTerminal(err));
  for (const Shown& name : names) {
    if (name.text.find_first_of("\n"s + '\0') != std::string::npos) continue;
    SCOPED_TRACE(name.shown);
    // The rows of load and mfds, state's first line, select's line.
    for (const std::string& seen : {": " + name.shown + ", 256x256, Orbit\n", " on " + name.shown + ": Orbit, ",
                                    "is current: " + name.shown + ", "}) {
      EXPECT_NE(out.find(seen), std::string::npos) << seen << " in\n" << out;
    }
  }
  EXPECT_NE(err.find("unknown mode \"\\e]0;title\\a\""), std::string::npos) << err;
}

}  // namespace
