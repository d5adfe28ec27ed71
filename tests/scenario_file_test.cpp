// Scenario files of the stand-in host: their text, the errors a user sees,
// and a mirror saved from one host and brought back in another.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "standin/host.h"
#include "standin/loader.h"
#include "standin/scenario_file.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

namespace fs = std::filesystem;
using standin::Host;
using standin::Scenario;
using standin::ScenarioMfd;
using namespace std::string_literals;

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void writeAll(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

void expectSame(const Scenario& actual, const Scenario& expected) {
  EXPECT_EQ(actual.vessels, expected.vessels);
  EXPECT_EQ(actual.planets, expected.planets);
  ASSERT_EQ(actual.mfds.size(), expected.mfds.size());
  for (std::size_t i = 0; i < actual.mfds.size(); ++i) {
    SCOPED_TRACE("MFD " + std::to_string(i + 1));
    const ScenarioMfd& a = actual.mfds[i];
    const ScenarioMfd& e = expected.mfds[i];
    EXPECT_EQ(a.vessel, e.vessel);
    EXPECT_EQ(a.width, e.width);
    EXPECT_EQ(a.height, e.height);
    EXPECT_EQ(a.mode, e.mode);
    EXPECT_EQ(a.lines, e.lines);
  }
}

// One host at a time: the previous one goes before the next is made.
void freshHost(std::unique_ptr<Host>& host) {
  host.reset();
  host = std::make_unique<Host>();
  std::string error;
  ASSERT_TRUE(host->loadModule(standin::moduleBesideExecutable(), &error)) << error;
}

ExternMFD* lastRemote(Host& host) {
  auto displays = host.externDisplays();
  return displays.empty() ? nullptr : displays.back();
}

// A folder of its own for each test, removed afterwards.
class ScenarioFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string name = std::string("proxa-") + info->test_suite_name() + "-" + info->name();
    for (char& c : name) {
      if (c == '/') c = '_';
    }
    dir = fs::temp_directory_path() / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    host.reset();
    std::error_code ignored;
    fs::remove_all(dir, ignored);
  }

  std::string file(const std::string& name) const { return (dir / name).string(); }

  fs::path dir;
  std::unique_ptr<Host> host;
};

TEST(ScenarioText, HandWrittenFileReadsAndFormatsCanonically) {
  const std::string text =
      "; made by hand\r\n"
      "\r\n"
      "BEGIN_SCENE\r\n"
      "\tVESSEL Space Station  \r\n"
      "  ; a comment in the scene\r\n"
      "  VESSEL\tAurora\r\n"
      "  PLANET Earth\r\n"
      "END_SCENE   \r\n"
      "BEGIN_MFD 1 2048\tProxaMFD   Space Station  \r\n"
      "    VESSEL Aurora\r\n"
      "\r\n"
      "  ; kept\r\n"
      "  MODE 2   \r\n"
      "END_MFD\r\n"
      "BEGIN_MFD 0256 200 Orbit aurora\n"
      "END_MFD";
  Scenario read;
  std::string error;
  ASSERT_TRUE(standin::parseScenario(text, "hand.scn", read, &error)) << error;

  Scenario expected;
  expected.vessels = {"Space Station  ", "Aurora"};
  expected.planets = {"Earth"};
  expected.mfds = {{"Space Station  ", 1, 2048, "ProxaMFD", {"VESSEL Aurora", "", "; kept", "MODE 2   "}, 9},
                   {"aurora", 256, 200, "Orbit", {}, 15}};
  expectSame(read, expected);
  EXPECT_EQ(read.mfds.at(0).line, 9);
  EXPECT_EQ(read.mfds.at(1).line, 15);

  EXPECT_EQ(standin::formatScenario(read),
            "BEGIN_SCENE\n"
            "  VESSEL Space Station  \n"
            "  VESSEL Aurora\n"
            "  PLANET Earth\n"
            "END_SCENE\n"
            "BEGIN_MFD 1 2048 ProxaMFD Space Station  \n"
            "  VESSEL Aurora\n"
            "  \n"
            "  ; kept\n"
            "  MODE 2   \n"
            "END_MFD\n"
            "BEGIN_MFD 256 200 Orbit aurora\n"
            "END_MFD\n");
}

