// A module's misuse of the host at the bench: told at once on the error
// stream with where the run was, the run goes on, and its exit status says
// that one happened. The misuses are planted by the NullDC probe, whose
// button 0 hands a null surface to oapiGetDC.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "tests/probe_path.h"
#include "tests/refereed_test.h"
#include "testsupport/temp_folder.h"
#include "tools/bench_referee.h"
#include "tools/panel_session.h"
#include "tools/script_runner.h"

namespace {

const std::string nullDc = "oapiGetDC of a null surface: the host would give the 3-D view's DC";

class BenchMisuseTest : public proxatest::RefereedTest {
 protected:
  void SetUp() override {
    session = std::make_unique<panel::Session>(out, files.path());
    session->setMisuseSink(&bench);
    std::string error;
    ASSERT_TRUE(session->start(&error)) << error;
    ASSERT_TRUE(session->host()->loadModule(proxatest::probePath("null_dc"), &error)) << error;
  }
  void TearDown() override {
    session.reset();
    RefereedTest::TearDown();
  }

  // The lines as the script walk.pnl, or typed at the prompt; the bench's
  // lines and the faults share one stream, as they share a terminal.
  int run(const std::string& lines, bool interactive = false) {
    std::istringstream in(lines);
    out.str("");
    err.str("");
    panel::ScriptSource source{in, "walk.pnl", interactive};
    source.referee = &bench;
    return panel::runScript(source, *session, out, err);
  }

  // The test's referee heard the same misuses, which are then forgotten.
  void expectHeard(std::size_t count) { EXPECT_EQ(referee.take(), std::vector<std::string>(count, nullDc)); }

  testsupport::TempFolder files{"panel-misuse"};
  std::ostringstream out;
  std::ostringstream err;
  panel::BenchReferee bench{err};
  std::unique_ptr<panel::Session> session;
};

TEST_F(BenchMisuseTest, AScriptTellsTheMisuseWithItsLineGoesOnAndEndsWithTheMisuseStatus) {
  EXPECT_EQ(run("vessel A\nopen A\nmode NullDC\nbutton 0\nvessel B\n"), panel::misuseExitStatus);
  EXPECT_EQ(err.str(), "walk.pnl:4: misuse of the host: " + nullDc + "\n");
  EXPECT_NE(out.str().find("vessel B added"), std::string::npos) << out.str();
  expectHeard(1);
}

TEST_F(BenchMisuseTest, AFaultAfterAMisuseStopsTheScriptAndTheStatusStillTellsTheMisuse) {
  EXPECT_EQ(run("vessel A\nopen A\nmode NullDC\nbutton 0\nfly\nvessel B\n"), panel::misuseExitStatus);
  EXPECT_EQ(err.str(),
            "walk.pnl:4: misuse of the host: " + nullDc + "\nwalk.pnl:5: unknown command \"fly\" (try help)\n");
  EXPECT_EQ(session->host()->objectByName("B"), nullptr);
  expectHeard(1);
}

TEST_F(BenchMisuseTest, ThePromptNamesTheCommandTypedAndGoesOn) {
  EXPECT_EQ(run("vessel A\nopen A\nmode NullDC\nbutton 0\nbutton  0   # again\nvessel B\n", true),
            panel::misuseExitStatus);
  EXPECT_EQ(err.str(), "button 0: misuse of the host: " + nullDc + "\nbutton 0: misuse of the host: " + nullDc + "\n");
  EXPECT_NE(session->host()->objectByName("B"), nullptr);
  expectHeard(2);
}

TEST_F(BenchMisuseTest, ASourcedScriptsMisuseIsNamedWithItsOwnLine) {
  std::string error;
  const std::string inner = files.file("inner.pnl");
  ASSERT_TRUE(platform::replaceFile(inner, "mode NullDC\nbutton 0\n", &error)) << error;
  EXPECT_EQ(run("vessel A\nopen A\nsource inner.pnl\nvessel B\n"), panel::misuseExitStatus);
  EXPECT_EQ(err.str(), inner + ":2: misuse of the host: " + nullDc + "\n");
  EXPECT_NE(session->host()->objectByName("B"), nullptr);
  expectHeard(1);
}

TEST_F(BenchMisuseTest, ARunWithoutMisuseKeepsItsStatus) {
  EXPECT_EQ(run("vessel A\nopen A\nmode NullDC\nbutton 1\n"), 0);
  EXPECT_EQ(run("vessel B\nfly\n"), 1);
  EXPECT_EQ(err.str(), "walk.pnl:2: unknown command \"fly\" (try help)\n");
  EXPECT_EQ(bench.count(), 0u);
}

TEST_F(BenchMisuseTest, ControlCharactersOfTheLineAreWrittenOut) {
  bench.setPlace("open \x1b[2J");
  bench.misuse("a name with a bell\a");
  EXPECT_EQ(err.str(), "open \\e[2J: misuse of the host: a name with a bell\\a\n");
  EXPECT_EQ(referee.take(), std::vector<std::string>{"a name with a bell\a"});
}

}  // namespace
