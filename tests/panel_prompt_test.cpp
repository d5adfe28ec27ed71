// The panel tool's command line, the history it keeps, and (natively) its
// prompt at a terminal: a pseudo-terminal of the test's own, typed into
// with arrow keys as a person would.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/panel_fixture.h"
#include "testsupport/temp_folder.h"
#include "tools/panel_options.h"
#include "tools/prompt_history.h"

#ifndef _WIN32
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#endif

namespace {

namespace fs = std::filesystem;

std::string contentOf(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

using Action = panel::ParsedOptions::Action;

struct OptionsCase {
  std::vector<std::string> args;
  Action action;
  const char* error;  // for Fail
  const char* folder;
  const char* scenario;  // empty: none
  const char* script;
  bool quiet;
  standin::HostLine line = standin::HostLine::Line2016;
};

const OptionsCase optionsCases[] = {
    {{}, Action::Run, "", ".", "", "", false},
    {{"walk.pnl"}, Action::Run, "", ".", "", "walk.pnl", false},
    {{"--dir", "out", "--load", "a b.scn", "-"}, Action::Run, "", "out", "a b.scn", "-", false},
    {{"--dir=out", "--load=s.scn", "walk.pnl"}, Action::Run, "", "out", "s.scn", "walk.pnl", false},
    {{"--", "--odd.pnl"}, Action::Run, "", ".", "", "--odd.pnl", false},
    {{"--version"}, Action::Version, "", ".", "", "", false},
    {{"-q", "walk.pnl"}, Action::Run, "", ".", "", "walk.pnl", true},
    {{"--quiet"}, Action::Run, "", ".", "", "", true},
    {{"walk.pnl", "--help"}, Action::Help, "", ".", "", "walk.pnl", false},
    {{"--bogus"}, Action::Fail, "unknown option --bogus", ".", "", "", false},
    {{"-x", "walk.pnl"}, Action::Fail, "unknown option -x", ".", "", "", false},
    {{"--dir"}, Action::Fail, "--dir needs a folder", ".", "", "", false},
    {{"--dir="}, Action::Fail, "--dir needs a folder", ".", "", "", false},
    {{"walk.pnl", "--load"}, Action::Fail, "--load needs a scenario file", ".", "", "walk.pnl", false},
    {{"a.pnl", "b.pnl"}, Action::Fail, "one script at a time: a.pnl and b.pnl", ".", "", "a.pnl", false},
    {{"--line", "today", "walk.pnl"}, Action::Run, "", ".", "", "walk.pnl", false, standin::HostLine::Today},
    {{"--line=2016"}, Action::Run, "", ".", "", "", false, standin::HostLine::Line2016},
    {{"--line", "2024"}, Action::Fail, "--line is 2016 or today, not 2024", ".", "", "", false},
    {{"--line"}, Action::Fail, "--line needs 2016 or today", ".", "", "", false},
};

TEST(PanelOptionsTest, ReadsTheCommandLine) {
  for (const OptionsCase& c : optionsCases) {
    std::string line;
    for (const std::string& arg : c.args) line += " " + arg;
    SCOPED_TRACE(line);
    const panel::ParsedOptions parsed = panel::parseOptions(c.args);
    EXPECT_EQ(parsed.action, c.action);
    EXPECT_EQ(parsed.error, c.error);
    if (c.action != Action::Run) continue;
    EXPECT_EQ(parsed.options.folder, c.folder);
    EXPECT_EQ(parsed.options.scenario.value_or(""), c.scenario);
    EXPECT_EQ(parsed.options.script, c.script);
    EXPECT_EQ(parsed.options.quiet, c.quiet);
    EXPECT_EQ(parsed.options.line, c.line);
  }
  // The number itself is checked against the build's by panel_command_line.
  const std::string version = panel::versionLine();
  EXPECT_EQ(version.rfind("proxa_panel ", 0), 0u) << version;
  EXPECT_EQ(version.find_first_not_of("0123456789.", 12), std::string::npos) << version;
  EXPECT_NE(panel::greeting().find("type help for the commands"), std::string::npos);
}

TEST(PromptHistoryTest, KeepsTheLinesWorthKeepingInAFile) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string file = scratch.file("history");
  panel::PromptHistory history;
  ASSERT_TRUE(history.load(file, nullptr)) << "a file not made yet is an empty history";
  EXPECT_TRUE(history.lines().empty());
  for (const char* line : {"vessel A", "  ", "open A", "open A", "state", "vessel A"}) {
    SCOPED_TRACE(line);
    if (!history.worthKeeping(line)) continue;
    std::string error;
    ASSERT_TRUE(history.add(line, &error)) << error;
  }
  const std::string kept = "vessel A\nopen A\nstate\nvessel A\n";
  EXPECT_EQ(contentOf(file), kept);

  panel::PromptHistory again;
  ASSERT_TRUE(again.load(file, nullptr));
  EXPECT_EQ(again.lines(), (std::vector<std::string>{"vessel A", "open A", "state", "vessel A"}));
  EXPECT_FALSE(again.worthKeeping("vessel A")) << "the line before";

  // The oldest lines go past the limit.
  for (std::size_t i = 0; i < panel::historyLength; ++i) ASSERT_TRUE(again.add("frames " + std::to_string(i), nullptr));
  EXPECT_EQ(again.lines().size(), panel::historyLength);
  EXPECT_EQ(again.lines().front(), "frames 0");
  panel::PromptHistory reread;
  ASSERT_TRUE(reread.load(file, nullptr));
  EXPECT_EQ(reread.lines(), again.lines());
}

TEST(PromptHistoryTest, AFileThatCannotBeKeptSaysWhy) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string folder = scratch.path();
  panel::PromptHistory history;
  std::string error;
  // A folder, like a FIFO or a device, is no file to keep lines in.
  EXPECT_FALSE(history.load(folder, &error));
  EXPECT_EQ(error, folder + " is not a regular file, so no history is read from it or kept in it");
  EXPECT_TRUE(history.add("vessel A", nullptr)) << "kept for the session only";
  EXPECT_TRUE(fs::is_directory(folder));