TEST(ScenarioText, TextThatLooksLikeKeywordsReadsBackAsItWas) {
  Scenario original;
  original.vessels = {"END_MFD", "x;y", "BEGIN_SCENE"};
  original.planets = {"; Earth"};
  original.mfds = {{"x;y", 64, 64, "Map", {"END_MFDX", "END_SCENE", "BEGIN_MFD 1 1 Orbit x;y", "in\tner  ", ""}, 0},
                   {"END_MFD", 5, 7, "Docking", {}, 0}};
  Scenario read;
  std::string error;
  ASSERT_TRUE(standin::parseScenario(standin::formatScenario(original), "x.scn", read, &error)) << error;
  expectSame(read, original);
}

struct BadText {
  const char* name;
  std::string text;
  const char* message;
};

// A scene of four lines that the bad MFD blocks below follow.
const std::string scene = "BEGIN_SCENE\nVESSEL A\nPLANET Earth\nEND_SCENE\n";

TEST(ScenarioText, ErrorsNameTheFileAndLine) {
  const std::vector<BadText> cases = {
      {"UnknownKeyword", "FOO bar\n", "bad.scn:1: unknown keyword \"FOO\" (expected BEGIN_SCENE or BEGIN_MFD)"},
      {"VesselOutsideTheScene", "\n; x\nVESSEL A\n",
       "bad.scn:3: unknown keyword \"VESSEL\" (expected BEGIN_SCENE or BEGIN_MFD)"},
      {"KeywordsAreUpperCase", "begin_scene\n",
       "bad.scn:1: unknown keyword \"begin_scene\" (expected BEGIN_SCENE or BEGIN_MFD)"},
      {"UnknownKeywordInTheScene", "BEGIN_SCENE\n  SHIP A\nEND_SCENE\n",
       "bad.scn:2: unknown keyword \"SHIP\" in the scene (expected VESSEL, PLANET or END_SCENE)"},
      {"VesselWithoutName", "BEGIN_SCENE\nVESSEL   \nEND_SCENE\n", "bad.scn:2: VESSEL needs a name"},
      {"PlanetWithoutName", "BEGIN_SCENE\nPLANET\nEND_SCENE\n", "bad.scn:2: PLANET needs a name"},
      {"DuplicateNameIgnoringCase", "BEGIN_SCENE\nVESSEL Aurora\nPLANET aurora\nEND_SCENE\n",
       "bad.scn:3: the name \"aurora\" is taken already, at line 2"},
      {"TextAfterBeginScene", "BEGIN_SCENE now\nEND_SCENE\n", "bad.scn:1: nothing may follow BEGIN_SCENE"},
      {"TextAfterEndScene", "BEGIN_SCENE\nEND_SCENE now\n", "bad.scn:2: nothing may follow END_SCENE"},
      {"EndSceneWithoutBegin", "END_SCENE\n", "bad.scn:1: END_SCENE without BEGIN_SCENE"},
      {"EndMfdWithoutBegin", scene + "END_MFD\n", "bad.scn:5: END_MFD without BEGIN_MFD"},
      {"SceneNotClosed", "\nBEGIN_SCENE\nVESSEL A\n", "bad.scn:2: BEGIN_SCENE is not closed by END_SCENE"},
      {"MfdNotClosed", scene + "BEGIN_MFD 256 256 ProxaMFD A\n  MODE 2\n  end_mfd\n",
       "bad.scn:5: BEGIN_MFD is not closed by END_MFD"},
      {"MissingWidth", scene + "BEGIN_MFD\n",
       "bad.scn:5: BEGIN_MFD needs a width (BEGIN_MFD <width> <height> <mode> <vessel>)"},
      {"MissingHeight", scene + "BEGIN_MFD 256\n",
       "bad.scn:5: BEGIN_MFD needs a height (BEGIN_MFD <width> <height> <mode> <vessel>)"},
      {"MissingMode", scene + "BEGIN_MFD 256 256 \n",
       "bad.scn:5: BEGIN_MFD needs a mode name (BEGIN_MFD <width> <height> <mode> <vessel>)"},
      {"MissingVessel", scene + "BEGIN_MFD 256 256 ProxaMFD   \n",
       "bad.scn:5: BEGIN_MFD needs the name of its vessel (BEGIN_MFD <width> <height> <mode> <vessel>)"},
      {"WidthNotANumber", scene + "BEGIN_MFD 25x 256 ProxaMFD A\n", "bad.scn:5: width \"25x\" is not a number"},
      {"NegativeWidth", scene + "BEGIN_MFD -5 256 ProxaMFD A\n", "bad.scn:5: width \"-5\" is not a number"},
      {"ZeroWidth", scene + "BEGIN_MFD 0 256 ProxaMFD A\n", "bad.scn:5: width \"0\" is outside 1 to 2048"},
      {"HeightTooLarge", scene + "BEGIN_MFD 256 2049 ProxaMFD A\n",
       "bad.scn:5: height \"2049\" is outside 1 to 2048"},
      {"HeightPastAnyInt", scene + "BEGIN_MFD 256 99999999999999999999 ProxaMFD A\n",
       "bad.scn:5: height \"99999999999999999999\" is outside 1 to 2048"},
      {"MfdOnUnknownVessel", scene + "BEGIN_MFD 256 256 ProxaMFD Nobody\nEND_MFD\n",
       "bad.scn:5: MFD on \"Nobody\", which is no vessel of the scene"},
      {"MfdOnThePlanet", scene + "BEGIN_MFD 256 256 ProxaMFD Earth\nEND_MFD\n",
       "bad.scn:5: MFD on \"Earth\", which is no vessel of the scene"},
      {"NulCharacter", "BEGIN_SCENE\nVESSEL A\0B\nEND_SCENE\n"s,
       "bad.scn:2: the line holds a NUL character"},
  };
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.name);
    Scenario out;
    out.vessels = {"Kept"};
    std::string error;
    EXPECT_FALSE(standin::parseScenario(c.text, "bad.scn", out, &error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(out.vessels, std::vector<std::string>{"Kept"}) << "a failed read changes nothing";
  }
}

