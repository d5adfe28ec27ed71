// The stand-in host's scene files: their text, the errors a user sees, and a
// mirror saved from one host and brought back in another.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "standin/host.h"
#include "standin/scene_file.h"
#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"
#include "testsupport/pilot_view.h"
#include "testsupport/standard_scene.h"
#include "testsupport/temp_folder.h"

namespace proxatest {
namespace {

namespace fs = std::filesystem;
using standin::Host;
using standin::SceneFile;
using standin::SceneMfd;
using namespace std::string_literals;

// Binary mode keeps carriage returns and line ends as they are on disk, so callers compare exact
// bytes. A path that can't be opened gives an empty string, which then fails the caller's
// comparison.
std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The stream is a temporary, so the file is flushed and closed at the end of the statement and a
// test may read the path on its next line. Text that was there before is replaced, not appended
// to.
void writeAll(const std::string& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

// Compares what a scene means, not where it came from: the file name and each MFD's line number
// are left out, so that scenes read from different files or built in code can be equal. Tests that
// care about line numbers check them separately.
void expectSame(const SceneFile& actual, const SceneFile& expected) {
  EXPECT_EQ(actual.vessels, expected.vessels);
  EXPECT_EQ(actual.planets, expected.planets);
  // Guards the indexing below. A failed ASSERT returns from this helper only, and the calling test
  // goes on.
  ASSERT_EQ(actual.mfds.size(), expected.mfds.size());
  for (std::size_t i = 0; i < actual.mfds.size(); ++i) {
    // Counted from 1, as in the "MFD 2: ..." messages of applyScene.
    SCOPED_TRACE("MFD " + std::to_string(i + 1));
    const SceneMfd& a = actual.mfds[i];
    const SceneMfd& e = expected.mfds[i];
    EXPECT_EQ(a.vessel, e.vessel);
    EXPECT_EQ(a.width, e.width);
    EXPECT_EQ(a.height, e.height);
    EXPECT_EQ(a.mode, e.mode);
    EXPECT_EQ(a.lines, e.lines);
  }
}

// One host at a time: the previous one goes before the next is made. An
// observer given must outlive the host.
void freshHost(std::unique_ptr<Host>& host, standin::HostObserver* observer = nullptr) {
  // Without this reset the assignment below would build the new host first and destroy the old one
  // after it, and for a moment two would exist.
  host.reset();
  host = std::make_unique<Host>(observer);
  std::string error;
  // If the module does not load, only this function returns early; the host stays set and the
  // caller carries on with it.
  ASSERT_TRUE(testsupport::loadOwnModule(*host, nullptr, &error)) << error;
}

// Takes the last display in the host's list, which is the mirror's own remote display when the
// scene holds a single mirror. The null for an empty list matters because back() on an empty
// vector is undefined; callers that dereference the result assert on it first.
ExternMFD* lastRemote(Host& host) {
  auto displays = host.externDisplays();
  return displays.empty() ? nullptr : displays.back();
}

// Works only while a test is running, since current_test_info() is null otherwise. Fixture members
// may use it because googletest constructs the fixture after it has set the current test. For a
// parameterized test the result holds slashes, as in
// "Names/RoundTripTest-CommittedMirrorComesBackBrowsingWhereItWas/Cygnus".
std::string testName() {
  const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
  return std::string(info->test_suite_name()) + "-" + info->name();
}

// A folder of its own for each test, removed afterwards.
class SceneFileTest : public RefereedTest {
 protected:
  void TearDown() override {
    // The host is destroyed before the base class tears down and before the folder member goes,
    // whatever state the test left it in.
    host.reset();
    RefereedTest::TearDown();
  }

  std::string file(const std::string& name) const { return folder.file(name); }

  // Must stay declared before dir, which is initialized from it. Members are destroyed in reverse
  // order, so the folder goes last of the three.
  testsupport::TempFolder folder{testName()};
  fs::path dir{folder.path()};
  std::unique_ptr<Host> host;
};

// Reading is tolerant of layout: tabs or spaces, either line ending, comments, and a last line
// without a line break. Formatting then gives one fixed layout, whatever the input looked like.
TEST(SceneText, HandWrittenFileReadsAndFormatsCanonically) {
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
  SceneFile read;
  std::string error;
  ASSERT_TRUE(standin::parseSceneFile(text, "hand.scn", read, &error)) << error;

  // Leading blanks go, but trailing ones stay part of a name or line. Inside an MFD block blank
  // lines and comments are kept as data. 0256 reads as decimal 256, 1 and 2048 are the ends of the
  // allowed range, and "aurora" keeps its own spelling although it matches the vessel "Aurora"
  // without regard to case.
  SceneFile expected;
  expected.vessels = {"Space Station  ", "Aurora"};
  expected.planets = {"Earth"};
  // clang-format off
  expected.mfds = {
    // vessel,            width, height, mode,       lines,                                        line
      {"Space Station  ", 1,     2048,   "ProxaMFD", {"VESSEL Aurora", "", "; kept", "MODE 2   "}, 9},
      {"aurora",          256,   200,    "Orbit",    {},                                             15},
  };
  // clang-format on
  expectSame(read, expected);
  // expectSame leaves line numbers out, so they are checked here.
  EXPECT_EQ(read.mfds.at(0).line, 9);
  EXPECT_EQ(read.mfds.at(1).line, 15);

  // The empty line of the block is written as two spaces of indentation and nothing else. Reading
  // strips the indentation, so it comes back as an empty line. The comments outside the block are
  // gone for good.
  EXPECT_EQ(standin::formatSceneFile(read),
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

TEST(SceneText, TextThatLooksLikeKeywordsReadsBackAsItWas) {
  SceneFile original;
  original.vessels = {"END_MFD", "x;y", "BEGIN_SCENE"};
  original.planets = {"; Earth"};
  // clang-format off
  original.mfds = {
    // vessel,    width, height, mode,      lines,                                                                line
      {"x;y",     64,    64,     "Map",     {"END_MFE", "END_SCENE", "BEGIN_MFD 1 1 Orbit x;y", "in\tner  ", ""}, 0},
      {"END_MFD", 5,     7,      "Docking", {},                                                                0},
      // The host's own modes have names of more than one word.
      {"END_MFD", 64,    64,     "Align Planes", {},                                                           0},
  };
  // clang-format on
  SceneFile read;
  std::string error;
  ASSERT_TRUE(standin::parseSceneFile(standin::formatSceneFile(original), "x.scn", read, &error)) << error;
  expectSame(read, original);
}

// One text that must not parse. The message is the whole error, with file name and line number in
// front, and is compared for equality.
struct BadText {
  const char* name;
  std::string text;
  std::string message;
};

// A scene of four lines that the bad MFD blocks below follow.
const std::string scene = "BEGIN_SCENE\nVESSEL A\nPLANET Earth\nEND_SCENE\n";

BadText fileError(const char* name, int line, std::string text, const std::string& message) {
  return {name, std::move(text), "bad.scn:" + std::to_string(line) + ": " + message};
}

// An MFD block after the scene: its first line is the file's fifth.
BadText mfdError(const char* name, const std::string& block, const std::string& message) {
  // Uses the scene string while the tables below are being initialized. That works because objects
  // at namespace scope in one source file are initialized in the order of their definitions, so
  // scene must stay above the tables.
  return fileError(name, 5, scene + block, message);
}

// Adds the usage hint that every message about a missing field ends with, so the table holds only
// the part that differs.
BadText missingField(const char* name, const std::string& block, const std::string& what) {
  return mfdError(name, block, "BEGIN_MFD needs " + what + " (BEGIN_MFD <width> <height> <mode> <vessel>)");
}

// clang-format off
// Faults outside the MFD blocks.
const BadText fileErrors[] = {
    // name, line, text, message after "bad.scn:LINE: "
    fileError("UnknownKeyword",            1, "FOO bar\n",                                              "unknown keyword \"FOO\" (expected BEGIN_SCENE or BEGIN_MFD)"),
    fileError("VesselOutsideTheScene",     3, "\n; x\nVESSEL A\n",                                      "unknown keyword \"VESSEL\" (expected BEGIN_SCENE or BEGIN_MFD)"),
    fileError("KeywordsAreUpperCase",      1, "begin_scene\n",                                          "unknown keyword \"begin_scene\" (expected BEGIN_SCENE or BEGIN_MFD)"),
    fileError("UnknownKeywordInTheScene",  2, "BEGIN_SCENE\n  SHIP A\nEND_SCENE\n",                     "unknown keyword \"SHIP\" in the scene (expected VESSEL, PLANET or END_SCENE)"),
    fileError("VesselWithoutName",         2, "BEGIN_SCENE\nVESSEL   \nEND_SCENE\n",                    "VESSEL needs a name"),
    fileError("PlanetWithoutName",         2, "BEGIN_SCENE\nPLANET\nEND_SCENE\n",                       "PLANET needs a name"),
    fileError("DuplicateNameIgnoringCase", 3, "BEGIN_SCENE\nVESSEL Aurora\nPLANET aurora\nEND_SCENE\n", "the name \"aurora\" is taken already, at line 2"),
    fileError("TextAfterBeginScene",       1, "BEGIN_SCENE now\nEND_SCENE\n",                           "nothing may follow BEGIN_SCENE"),
    fileError("TextAfterEndScene",         2, "BEGIN_SCENE\nEND_SCENE now\n",                           "nothing may follow END_SCENE"),
    fileError("EndSceneWithoutBegin",      1, "END_SCENE\n",                                            "END_SCENE without BEGIN_SCENE"),
    fileError("SceneNotClosed",            2, "\nBEGIN_SCENE\nVESSEL A\n",                              "BEGIN_SCENE is not closed by END_SCENE"),
    fileError("NulCharacter",              2, "BEGIN_SCENE\nVESSEL A\0B\nEND_SCENE\n"s,                 "the line holds a NUL character"),
};

// Fields are read from left to right and the first one missing is named. Blanks at the end of the
// line don't count as a field. None of these blocks has an END_MFD, yet the field is reported, so
// the BEGIN_MFD line is checked before the reader looks for the end of the block.
const BadText missingFields[] = {
    // name, the MFD block, what BEGIN_MFD needs
    missingField("MissingWidth",  "BEGIN_MFD\n",                     "a width"),
    missingField("MissingHeight", "BEGIN_MFD 256\n",                 "a height"),
    missingField("MissingMode",   "BEGIN_MFD 256 256 \n",            "a mode name"),
    missingField("MissingVessel", "BEGIN_MFD 256 256 ProxaMFD   \n", "the name of its vessel"),
};

const BadText mfdErrors[] = {
    // name, the MFD block, message after "bad.scn:5: "
    mfdError("EndMfdWithoutBegin",      "END_MFD\n",                                          "END_MFD without BEGIN_MFD"),
    mfdError("MfdNotClosed",            "BEGIN_MFD 256 256 ProxaMFD A\n  MODE 2\n  END_MF\n", "BEGIN_MFD is not closed by END_MFD"),
    mfdError("WidthNotANumber",         "BEGIN_MFD 25x 256 ProxaMFD A\n",                     "width \"25x\" is not a number"),
    mfdError("NegativeWidth",           "BEGIN_MFD -5 256 ProxaMFD A\n",                      "width \"-5\" is not a number"),
    mfdError("ZeroWidth",               "BEGIN_MFD 0 256 ProxaMFD A\n",                       "width \"0\" is outside 1 to 2048"),
    mfdError("HeightTooLarge",          "BEGIN_MFD 256 2049 ProxaMFD A\n",                    "height \"2049\" is outside 1 to 2048"),
    mfdError("HeightPastAnyInt",        "BEGIN_MFD 256 99999999999999999999 ProxaMFD A\n",    "height \"99999999999999999999\" is outside 1 to 2048"),
    // 256 once cut to the 16 bits the host has for it, and to 32 bits.
    mfdError("WidthPastSixteenBits",    "BEGIN_MFD 65792 256 ProxaMFD A\n",                   "width \"65792\" is outside 1 to 2048"),
    mfdError("HeightPastThirtyTwoBits", "BEGIN_MFD 256 4294967552 ProxaMFD A\n",              "height \"4294967552\" is outside 1 to 2048"),
    mfdError("MfdOnUnknownVessel",      "BEGIN_MFD 256 256 ProxaMFD Nobody\nEND_MFD\n",       "MFD on \"Nobody\", which is no vessel of the scene"),
    mfdError("ModeQuoteNotClosed",      "BEGIN_MFD 256 256 \"Align Planes A\n",               "the mode name's double quote is not closed (BEGIN_MFD <width> <height> <mode> <vessel>)"),
    mfdError("MfdOnThePlanet",          "BEGIN_MFD 256 256 ProxaMFD Earth\nEND_MFD\n",        "MFD on \"Earth\", which is no vessel of the scene"),
};
// clang-format on

std::vector<BadText> allBadTexts() {
  std::vector<BadText> all(std::begin(fileErrors), std::end(fileErrors));
  all.insert(all.end(), std::begin(missingFields), std::end(missingFields));
  all.insert(all.end(), std::begin(mfdErrors), std::end(mfdErrors));
  return all;
}

TEST(SceneText, ErrorsNameTheFileAndLine) {
  const std::vector<BadText> cases = allBadTexts();

  // EXPECT and not ASSERT in the loop, so one wrong message does not hide the cases after it; the
  // trace tells which case failed.
  for (const BadText& c : cases) {
    SCOPED_TRACE(c.name);
    SceneFile out;
    out.vessels = {"Kept"};
    std::string error;
    EXPECT_FALSE(standin::parseSceneFile(c.text, "bad.scn", out, &error));
    EXPECT_EQ(error, c.message);
    EXPECT_EQ(out.vessels, std::vector<std::string>{"Kept"}) << "a failed read changes nothing";
  }
}

TEST(SceneText, LineNumbersPastAnyIntAreKept) {
  const std::string text = scene + "BEGIN_MFD 256 256 NoSuchMode A\nEND_MFD\n";
  // The scene takes the four lines up to the largest int; BEGIN_MFD is past it.
  SceneFile read;
  std::string error;
  // The last argument is the number given to the first line of the text. The scene's lines are
  // 2147483644 to 2147483647, so BEGIN_MFD is on 2147483648, one more than a 32-bit int can hold.
  ASSERT_TRUE(standin::parseSceneFile(text, "big.scn", read, &error, 2147483644)) << error;
  ASSERT_EQ(read.mfds.size(), 1u);
  EXPECT_EQ(read.mfds[0].line, 2147483648u);
  std::unique_ptr<Host> host;
  freshHost(host);
  // An unknown mode passes the parser, since only a host can tell which modes it has. The error
  // still names file and line because both travel in the SceneFile.
  EXPECT_FALSE(standin::applyScene(*host, read, nullptr, &error));
  EXPECT_EQ(error, "big.scn:2147483648: unknown mode \"NoSuchMode\"");

  // This is 4294967306, which would turn into 10 if cut to 32 bits. In the first case BEGIN_SCENE
  // has that number, "VESSEL A" the next and "VESSEL a" 4294967308; in the second the blank line
  // has it and BEGIN_SCENE is on 4294967307.
  const std::uint64_t past32Bits = 4294967296u + 10;
  // clang-format off
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"BEGIN_SCENE\nVESSEL A\nVESSEL a\nEND_SCENE\n", "big.scn:4294967308: the name \"a\" is taken already, at line 4294967307"},
      {"\nBEGIN_SCENE\n",                              "big.scn:4294967307: BEGIN_SCENE is not closed by END_SCENE"},
  };
  // clang-format on
  for (const auto& [bad, message] : cases) {
    EXPECT_FALSE(standin::parseSceneFile(bad, "big.scn", read, &error, past32Bits));
    EXPECT_EQ(error, message);
  }
}

TEST_F(SceneFileTest, LinesEndingInSeveralCarriageReturnsLoadAndSaveAlike) {
  // "In\r Between" has a carriage return in the middle of a line. Only those directly before the
  // line break belong to the line ending, so this one must survive in the vessel's name and in the
  // mirror's line.
  const std::vector<std::string> lines = {"BEGIN_SCENE",
                                          "VESSEL Aurora",
                                          "VESSEL In\r Between",
                                          "END_SCENE",
                                          "BEGIN_MFD 256 256 ProxaMFD Aurora",
                                          "  VESSEL In\r Between",
                                          "  MODE 2",
                                          "END_MFD"};
  auto joined = [&](const std::string& end) {
    std::string text;
    for (const std::string& line : lines) text += line + end;
    return text;
  };
  // The reading with bare line feeds is the reference for each of the other endings.
  SceneFile plain;
  std::string error;
  ASSERT_TRUE(standin::parseSceneFile(joined("\n"), "plain.scn", plain, &error)) << error;
  for (const char* end : {"\r\n", "\r\r\n", "\r\r\r\n"}) {
    // Prints the ending with its control characters escaped; raw carriage returns would garble the
    // trace.
    SCOPED_TRACE(testing::PrintToString(end));
    writeAll(file("in.scn"), joined(end));
    SceneFile read;
    ASSERT_TRUE(standin::readSceneFile(file("in.scn"), read, &error)) << error;
    expectSame(read, plain);
    // Saving and reading again shows that the result is stable: neither the extra carriage returns
    // nor their removal changes the scene on a second pass.
    ASSERT_TRUE(standin::writeSceneFile(read, file("out.scn"), &error)) << error;
    SceneFile again;
    ASSERT_TRUE(standin::readSceneFile(file("out.scn"), again, &error)) << error;
    expectSame(again, plain);
  }
}

TEST_F(SceneFileTest, UnreadableFileIsAnErrorNamingIt) {
  // The second path is the test's folder itself. On some platforms a folder can be opened like a
  // file and only reading from it fails, so both ways of failing must end in the same kind of
  // error.
  for (const std::string& path : {file("absent.scn"), dir.string()}) {
    SCOPED_TRACE(path);
    SceneFile out;
    std::string error;
    EXPECT_FALSE(standin::readSceneFile(path, out, &error));
    // rfind with position 0 tests whether the error starts with this text. The rest is the reason
    // and is not pinned down.
    EXPECT_EQ(error.rfind("cannot read " + path + ": ", 0), 0u) << error;
  }
}

TEST_F(SceneFileTest, SavingReplacesTheFileAndLeavesNothingBeside) {
  const std::string path = file("saved.scn");
  writeAll(path, "old text");
  SceneFile scenario;
  scenario.vessels = {"A"};
  std::string error;
  ASSERT_TRUE(standin::writeSceneFile(scenario, path, &error)) << error;
  EXPECT_EQ(readAll(path), "BEGIN_SCENE\n  VESSEL A\nEND_SCENE\n");
  // Counts the entries of the folder: a temporary file left beside the saved one would make it
  // two.
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(SceneFileTest, FailedSaveLosesNothing) {
  const std::string path = file("saved.scn");
  const std::string old = "BEGIN_SCENE\n  VESSEL Old\nEND_SCENE\n";
  auto withMfd = [](std::string mode, std::vector<std::string> lines) {
    SceneFile s;
    s.vessels = {"A"};
    s.mfds = {
        {.vessel = "A", .width = 256, .height = 256, .mode = std::move(mode), .lines = std::move(lines), .line = 0}};
    return s;
  };
  auto named = [](std::string name) {
    SceneFile s;
    s.vessels = {std::move(name)};
    return s;
  };
  // More than the readers take: 65 vessels with names of a MiB.
  auto tooLarge = [] {
    SceneFile s;
    for (int i = 0; i < 65; ++i) s.vessels.push_back(std::to_string(i) + std::string(1 << 20, 'x'));
    return s;
  };
  const std::string cannot = "cannot write " + path + ": ";
  const std::vector<std::pair<SceneFile, std::string>> cases = {
      {named("A\nB"), cannot + "the name \"A\nB\" holds a line break"},
      {named("A\0B"s), cannot + "the name \"A\0B\" holds a NUL character"s},
      {named(" A"), cannot + "the name \" A\" starts with a space or tab"},
      {named("A\r"), cannot + "the name \"A\r\" ends in a carriage return"},
      // A mirror's VESSEL line would come back cut, and name another vessel.
      {named("A;B"), cannot + "the name \"A;B\" holds a ';', where the host's reader cuts a line off"},
      {named("A "), cannot + "the name \"A \" starts or ends with a blank, which the host's reader drops"},
      {tooLarge(), cannot + "it would be 68158232 bytes, and load reads at most 64 MiB"},
      {named(""), cannot + "a vessel has no name"},
      {withMfd("Pro \"xa\"", {}),
       cannot + "MFD 1: the mode name \"Pro \"xa\"\" holds a double quote and needs them around it"},
      {withMfd("Pro xa ", {}), cannot + "MFD 1: the mode name \"Pro xa \" starts or ends with a blank"},
      {withMfd("", {}), cannot + "MFD 1: the mode name \"\" is empty"},
      {withMfd("Map", {"MODE 2", "END_MFD "}), cannot + "MFD 1: line 2 \"END_MFD \" would end the block"},
      {withMfd("Map", {"end_mfdx"}), cannot + "MFD 1: line 1 \"end_mfdx\" would end the block"},
      {withMfd("Map", {"\tMODE 2"}), cannot + "MFD 1: line 1 \"\tMODE 2\" starts with a space or tab"},
  };
  for (const auto& [scenario, message] : cases) {
    SCOPED_TRACE(message);
    writeAll(path, old);
    std::string error;
    EXPECT_FALSE(standin::writeSceneFile(scenario, path, &error));
    EXPECT_EQ(error, message);
    EXPECT_EQ(readAll(path), old);
  }

  // The file cannot be put in place: a folder of that name is in the way.
  const std::string blocked = file("folder.scn");
  fs::create_directory(blocked);
  std::string error;
  EXPECT_FALSE(standin::writeSceneFile(named("A"), blocked, &error));
  EXPECT_EQ(error, "cannot write " + blocked + ": it is a folder, not a regular file");
  EXPECT_TRUE(fs::is_directory(blocked));
  EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 2) << "nothing left beside";
  // Nor can it be written in a folder that is not there.
  EXPECT_FALSE(standin::writeSceneFile(named("A"), file("none/saved.scn"), &error));
  EXPECT_EQ(error.rfind("cannot write " + file("none/saved.scn") + ": ", 0), 0u) << error;
}

TEST_F(SceneFileTest, FailedApplyLeavesTheHostUntouched) {
  // Each scene gets the planet Earth, which the cases with "earth" as a vessel and with an MFD on
  // "Earth" rely on.
  auto scenario = [](std::vector<std::string> vessels, std::vector<SceneMfd> mfds) {
    SceneFile s;
    s.vessels = std::move(vessels);
    s.planets = {"Earth"};
    s.mfds = std::move(mfds);
    return s;
  };
  // An MFD of no lines, made here rather than read from a file.
  auto mfd = [](std::string vessel, int width, int height, std::string mode) {
    return SceneMfd{
        .vessel = std::move(vessel), .width = width, .height = height, .mode = std::move(mode), .lines = {}, .line = 0};
  };
  // Stands before the bad MFD in several cases. If applyScene built as it checked, this one would
  // already have a panel and a remote display when the fault is found, and the checks for an
  // untouched host would fail.
  const SceneMfd good{.vessel = "A", .width = 256, .height = 256, .mode = "ProxaMFD", .lines = {"MODE 2"}, .line = 0};
  SceneFile located = scenario(
      {"A"}, {good, {.vessel = "A", .width = 256, .height = 256, .mode = "NoSuchMode", .lines = {}, .line = 7}});
  located.fileName = "x.scn";
  // Names are compared without regard to case across vessels and planets together, and the message
  // spells the later one: vessel "earth" against the planet gives "Earth". The size 65792 is 65536
  // + 256, so cut to 16 bits it would pass as 256.
  const std::vector<std::pair<SceneFile, std::string>> cases = {
      {scenario({"A"}, {good, mfd("A", 256, 256, "NoSuchMode")}), "MFD 2: unknown mode \"NoSuchMode\""},
      {located, "x.scn:7: unknown mode \"NoSuchMode\""},
      {scenario({"A"}, {good, mfd("B", 256, 256, "ProxaMFD")}), "MFD 2: MFD on \"B\", which is no vessel of the scene"},
      {scenario({"A"}, {mfd("Earth", 256, 256, "Map")}), "MFD 1: MFD on \"Earth\", which is no vessel of the scene"},
      {scenario({"A"}, {mfd("A", 0, 256, "Map")}), "MFD 1: size 0x256 is outside 1 to 2048"},
      {scenario({"A"}, {mfd("A", 256, 2049, "Map")}), "MFD 1: size 256x2049 is outside 1 to 2048"},
      {scenario({"A"}, {mfd("A", 65792, 256, "Map")}), "MFD 1: size 65792x256 is outside 1 to 2048"},
      {scenario({"A", "a"}, {}), "the name \"a\" is used twice"},
      {scenario({"A", "earth"}, {}), "the name \"Earth\" is used twice"},
      {scenario({"A", ""}, {}), "a vessel has no name"},
  };
  for (const auto& [bad, message] : cases) {
    SCOPED_TRACE(message);
    // Made anew for each case, so what it holds comes from this case alone. The host is a fixture
    // member and would outlive it, which is why the loop ends with a reset.
    testsupport::CallRecorder calls;
    freshHost(host, &calls);
    // The -1 is a marker: a failed apply must not even clear the caller's list.
    std::vector<int> panels{-1};
    std::string error;
    EXPECT_FALSE(standin::applyScene(*host, bad, &panels, &error));
    EXPECT_EQ(error, message);
    EXPECT_TRUE(host->vessels().empty());
    EXPECT_TRUE(host->planets().empty());
    EXPECT_EQ(host->panel(1), nullptr);
    EXPECT_TRUE(calls.registeredExternSpecs.empty());
    EXPECT_EQ(panels, std::vector<int>{-1});
    host.reset();  // before its record goes
  }

  // A host with a scene of its own is not built into.
  freshHost(host);
  // One vessel is enough to count as a scene. The names "Own" and "A" don't clash, so the refusal
  // is about the host not being empty and not about the scene given.
  host->addVessel("Own");
  std::string error;
  EXPECT_FALSE(standin::applyScene(*host, scenario({"A"}, {good}), nullptr, &error));
  EXPECT_EQ(error, "the host has a scene already");
  EXPECT_EQ(host->vessels().size(), 1u);
  EXPECT_EQ(host->panel(1), nullptr);
}

TEST_F(SceneFileTest, SampleScenarioShowsCygnusOnBorealisInModeTwo) {
  // The sample ships beside the tests, in the source tree.
  const fs::path source = fs::path(__FILE__).parent_path().parent_path();
  SceneFile sample;
  std::string error;
  ASSERT_TRUE(standin::readSceneFile((source / "scenarios" / "sample.scene").string(), sample, &error)) << error;
  freshHost(host);
  std::vector<int> panels;
  ASSERT_TRUE(standin::applyScene(*host, sample, &panels, &error)) << error;
  // An ASSERT, because panels[0] is used below.
  ASSERT_EQ(panels.size(), 1u);
  EXPECT_EQ(host->vessels().size(), 3u);
  EXPECT_NE(host->objectByName("Earth"), nullptr);
  // Two vessels are involved: the panel belongs to Borealis, while the remote display inside its
  // mirror is aimed at Cygnus. The indices are checked as well as the names because the vessel
  // buttons step by index.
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
  // The label is kept apart from the name because googletest allows only letters, digits and
  // underscores in a test's name, and the long vessel name holds blanks.
  const char* label;
  std::string name;
};

// googletest finds this by argument-dependent lookup. Without it a failure would dump the
// parameter, with up to 99,999 characters of name.
void PrintTo(const ThirdVessel& v, std::ostream* os) { *os << v.label; }

class RoundTripTest : public SceneFileTest, public ::testing::WithParamInterface<ThirdVessel> {};

TEST_P(RoundTripTest, CommittedMirrorComesBackBrowsingWhereItWas) {
  const std::string& third = GetParam().name;
  const std::string path = file("round.scn");
  std::string error;

  freshHost(host);
  // The order fixes the indices: Aurora is 0, Borealis 1 and the third vessel 2.
  for (const std::string& name : {std::string("Aurora"), std::string("Borealis"), third}) host->addVessel(name);
  host->addPlanet("Earth");
  const int panel = host->openPanel(host->vesselByIndex(1), 256, 256);
  ASSERT_TRUE(host->selectMode(panel, host->modeByName("ProxaMFD")));
  // The mirror starts on vessel 0 in mode 1. Two presses of button 0 bring it to vessel 2, two of
  // button 2 to mode 3, and button 4 commits.
  for (int button : {0, 0, 2, 2, 4}) ASSERT_TRUE(host->click(panel, button));
  // Makes sure the commit took effect before the save; otherwise the check for browsing after the
  // load would prove nothing.
  ASSERT_NE(host->label(panel, testsupport::commit), testsupport::browsingButtons[testsupport::commit].label)
      << "committed";
  ASSERT_TRUE(standin::writeSceneFile(standin::captureScene(*host), path, &error)) << error;
  host.reset();

  // The mirror saves only its vessel and mode. Nothing in the file records that it was committed,
  // which is why it comes back browsing.
  EXPECT_EQ(readAll(path),
            "BEGIN_SCENE\n"
            "  VESSEL Aurora\n"
            "  VESSEL Borealis\n"
            "  VESSEL " +
                third +
                "\n"
                "  PLANET Earth\n"
                "END_SCENE\n"
                "BEGIN_MFD 256 256 ProxaMFD Borealis\n"
                "  VESSEL " +
                third +
                "\n"
                "  MODE 3\n"
                "END_MFD\n");

  // The first host is gone by now, so the file is the only thing that carries state over.
  freshHost(host);
  SceneFile read;
  ASSERT_TRUE(standin::readSceneFile(path, read, &error)) << error;
  std::vector<int> panels;
  ASSERT_TRUE(standin::applyScene(*host, read, &panels, &error)) << error;
  ASSERT_EQ(panels.size(), 1u);
  const standin::PanelMfd* restored = host->panel(panels[0]);
  ASSERT_NE(restored, nullptr);
  EXPECT_EQ(host->nameOf(restored->vessel), "Borealis");
  EXPECT_EQ(restored->width, 256);
  EXPECT_EQ(restored->height, 256);
  EXPECT_EQ(host->label(panels[0], testsupport::commit), testsupport::browsingButtons[testsupport::commit].label)
      << "browsing again";
  ExternMFD* remote = lastRemote(*host);
  ASSERT_NE(remote, nullptr);
  // The pointer shows that the right vessel of the new host was found, and the name that it came
  // through whole.
  EXPECT_EQ(remote->GetVessel(), host->vesselByIndex(2));
  EXPECT_EQ(host->nameOf(remote->GetVessel()), third);
  EXPECT_EQ(standin::externMode(remote), 3);
  // The vessel index came back too: the previous vessel is the second.
  ASSERT_TRUE(host->click(panels[0], 1));
  EXPECT_EQ(remote->GetVessel(), host->vesselByIndex(1));
}

// "Long name " has 10 characters, so the loop stops at exactly 100,000. A name of this length
// would show any fixed-size buffer on the way through saving, reading and the mirror's own VESSEL
// line.
std::string longName() {
  std::string name;
  while (name.size() < 100000) name += "Long name ";
  // 99,999 characters: the host's reader trims trailing blanks, so a name
  // that ends in one could not come back whole.
  name.pop_back();
  return name;
}

INSTANTIATE_TEST_SUITE_P(Names, RoundTripTest,
                         ::testing::Values(ThirdVessel{.label = "Cygnus", .name = "Cygnus"},
                                           ThirdVessel{.label = "LongName", .name = longName()}),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace proxatest