  const std::string nowhere = folder + "/no-such-folder/history";
  ASSERT_TRUE(history.load(nowhere, nullptr));
  EXPECT_FALSE(history.add("vessel A", &error));
  EXPECT_EQ(error.rfind("cannot write " + nowhere + ": ", 0), 0u) << error;
  EXPECT_EQ(history.lines(), std::vector<std::string>{"vessel A"}) << "kept for the session";

  // No file: the session's history only.
  ASSERT_TRUE(history.load(std::nullopt, nullptr));
  EXPECT_TRUE(history.add("vessel A", nullptr));
}

using proxatest::PanelToolTest;
using proxatest::runLines;
using proxatest::ScriptRun;

// The files that commands name, as --dir promises: a bare name is in the
// folder, a path that names a folder is taken from the current folder, an
// absolute one as it is. Each command writes or reads that file and no
// other.
TEST_F(PanelToolTest, CommandsFindFilesByOneRule) {
  const testsupport::TempFolder workFolder("proxa_paths");
  const std::string work = workFolder.path();
  fs::create_directories(work + "/my shots");
  const fs::path before = fs::current_path();
  fs::current_path(work);
  struct Form {
    std::string written;  // as the script names the file
    std::string place;    // where it must be
    std::string told;     // the path the command tells
  };
  const Form forms[] = {
      {"f", folder + "/f", folder + "/f"},
      {"my shots/f", work + "/my shots/f", "my shots/f"},
      {"\"my shots/e\"", work + "/my shots/e", "my shots/e"},
      {work + "/my shots/g", work + "/my shots/g", work + "/my shots/g"},
  };
  for (const Form& form : forms) {
    SCOPED_TRACE(form.written);
    const ScriptRun run = runLines(*session, out,
                                   "vessel A\nopen A\nsave " + form.written + ".scn\npicture " + form.written +
                                       ".png\ncockpit " + form.written + "-cockpit.png\nsheet " + form.written +
                                       "-sheet.png\nload " + form.written + ".scn\ndelete A\n");
    EXPECT_EQ(run.result, 0) << run.err;
    for (const char* made : {".scn", ".png", "-cockpit.png", "-sheet.png"}) {
      EXPECT_TRUE(fs::is_regular_file(form.place + made)) << form.place + made;
      EXPECT_NE(run.out.find("\n" + form.told + made + "\n"), std::string::npos) << run.out;
    }
    EXPECT_NE(run.out.find("loaded: " + form.told + ".scn, 1 vessel, 1 MFD\n"), std::string::npos) << run.out;
  }
  // Nothing went anywhere else: the current folder holds only its folder.
  std::vector<std::string> inWork;
  for (const auto& entry : fs::directory_iterator(work)) inWork.push_back(entry.path().filename().string());
  EXPECT_EQ(inWork, std::vector<std::string>{"my shots"});
  EXPECT_FALSE(fs::exists(folder + "/my shots"));
  fs::current_path(before);
}