TEST_F(ScenarioFileTest, UnreadableFileIsAnErrorNamingIt) {
  for (const std::string& path : {file("absent.scn"), dir.string()}) {
    SCOPED_TRACE(path);
    Scenario out;
    std::string error;
    EXPECT_FALSE(standin::readScenarioFile(path, out, &error));
    EXPECT_EQ(error.rfind("cannot read " + path + ": ", 0), 0u) << error;
  }
}

TEST_F(ScenarioFileTest, SavingReplacesTheFileAndLeavesNothingBeside) {
  const std::string path = file("saved.scn");
  writeAll(path, "old text");
  Scenario scenario;
  scenario.vessels = {"A"};
  std::string error;
  ASSERT_TRUE(standin::writeScenarioFile(scenario, path, &error)) << error;
  EXPECT_EQ(readAll(path), "BEGIN_SCENE\n  VESSEL A\nEND_SCENE\n");
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(ScenarioFileTest, FailedSaveLosesNothing) {
  const std::string path = file("saved.scn");
  const std::string old = "BEGIN_SCENE\n  VESSEL Old\nEND_SCENE\n";
  auto withMfd = [](std::string mode, std::vector<std::string> lines) {
    Scenario s;
    s.vessels = {"A"};
    s.mfds = {{"A", 256, 256, std::move(mode), std::move(lines), 0}};
    return s;
  };
  auto named = [](std::string name) {
    Scenario s;
    s.vessels = {std::move(name)};
    return s;
  };
  const std::string cannot = "cannot write " + path + ": ";
  const std::vector<std::pair<Scenario, std::string>> cases = {
      {named("A\nB"), cannot + "the name \"A\nB\" holds a line break"},
      {named("A\0B"s), cannot + "the name \"A\0B\" holds a NUL character"s},
      {named(" A"), cannot + "the name \" A\" starts with a space or tab"},
      {named("A\r"), cannot + "the name \"A\r\" ends in a carriage return"},
      {named(""), cannot + "a vessel has no name"},
      {withMfd("Pro xa", {}), cannot + "MFD 1: the mode name \"Pro xa\" is more than one word"},
      {withMfd("", {}), cannot + "MFD 1: the mode name \"\" is empty"},
      {withMfd("Map", {"MODE 2", "END_MFD "}), cannot + "MFD 1: line 2 \"END_MFD \" would end the block"},
      {withMfd("Map", {"\tMODE 2"}), cannot + "MFD 1: line 1 \"\tMODE 2\" starts with a space or tab"},
  };
  for (const auto& [scenario, message] : cases) {
    SCOPED_TRACE(message);
    writeAll(path, old);
    std::string error;
    EXPECT_FALSE(standin::writeScenarioFile(scenario, path, &error));
    EXPECT_EQ(error, message);
    EXPECT_EQ(readAll(path), old);
  }

  // The file cannot be put in place: a folder of that name is in the way.
  const std::string blocked = file("folder.scn");
  fs::create_directory(blocked);
  std::string error;
  EXPECT_FALSE(standin::writeScenarioFile(named("A"), blocked, &error));
  EXPECT_EQ(error.rfind("cannot write " + blocked + ": ", 0), 0u) << error;
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_FALSE(fs::exists(blocked + ".tmp"));
  // Nor can it be written in a folder that is not there.
  EXPECT_FALSE(standin::writeScenarioFile(named("A"), file("none/saved.scn"), &error));
  EXPECT_EQ(error.rfind("cannot write " + file("none/saved.scn") + ": ", 0), 0u) << error;
}

TEST_F(ScenarioFileTest, FailedApplyLeavesTheHostUntouched) {
  auto scenario = [](std::vector<std::string> vessels, std::vector<ScenarioMfd> mfds) {
    Scenario s;
    s.vessels = std::move(vessels);
    s.planets = {"Earth"};
    s.mfds = std::move(mfds);
    return s;
  };
  const ScenarioMfd good{"A", 256, 256, "ProxaMFD", {"MODE 2"}, 0};
  Scenario located = scenario({"A"}, {good, {"A", 256, 256, "NoSuchMode", {}, 7}});
  located.fileName = "x.scn";
  const std::vector<std::pair<Scenario, std::string>> cases = {
      {scenario({"A"}, {good, {"A", 256, 256, "NoSuchMode", {}, 0}}), "MFD 2: unknown mode \"NoSuchMode\""},
      {located, "x.scn:7: unknown mode \"NoSuchMode\""},
      {scenario({"A"}, {good, {"B", 256, 256, "ProxaMFD", {}, 0}}), "MFD 2: MFD on \"B\", which is no vessel of the scene"},
      {scenario({"A"}, {{"Earth", 256, 256, "Map", {}, 0}}), "MFD 1: MFD on \"Earth\", which is no vessel of the scene"},
      {scenario({"A"}, {{"A", 0, 256, "Map", {}, 0}}), "MFD 1: size 0x256 is outside 1 to 2048"},
      {scenario({"A"}, {{"A", 256, 2049, "Map", {}, 0}}), "MFD 1: size 256x2049 is outside 1 to 2048"},
      {scenario({"A", "a"}, {}), "the name \"a\" is used twice"},
      {scenario({"A", "earth"}, {}), "the name \"Earth\" is used twice"},
      {scenario({"A", ""}, {}), "a vessel has no name"},
  };
  for (const auto& [bad, message] : cases) {
    SCOPED_TRACE(message);
    freshHost(host);
    std::vector<int> panels{-1};
    std::string error;
    EXPECT_FALSE(standin::applyScenario(*host, bad, &panels, &error));
    EXPECT_EQ(error, message);
    EXPECT_TRUE(host->vessels().empty());
    EXPECT_TRUE(host->planets().empty());
    EXPECT_EQ(host->panel(1), nullptr);
    EXPECT_TRUE(host->calls().registeredExternSpecs.empty());
    EXPECT_EQ(panels, std::vector<int>{-1});
  }

  // A host with a scene of its own is not built into.
  freshHost(host);
  host->addVessel("Own");
  std::string error;
  EXPECT_FALSE(standin::applyScenario(*host, scenario({"A"}, {good}), nullptr, &error));
  EXPECT_EQ(error, "the host has a scene already");
  EXPECT_EQ(host->vessels().size(), 1u);
  EXPECT_EQ(host->panel(1), nullptr);
}

TEST_F(ScenarioFileTest, SampleScenarioShowsCygnusOnBorealisInModeTwo) {
  // The sample ships beside the tests, in the source tree.
  const fs::path source = fs::path(__FILE__).parent_path().parent_path();
  Scenario sample;
  std::string error;
  ASSERT_TRUE(standin::readScenarioFile((source / "scenarios" / "sample.scn").string(), sample, &error)) << error;
  freshHost(host);
  std::vector<int> panels;
  ASSERT_TRUE(standin::applyScenario(*host, sample, &panels, &error)) << error;
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(host->vessels().size(), 3u);
  EXPECT_NE(host->objectByName("Earth"), nullptr);
  EXPECT_EQ(host->nameOf(host->panel(panels[0])->vessel), "Borealis");
  EXPECT_EQ(host->nameOf(host->vesselByIndex(1)), "Borealis");
  ASSERT_NE(lastRemote(*host), nullptr);
  EXPECT_EQ(host->nameOf(lastRemote(*host)->GetVessel()), "Cygnus");
  EXPECT_EQ(host->nameOf(host->vesselByIndex(2)), "Cygnus");
  EXPECT_EQ(standin::externMode(lastRemote(*host)), 2);
}

// A mirror on Borealis, aimed at the third vessel in mode 3 and committed, is
// saved, and the file is brought back in a host of its own.
struct ThirdVessel {
  const char* label;
  std::string name;
};

void PrintTo(const ThirdVessel& v, std::ostream* os) { *os << v.label; }

class RoundTripTest : public ScenarioFileTest, public ::testing::WithParamInterface<ThirdVessel> {};

TEST_P(RoundTripTest, CommittedMirrorComesBackBrowsingWhereItWas) {
  const std::string& third = GetParam().name;
  const std::string path = file("round.scn");
  std::string error;

  freshHost(host);
  for (const std::string& name : {std::string("Aurora"), std::string("Borealis"), third}) host->addVessel(name);
  host->addPlanet("Earth");
  const int panel = host->openPanel(host->vesselByIndex(1), 256, 256);
  ASSERT_TRUE(host->selectMode(panel, host->modeByName("ProxaMFD")));
  for (int button : {0, 0, 2, 2, 4}) ASSERT_TRUE(host->pressButton(panel, button, 1));
  ASSERT_NE(host->label(panel, 4), "GO") << "committed";
  ASSERT_TRUE(standin::writeScenarioFile(standin::captureScenario(*host), path, &error)) << error;
  host.reset();

  EXPECT_EQ(readAll(path),
            "BEGIN_SCENE\n"
            "  VESSEL Aurora\n"
            "  VESSEL Borealis\n"
            "  VESSEL " + third + "\n"
            "  PLANET Earth\n"
            "END_SCENE\n"
            "BEGIN_MFD 256 256 ProxaMFD Borealis\n"
            "  VESSEL " + third + "\n"
            "  MODE 3\n"
            "END_MFD\n");

  freshHost(host);
  Scenario read;
  ASSERT_TRUE(standin::readScenarioFile(path, read, &error)) << error;
  std::vector<int> panels;
  ASSERT_TRUE(standin::applyScenario(*host, read, &panels, &error)) << error;
  ASSERT_EQ(panels.size(), 1u);
  const standin::PanelMfd* restored = host->panel(panels[0]);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(host->nameOf(restored->vessel), "Borealis");
  EXPECT_EQ(restored->width, 256);
  EXPECT_EQ(restored->height, 256);
  EXPECT_EQ(host->label(panels[0], 4), "GO") << "browsing again";
  ExternMFD* remote = lastRemote(*host);
  ASSERT_NE(remote, nullptr);
  EXPECT_EQ(remote->GetVessel(), host->vesselByIndex(2));
  EXPECT_EQ(host->nameOf(remote->GetVessel()), third);
  EXPECT_EQ(standin::externMode(remote), 3);
  // The vessel index came back too: the previous vessel is the second.
  ASSERT_TRUE(host->pressButton(panels[0], 1, 1));
  EXPECT_EQ(remote->GetVessel(), host->vesselByIndex(1));
}

std::string longName() {
  std::string name;
  while (name.size() < 100000) name += "Long name ";
  return name;  // 100,000 characters, the last a space
}

INSTANTIATE_TEST_SUITE_P(Names, RoundTripTest,
                         ::testing::Values(ThirdVessel{"Cygnus", "Cygnus"}, ThirdVessel{"LongName", longName()}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace proxatest
