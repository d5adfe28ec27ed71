// Scene files: their text, reading and writing them, and taking a scene
// from a host or building one into it.
#include "standin/scene_file.h"

#include <algorithm>
#include <cstdint>
#include <unordered_map>

#include "platform/file_io.h"
#include "standin/host.h"
#include "standin/names.h"
#include "standin/reader_rules.h"
#include "standin/scenario_block.h"
#include "standin/scenario_text.h"

namespace standin {
namespace {

constexpr const char* mfdUsage = " (BEGIN_MFD <width> <height> <mode> <vessel>)";

// Returns false so that a check can refuse and report in one statement. A null error drops the
// message.
bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// Where an MFD of the scene came from, to start a message with.
std::string locate(const SceneFile& scene, std::size_t index) {
  const SceneMfd& mfd = scene.mfds[index];
  if (!scene.fileName.empty() && mfd.line > 0) return scene.fileName + ":" + std::to_string(mfd.line) + ": ";
  return "MFD " + std::to_string(index + 1) + ": ";
}

// What any scene must hold to: unique names, and MFDs of a sane size on
// vessels of the scene.
bool checkScene(const SceneFile& scene, std::string* error) {
  std::unordered_map<std::string, bool> isVessel;  // by name key
  for (bool vessels : {true, false}) {
    for (const std::string& name : vessels ? scene.vessels : scene.planets) {
      if (name.empty()) return fail(error, vessels ? "a vessel has no name" : "a planet has no name");
      if (!isVessel.emplace(nameKey(name), vessels).second) {
        return fail(error, "the name " + inQuotes(name) + " is used twice");
      }
    }
  }
  for (std::size_t i = 0; i < scene.mfds.size(); ++i) {
    const SceneMfd& mfd = scene.mfds[i];
    if (mfd.width < 1 || mfd.width > largestMfdSize || mfd.height < 1 || mfd.height > largestMfdSize) {
      return fail(error, locate(scene, i) + "size " + std::to_string(mfd.width) + "x" + std::to_string(mfd.height) +
                             " is outside 1 to " + std::to_string(largestMfdSize));
    }
    const auto owner = isVessel.find(nameKey(mfd.vessel));
    if (owner == isVessel.end() || !owner->second) {
      return fail(error, locate(scene, i) + "MFD on " + inQuotes(mfd.vessel) + ", which is no vessel of the scene");
    }
  }
  return true;
}

// The host's own modes have names of more than one word ("Align Planes"):
// such a name is written between double quotes, which it cannot hold.
bool needsQuotes(const std::string& mode) {
  return mode.find_first_of(blanks) != std::string::npos || (!mode.empty() && mode.front() == '"');
}

// The line that opens an MFD's block.
std::string beginLine(const SceneMfd& mfd) {
  const std::string mode = needsQuotes(mfd.mode) ? '"' + mfd.mode + '"' : mfd.mode;
  return "BEGIN_MFD " + std::to_string(mfd.width) + " " + std::to_string(mfd.height) + " " + mode + " " + mfd.vessel;
}

bool checkWritable(const SceneFile& scene, std::string* error) {
  for (const auto* names : {&scene.vessels, &scene.planets}) {
    for (const std::string& name : *names) {
      const char* why = sceneTextFault(name);
      // A vessel's name comes back through the host's reader too, from the
      // lines a mirror of it saves.
      if (!why && names == &scene.vessels) why = hostReaderFault(name);
      if (why) return fail(error, "the name " + inQuotes(name) + " " + why);
    }
  }
  for (std::size_t i = 0; i < scene.mfds.size(); ++i) {
    const SceneMfd& mfd = scene.mfds[i];
    const std::string which = "MFD " + std::to_string(i + 1);
    const char* why = sceneTextFault(mfd.mode);
    if (!why && mfd.mode.empty()) why = "is empty";
    if (!why && needsQuotes(mfd.mode) && mfd.mode.find('"') != std::string::npos) {
      why = "holds a double quote and needs them around it";
    }
    if (!why && (isBlank(mfd.mode.front()) || isBlank(mfd.mode.back()))) why = "starts or ends with a blank";
    if (why) return fail(error, which + ": the mode name " + inQuotes(mfd.mode) + " " + why);
    for (std::size_t n = 0; n < mfd.lines.size(); ++n) {
      const std::string& line = mfd.lines[n];
      why = sceneOwnLineFault(line);
      if (why) return fail(error, which + ": line " + std::to_string(n + 1) + " " + inQuotes(line) + " " + why);
    }
  }
  return true;
}

class Parser {
 public:
  // lineNo_ starts one below the first line because run numbers from lineNo_ + 1: a firstLine of
  // 40 is stored as 39 and the first line is reported as 40.
  Parser(const std::string& fileName, std::uint64_t firstLine, SceneFile& out)
      : fileName_(fileName), out_(out), lineNo_(firstLine - 1) {}