// At the prompt a fault is told and the session goes on.
TEST_F(PanelToolTest, APromptReportsFaultsAndGoesOn) {
  const ScriptRun run = runLines(*session, out, "fly away\nvessel Aurora\n", true);
  EXPECT_EQ(run.result, 0);
  // The line at fault is the one just typed: no place is named.
  EXPECT_EQ(run.err, "unknown command \"fly\" (try help)\n");
  EXPECT_NE(run.out.find("proxa> "), std::string::npos);
  EXPECT_NE(session->host()->objectByName("Aurora"), nullptr);
}

#ifndef _WIN32

// proxa_panel beside this test program, at a pseudo-terminal of its own.
class Terminal {
 public:
  static std::string tool() { return (fs::read_symlink("/proc/self/exe").parent_path() / "proxa_panel").string(); }

  Terminal(const std::vector<std::string>& args, const std::string& historyFile) {
    std::vector<std::string> argv{tool()};
    argv.insert(argv.end(), args.begin(), args.end());
    winsize size{};
    size.ws_row = 40;
    size.ws_col = 200;
    pid_ = forkpty(&terminal_, nullptr, nullptr, &size);
    if (pid_ == 0) {
      setenv("TERM", "xterm", 1);
      setenv("PROXA_PANEL_HISTORY", historyFile.c_str(), 1);
      // A locale that is not UTF-8: the prompt reads UTF-8 all the same.
      setenv("LC_ALL", "C", 1);
      std::vector<char*> raw;
      for (std::string& arg : argv) raw.push_back(arg.data());
      raw.push_back(nullptr);
      execv(raw[0], raw.data());
      _exit(127);
    }
  }
  ~Terminal() {
    if (terminal_ >= 0) close(terminal_);
    if (pid_ > 0 && !ended_) {
      kill(pid_, SIGKILL);
      waitpid(pid_, nullptr, 0);
    }
  }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  bool started() const { return pid_ > 0 && terminal_ >= 0; }

  // Typed once the prompt reads keys one by one. The prompt is drawn just
  // before the terminal leaves line mode; a key that came in between would
  // meet the line mode's rules (Ctrl-D, for one, turns into a NUL).
  void type(const std::string& keys) {
    awaitKeyByKeyInput();
    ASSERT_EQ(write(terminal_, keys.data(), keys.size()), ssize_t(keys.size()));
  }

  // What the terminal showed up to and with the next prompt; what it
  // showed until it ended if none came.
  std::string untilPrompt() { return until("proxa> "); }

  // What the terminal showed until the tool ended, and its exit code (-1
  // when it died by a signal).
  int ended(std::string* shown) {
    *shown = until(nullptr);
    if (!ended_ && waitpid(pid_, &status_, 0) == pid_) ended_ = true;
    return ended_ && WIFEXITED(status_) ? WEXITSTATUS(status_) : -1;
  }

 private:
  // The terminal's settings, read through its master side, are the tool's.
  // No clock: the tool either reads keys one by one or has ended.
  void awaitKeyByKeyInput() {
    termios settings{};
    while (tcgetattr(terminal_, &settings) == 0 && (settings.c_lflag & ICANON) != 0 && running()) usleep(1000);
  }

  bool running() {
    int status = 0;
    if (!ended_ && waitpid(pid_, &status, WNOHANG) == pid_) {
      ended_ = true;
      status_ = status;
    }
    return !ended_;
  }

