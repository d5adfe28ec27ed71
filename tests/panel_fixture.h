// A bench session of the panel tool in a folder of its own, refereed, and
// what its tests read of what it prints and draws.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>

#include "platform/surface.h"
#include "tests/refereed_test.h"
#include "testsupport/temp_folder.h"
#include "tools/panel_picture.h"
#include "tools/panel_session.h"

namespace proxatest {

constexpr platform::Pixel white = 0xFFFFFF;

struct ScriptRun {
  int result = 0;
  std::string out;
  std::string err;
};

// The lines run as the script walk.pnl, or typed at the prompt.
ScriptRun runLines(panel::Session& session, std::ostringstream& sessionOut, const std::string& lines,
                   bool interactive = false);

// What `state` printed, by field: "vessel", "mode", "page" and "cockpit"
// from its first line, "target", "remote" and "status" from the mirror's,
// and "label N" for each button that has a label.
std::map<std::string, std::string> stateOf(const std::string& text);

int countInk(const platform::Surface& picture, const panel::Box& box, platform::Pixel ink);

// In the display's lower right quarter every white pixel is the name's ink.
::testing::AssertionResult showsNameLowerRight(const platform::Surface& picture, const std::string& name);

// The PNG file holds exactly the picture the session kept.
::testing::AssertionResult fileShows(const std::string& path, const platform::Surface& picture);

class PanelToolTest : public RefereedTest {
 protected:
  void SetUp() override { freshSession(); }

  // One host at a time: the old session's goes first, and its files.
  void freshSession();
  void TearDown() override {
    session.reset();
    RefereedTest::TearDown();
  }

  // Runs the lines as one script, which must succeed, and checks all it
  // printed.
  void expectPrints(const std::string& lines, const std::string& printed) {
    SCOPED_TRACE(lines);
    const ScriptRun run = runLines(*session, out, lines + "\n");
    ASSERT_EQ(run.result, 0) << run.err;
    EXPECT_EQ(run.out, printed);
  }

  std::unique_ptr<testsupport::TempFolder> files;
  std::string folder;
  std::ostringstream out;
  std::unique_ptr<panel::Session> session;
};

}  // namespace proxatest