  bool run(std::string_view text) {
    for (const TextLine& line : splitLines(text, lineNo_ + 1)) {
      lineNo_ = line.number;
      if (line.content.find('\0') != std::string_view::npos) return failAt(lineNo_, "the line holds a NUL character");
      if (!readLine(line.content)) return false;
    }
    // An unclosed block is reported at the line that opened it, since the end of the text says
    // little about where the fault lies.
    if (block_ == Block::Scene) return failAt(blockLine_, "BEGIN_SCENE is not closed by END_SCENE");
    if (block_ == Block::Mfd) return failAt(blockLine_, "BEGIN_MFD is not closed by END_MFD");
    return true;
  }

  const std::string& message() const { return message_; }

 private:
  enum class Block { None, Scene, Mfd };

  bool readLine(std::string_view line) {
    // Tested before comments and blank lines are skipped, because they belong to the display
    // object here: "  ; x" is kept as "; x", and a blank line as an empty string.
    if (block_ == Block::Mfd) {
      const std::string_view content = dropIndent(line);
      if (endsMfdBlock(content)) block_ = Block::None;
      else out_.mfds.back().lines.emplace_back(content);
      return true;
    }
    std::string_view rest = dropIndent(line);
    if (rest.empty() || rest.front() == ';') return true;
    const std::string_view keyword = takeWord(rest);
    return block_ == Block::Scene ? sceneLine(keyword, rest) : topLine(keyword, rest);
  }

  // A scene may be split over several blocks, and an MFD may come before the vessel it names:
  // owners are checked by checkScene once the whole text is read.
  bool topLine(std::string_view keyword, std::string_view rest) {
    if (keyword == "BEGIN_SCENE") return enter(Block::Scene, keyword, rest);
    // beginMfd goes first, so that the MFD whose lines readLine appends to exists before the block
    // opens. It has used up the rest of the line, so enter is given nothing to object to.
    if (keyword == "BEGIN_MFD") return beginMfd(rest) && enter(Block::Mfd, keyword, {});
    if (keyword == "END_SCENE" || keyword == "END_MFD") {
      return fail(std::string(keyword) + " without BEGIN_" + std::string(keyword.substr(4)));
    }
    return fail("unknown keyword " + inQuotes(keyword) + " (expected BEGIN_SCENE or BEGIN_MFD)");
  }

  bool sceneLine(std::string_view keyword, std::string_view rest) {
    if (keyword == "VESSEL") return addName(out_.vessels, keyword, rest);
    if (keyword == "PLANET") return addName(out_.planets, keyword, rest);
    if (keyword == "END_SCENE") return enter(Block::None, keyword, rest);
    return fail("unknown keyword " + inQuotes(keyword) + " in the scene (expected VESSEL, PLANET or END_SCENE)");
  }

  bool enter(Block block, std::string_view keyword, std::string_view rest) {
    if (!rest.empty()) return fail("nothing may follow " + std::string(keyword));
    block_ = block;
    blockLine_ = lineNo_;
    return true;
  }

  bool addName(std::vector<std::string>& list, std::string_view keyword, std::string_view name) {
    if (name.empty()) return fail(std::string(keyword) + " needs a name");
    // emplace leaves an existing entry alone, so on a clash first points to the earlier use and
    // its line can be named. Both lists share the map.
    const auto [first, fresh] = firstUse_.emplace(nameKey(name), lineNo_);
    if (!fresh)
      return fail("the name " + inQuotes(name) + " is taken already, at line " + std::to_string(first->second));
    list.emplace_back(name);
    return true;
  }