  // What the terminal shows, up to and with text, or all it showed once
  // the tool closed it (text nullptr: that). A test that waits for what
  // never comes is ended by CTest's timeout, not by a clock of its own.
  std::string until(const char* text) {
    while (true) {
      const std::size_t found = text ? pending_.find(text) : std::string::npos;
      if (found != std::string::npos) {
        const std::string shown = pending_.substr(0, found + std::string_view(text).size());
        pending_.erase(0, shown.size());
        return shown;
      }
      pollfd ready{terminal_, POLLIN, 0};
      if (poll(&ready, 1, -1) < 0 && errno == EINTR) continue;
      char bytes[4096];
      const ssize_t got = read(terminal_, bytes, sizeof bytes);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) break;  // the tool closed the terminal
      pending_.append(bytes, static_cast<std::size_t>(got));
    }
    std::string shown;
    shown.swap(pending_);
    return shown;
  }

  int terminal_ = -1;
  pid_t pid_ = -1;
  bool ended_ = false;
  int status_ = 0;
  std::string pending_;
};

const std::string left = "\x1b[D";
const std::string up = "\x1b[A";

bool contains(const std::string& shown, const std::string& text) { return shown.find(text) != std::string::npos; }

// Typing at the prompt as a person does: the greeting, a line dropped with
// Ctrl-C, a line mended with the arrow keys, a mistake whose message holds
// no escape codes, lines recalled with Up, and the history there again in
// the next session.
TEST(PanelPromptTest, EditsLinesAndRecallsThemAtATerminal) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string folder = scratch.path();
  const std::string history = folder + "/history";
  ASSERT_TRUE(fs::exists(Terminal::tool())) << Terminal::tool() << " is not built";
  {
    Terminal terminal({"--dir", folder}, history);
    ASSERT_TRUE(terminal.started());
    std::string shown = terminal.untilPrompt();
    EXPECT_EQ(shown.rfind(panel::greeting() + "\r\n", 0), 0u) << shown;
    ASSERT_TRUE(contains(shown, "proxa> ")) << shown;

    // Ctrl-C drops the line being typed; the session goes on.
    terminal.type("vessel Dropped\x03");
    shown = terminal.untilPrompt();
    ASSERT_TRUE(contains(shown, "proxa> ")) << shown;

    terminal.type("vessel Aurora\r");
    shown = terminal.untilPrompt();
    ASSERT_TRUE(contains(shown, "proxa> ")) << shown;

    // "opn Aurora", eight to the left, and the missing letter.
    std::string mend = "opn Aurora";
    for (int i = 0; i < 8; ++i) mend += left;
    terminal.type(mend + "e\r");
    shown = terminal.untilPrompt();
    EXPECT_TRUE(contains(shown, "mfd 1: ProxaMFD on Aurora, 256x256\r\n")) << shown;

    terminal.type("fly" + left + left + "x\r");
    shown = terminal.untilPrompt();
    // The line at fault is the one just typed: no place is named.
    EXPECT_TRUE(contains(shown, "\nunknown command \"fxly\" (try help)\r\n")) << shown;
    EXPECT_FALSE(contains(shown, "<stdin>")) << shown;
    EXPECT_FALSE(contains(shown, "\\x1B")) << shown;

    // Up twice: past "fxly" to "open Aurora".
    terminal.type(up + up + "\r");
    shown = terminal.untilPrompt();
    EXPECT_TRUE(contains(shown, "mfd 2: ProxaMFD on Aurora, 256x256\r\n")) << shown;

    terminal.type("mfds\r");
    shown = terminal.untilPrompt();
    EXPECT_TRUE(contains(
        shown, "* mfd 2 (cockpit Right): Aurora, 256x256, ProxaMFD: target Aurora, remote 1 Orbit, browsing\r\n"))
        << shown;
    EXPECT_FALSE(contains(shown, "Dropped")) << shown;

    terminal.type("quit\r");
    EXPECT_EQ(terminal.ended(&shown), 0) << shown;
  }
  EXPECT_EQ(contentOf(history), "vessel Aurora\nopen Aurora\nfxly\nopen Aurora\nmfds\nquit\n");

  Terminal next({"--dir", folder}, history);
  ASSERT_TRUE(next.started());
  next.untilPrompt();
  // Up past "quit" and "mfds": "open Aurora" from the session before, in a
  // scene without Aurora.
  next.type(up + up + up + "\r");
  std::string shown = next.untilPrompt();
  EXPECT_TRUE(contains(shown, "\nno vessel named Aurora\r\n")) << shown;
  next.type("\x04");  // Ctrl-D ends the input
  EXPECT_EQ(next.ended(&shown), 0) << shown;
}