  bool beginMfd(std::string_view rest) {
    SceneMfd mfd;
    mfd.line = lineNo_;
    const std::string_view width = takeWord(rest);
    const std::string_view height = takeWord(rest);
    if (!readSize(width, "width", mfd.width) || !readSize(height, "height", mfd.height)) return false;
    std::string_view mode;
    if (!rest.empty() && rest.front() == '"') {
      const std::size_t close = rest.find('"', 1);
      if (close == std::string_view::npos)
        return fail("the mode name's double quote is not closed" + std::string(mfdUsage));
      mode = rest.substr(1, close - 1);
      rest = dropIndent(rest.substr(close + 1));
    } else {
      mode = takeWord(rest);
    }
    if (mode.empty()) return fail(std::string("BEGIN_MFD needs a mode name") + mfdUsage);
    if (rest.empty()) return fail(std::string("BEGIN_MFD needs the name of its vessel") + mfdUsage);
    mfd.mode = mode;
    mfd.vessel = rest;
    out_.mfds.push_back(std::move(mfd));
    return true;
  }

  bool readSize(std::string_view word, const char* what, int& value) {
    if (word.empty()) return fail(std::string("BEGIN_MFD needs a ") + what + mfdUsage);
    long number = 0;
    for (char c : word) {
      if (c < '0' || c > '9') return fail(std::string(what) + " " + inQuotes(word) + " is not a number");
      number = std::min<long>(number * 10 + (c - '0'), largestMfdSize + 1L);
    }
    if (number < 1 || number > largestMfdSize) {
      return fail(std::string(what) + " " + inQuotes(word) + " is outside 1 to " + std::to_string(largestMfdSize));
    }
    value = static_cast<int>(number);
    return true;
  }

  bool fail(const std::string& message) { return failAt(lineNo_, message); }

  bool failAt(std::uint64_t line, const std::string& message) {
    message_ = fileName_ + ":" + std::to_string(line) + ": " + message;
    return false;
  }

  const std::string& fileName_;
  SceneFile& out_;
  Block block_ = Block::None;
  // 64 bits: a file may have more lines than an int counts.
  std::uint64_t lineNo_ = 0;
  std::uint64_t blockLine_ = 0;
  std::unordered_map<std::string, std::uint64_t> firstUse_;  // line of each name key
  std::string message_;
};

}  // namespace

bool sceneIsWritable(const SceneFile& scene, std::string* why) {
  return checkScene(scene, why) && checkWritable(scene, why);
}

bool parseSceneFile(std::string_view text, const std::string& fileName, SceneFile& out, std::string* error,
                    std::uint64_t firstLine) {
  // Parsed into a scene of its own, so that out keeps its old value when parsing or checking
  // fails. The file name is set first because checkScene's messages use it.
  SceneFile read;
  read.fileName = fileName;
  Parser parser(fileName, firstLine, read);
  if (!parser.run(text)) return fail(error, parser.message());
  if (!checkScene(read, error)) return false;
  out = std::move(read);
  return true;
}

bool readSceneFile(const std::string& path, SceneFile& out, std::string* error) {
  std::string text;
  if (!platform::readWholeFile(path, text, error)) return false;
  return parseSceneFile(text, path, out, error);
}

// Does no checking itself: a scene that sceneIsWritable refuses would still give a text, but one
// that may not read back the same.
std::string formatSceneFile(const SceneFile& scene) {
  std::string text = "BEGIN_SCENE\n";
  for (const std::string& name : scene.vessels) text += "  VESSEL " + name + "\n";
  for (const std::string& name : scene.planets) text += "  PLANET " + name + "\n";
  text += "END_SCENE\n";
  for (const SceneMfd& mfd : scene.mfds) {
    text += beginLine(mfd) + "\n";
    // The parser drops this indentation along with any blanks the line itself began with, which is
    // why unwritable refuses a leading blank. An empty line is written as two spaces and reads
    // back empty.
    for (const std::string& line : mfd.lines) text += "  " + line + "\n";
    text += "END_MFD\n";
  }
  return text;
}

bool writeSceneFile(const SceneFile& scene, const std::string& path, std::string* error) {
  std::string why;
  if (!checkScene(scene, &why) || !checkWritable(scene, &why)) {
    return fail(error, "cannot write " + path + ": " + why);
  }
  const std::string text = formatSceneFile(scene);
  // Measured on the finished text, since the size is known only once the scene is formatted.
  // Nothing has been written at this point.
  if (const std::string tooLarge = tooLargeToRead(text); !tooLarge.empty()) {
    return fail(error, "cannot write " + path + ": " + tooLarge);
  }
  return platform::replaceFile(path, text, error);
}

// The result is not checked here; writeSceneFile does that. The file name stays empty and line
// stays 0, so messages about a captured MFD give its position.
SceneFile captureScene(Host& host) {
  SceneFile scene;
  for (ObjectHandle vessel : host.vessels()) scene.vessels.push_back(host.nameOf(vessel));
  for (ObjectHandle planet : host.planets()) scene.planets.push_back(host.nameOf(planet));
  for (int id : host.panelIds()) {
    const PanelMfd* panel = host.panel(id);
    // Panels without a mode or a display object have no state to save and are left out, so
    // positions in scene.mfds can differ from those in panelIds.
    if (!panel || panel->mode == 0 || !panel->display) continue;
    SceneMfd mfd;
    mfd.vessel = host.nameOf(panel->vessel);
    mfd.width = panel->width;
    mfd.height = panel->height;
    mfd.mode = host.mode(panel->mode)->name;
    ScenarioBlock block;
    host.saveState(id, block);
    mfd.lines = block.takeLines();
    scene.mfds.push_back(std::move(mfd));
  }
  return scene;
}

bool sceneFits(const Host& host, const SceneFile& scene, std::string* error) {
  if (!checkScene(scene, error)) return false;
  for (std::size_t i = 0; i < scene.mfds.size(); ++i) {
    if (host.modeByName(scene.mfds[i].mode) == 0) {
      return fail(error, locate(scene, i) + "unknown mode " + inQuotes(scene.mfds[i].mode));
    }
  }
  return true;
}

bool applyScene(Host& host, const SceneFile& scene, std::vector<int>* panels, std::string* error) {
  // Tested before anything is added, so a host that holds vessels or planets keeps its scene
  // unchanged.
  if (host.vesselCount() != 0 || !host.planets().empty()) return fail(error, "the host has a scene already");
  if (!sceneFits(host, scene, error)) return false;
  // Kept in step with scene.mfds, so modes[i] is the mode of MFD i. sceneFits has just found each
  // of these names.
  std::vector<int> modes;
  modes.reserve(scene.mfds.size());
  for (const SceneMfd& mfd : scene.mfds) modes.push_back(host.modeByName(mfd.mode));

  // The vessels must be in the host before the panels open, because each panel looks up its owner
  // by name.
  for (const std::string& name : scene.vessels) host.addVessel(name);
  for (const std::string& name : scene.planets) host.addPlanet(name);
  // The host's line reader does not stop at the end of an MFD's block: each
  // display object reads from its own first line on, through the blocks that
  // follow, to the end of the file. One copy of the file's MFD lines serves
  // every reader.
  auto file = std::make_shared<std::vector<std::string>>();
  std::vector<std::size_t> firstLines;
  for (const SceneMfd& mfd : scene.mfds) {
    file->push_back(beginLine(mfd));
    // Taken after the opening line is added, so it is the index of the MFD's first own line. With
    // two lines in the first MFD, its block fills 0 to 3 and the second opens at 4, giving 1 and
    // 5. An MFD without lines starts at its END_MFD.
    firstLines.push_back(file->size());
    file->insert(file->end(), mfd.lines.begin(), mfd.lines.end());
    file->push_back("END_MFD");
  }

  std::vector<int> opened;
  opened.reserve(scene.mfds.size());
  bool ok = true;
  // Begins only when the shared lines are complete, since a reader may run on into the blocks of
  // later MFDs.
  for (std::size_t i = 0; i < scene.mfds.size(); ++i) {
    const SceneMfd& mfd = scene.mfds[i];
    const int panel = host.openPanel(host.objectByName(mfd.vessel), mfd.width, mfd.height);
    // Noted before the mode is opened, so a panel whose mode gives no display is still in the
    // list.
    opened.push_back(panel);
    // Opened as the host opens a scenario's MFDs: given its lines, not told
    // to recall.
    ScenarioBlock block(file, firstLines[i]);
    if (!host.openFromScenario(panel, modes[i], block)) {
      ok = fail(error, locate(scene, i) + "the mode " + inQuotes(mfd.mode) + " gave no display");
      break;
    }
  }
  // Handed over after a failure too, so the caller learns which panels were opened before the loop
  // stopped. The refusals above return earlier and leave panels untouched.
  if (panels) *panels = std::move(opened);
  return ok;
}

}  // namespace standin