// Tab completes what each argument names: commands, the scene's vessels
// (a name of several words whole), modes and button events, and nothing
// where any word would do. A refused load leaves the MFDs as they were;
// names keep their UTF-8, and bytes that are none are refused, not run and
// not kept.
TEST(PanelPromptTest, CompletesWhatEachArgumentNamesAndKeepsUtf8) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string folder = scratch.path();
  const std::string history = folder + "/history";
  std::ofstream(folder + "/radar.scene") << "BEGIN_SCENE\nVESSEL A\nEND_SCENE\nBEGIN_MFD 256 256 Radar A\nEND_MFD\n";
  Terminal terminal({"--dir", folder}, history);
  ASSERT_TRUE(terminal.started());
  terminal.untilPrompt();
  const auto line = [&terminal](const std::string& keys) {
    terminal.type(keys + "\r");
    return terminal.untilPrompt();
  };
  EXPECT_TRUE(
      contains(line("vessel \xC3\x86r\xC3\xB8 Station"), "vessel \xC3\x86r\xC3\xB8 Station added (1 vessel)\r\n"));
  EXPECT_TRUE(contains(line("ves\tBig Ship"), "vessel Big Ship added (2 vessels)\r\n"));
  EXPECT_TRUE(contains(line("op\tBi\t"), "mfd 1: ProxaMFD on Big Ship, 256x256\r\n"));
  EXPECT_TRUE(contains(line("open Big \t"), "mfd 2: ProxaMFD on Big Ship, 256x256\r\n"));
  EXPECT_TRUE(contains(line("mode Surf\t"), "mfd 2: mode Surface\r\n"));
  EXPECT_TRUE(contains(line("button 3 right-pr\t"), "button 3 right-press: "));
  // No file names where a vessel is new.
  std::string shown = line("vessel hist\t");
  EXPECT_TRUE(contains(shown, "vessel hist added")) << shown;
  EXPECT_TRUE(contains(line("help op\t"), "usage: open VESSEL [WxH]\r\n"));

  const std::string before = line("mfds");
  shown = line("load radar.scene");
  EXPECT_TRUE(contains(shown, "\n" + folder + "/radar.scene:4: unknown mode \"Radar\"\r\n")) << shown;
  const std::string after = line("mfds");
  EXPECT_EQ(after.substr(after.find("  mfd 1")), before.substr(before.find("  mfd 1"))) << "the session as it was";

  // A lone byte, and a sequence broken off by the Enter that ends the line.
  for (const char* bytes : {"vessel \xFF\xFEx", "vessel y\xE2\x82"}) {
    shown = line(bytes);
    EXPECT_TRUE(contains(shown, "the line holds bytes that are not UTF-8; it was not run\r\n")) << shown;
    EXPECT_FALSE(contains(shown, "added")) << shown;
  }

  terminal.type("exit\r");
  EXPECT_EQ(terminal.ended(&shown), 0) << shown;
  const std::string kept = contentOf(history);
  EXPECT_TRUE(contains(kept, "vessel \xC3\x86r\xC3\xB8 Station\n")) << kept;
  EXPECT_TRUE(contains(kept, "open Big Ship \n")) << kept;
  EXPECT_FALSE(contains(kept, "\xFF")) << kept;
}

// Tab after letters of more than one byte completes the whole name; a name
// that starts with '#' is completed in quotes, a folder with '/'; a key
// that is no character (a NUL, Ctrl-Space) leaves the Enter after it an
// Enter: each line runs by itself; a line break typed into a line is kept
// out of the history.
TEST(PanelPromptTest, CompletesAfterAnyLettersAndTakesAnyKey) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string folder = scratch.path();
  Terminal terminal({"--dir", folder}, folder + "/history");
  ASSERT_TRUE(terminal.started());
  terminal.untilPrompt();
  const auto line = [&terminal](const std::string& keys) {
    terminal.type(keys + "\r");
    return terminal.untilPrompt();
  };
  // Two names that share their first letter, two bytes long.
  std::string shown = line("vessel \xC3\x86sir");
  EXPECT_TRUE(contains(shown, "vessel \xC3\x86sir added (1 vessel)\r\n")) << shown;
  line("vessel \xC3\x86r\xC3\xB8 Station");
  shown = line("open \xC3\x86r\t");
  EXPECT_TRUE(contains(shown, "mfd 1: ProxaMFD on \xC3\x86r\xC3\xB8 Station, 256x256\r\n")) << shown;

  // Names whose first letters share their first byte: Tab on nothing typed
  // writes no half letter.
  line("vessel \xC3\xA8re");
  shown = line("open \t\xC3\xA8\t");
  EXPECT_TRUE(contains(shown, "mfd 2: ProxaMFD on \xC3\xA8re, 256x256\r\n")) << shown;
  // A name that a comment would take, completed in quotes.
  shown = line("vessel \"#AuD\"");
  EXPECT_TRUE(contains(shown, "vessel #AuD added (4 vessels)\r\n")) << shown;
  shown = line("open \"#\t");
  EXPECT_TRUE(contains(shown, "mfd 3: ProxaMFD on #AuD, 256x256\r\n")) << shown;
  // A folder is completed with '/', then the file in it.
  fs::create_directories(folder + "/sub dir");
  std::ofstream(folder + "/sub dir/walk.scene") << "BEGIN_SCENE\nVESSEL A\nEND_SCENE\n";
  shown = line("load " + folder + "/su\tw\t");
  EXPECT_TRUE(contains(shown, "loaded: " + folder + "/sub dir/walk.scene, 1 vessel, 0 MFDs\r\n")) << shown;

  terminal.type(std::string("vessel Nul", 10) + std::string(1, '\0') + "\r");
  shown = terminal.untilPrompt();
  EXPECT_TRUE(contains(shown, "vessel Nul added (2 vessels)\r\n")) << shown;
  shown = line("vessel Next");
  EXPECT_TRUE(contains(shown, "vessel Next added (3 vessels)\r\n")) << shown;
  // Ctrl-V Enter: a line break in the line, a blank to the parser, and a
  // line the history file could not give back whole.
  shown = line("vessel Split\x16\rHalf");
  EXPECT_TRUE(contains(shown, "vessel Split Half added (4 vessels)\r\n")) << shown;

  terminal.type("quit\r");
  EXPECT_EQ(terminal.ended(&shown), 0) << shown;
  const std::string kept = contentOf(folder + "/history");
  EXPECT_TRUE(contains(kept, "\nvessel Next\nquit\n")) << kept;
}

// Names that hold control characters, listed by Tab: the list shows them
// escaped, as all the tool prints does, and the line is drawn again under it.
TEST(PanelPromptTest, ListsNamesWithControlCharactersEscaped) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string folder = scratch.path();
  std::ofstream(folder + "/two.scene") << "BEGIN_SCENE\nVESSEL A\x1b[2JB\nVESSEL A\x1b[3JC\nEND_SCENE\n";
  Terminal terminal({"--dir", folder, "--load", "two.scene"}, folder + "/history");
  ASSERT_TRUE(terminal.started());
  terminal.untilPrompt();
  terminal.type("open A\t\t");
  const std::string shown = terminal.untilPrompt();
  EXPECT_TRUE(contains(shown, "A\\e[2JB  A\\e[3JC")) << shown;
  EXPECT_FALSE(contains(shown, "\x1b[2J") || contains(shown, "\x1b[3J")) << shown;
  terminal.type("\x03");
  terminal.untilPrompt();
  terminal.type("quit\r");
  std::string rest;
  EXPECT_EQ(terminal.ended(&rest), 0) << rest;
}

// A history file that is no regular file (a FIFO would hold the prompt up,
// and be replaced by a file when written) is left alone, with a message.
TEST(PanelPromptTest, AHistoryThatIsNoFileIsLeftAlone) {
  const testsupport::TempFolder scratch("proxa_prompt");
  const std::string fifo = scratch.file("history");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  Terminal terminal({}, fifo);
  ASSERT_TRUE(terminal.started());
  std::string shown = terminal.untilPrompt();
  EXPECT_TRUE(contains(shown, "the history starts empty: " + fifo + " is not a regular file")) << shown;
  terminal.type("vessel A\rquit\r");
  EXPECT_EQ(terminal.ended(&shown), 0) << shown;
  EXPECT_TRUE(fs::is_fifo(fifo));
}

#endif  // _WIN32

}  // namespace
