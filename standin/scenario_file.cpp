// The simulator's scenario files: reading one into the host, and writing the
// host's scene over the file it came from.
#include "standin/scenario_file.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "platform/file_io.h"
#include "standin/host.h"
#include "standin/names.h"
#include "standin/reader_rules.h"
#include "standin/scenario_block.h"
#include "standin/scenario_text.h"

namespace standin {
namespace {

constexpr std::size_t none = static_cast<std::size_t>(-1);
// What a save may add to a file it was loaded from, at most: twelve blocks
// written anew and a focus section, each name at most longestScenarioName.
constexpr std::size_t saveHeadroom = 1u << 20;

// The built-in modes as a scenario's TYPE line names them, and as the
// stand-in does.
struct BuiltinType {
  const char* type;
  const char* mode;
};
constexpr BuiltinType builtinTypes[] = {
    {"Orbit", "Orbit"},
    {"Surface", "Surface"},
    {"Map", "Map"},
    {"HSI", "HSI"},
    {"Launch", "VOR/VTOL"},
    {"Docking", "Docking"},
    {"OAlign", "Align Planes"},
    {"OSync", "Sync Orbit"},
    {"Transfer", "Transfer"},
    {"COM/NAV", "COM/NAV"},
};
constexpr int lastBuiltinMode = 10;

const char* builtinModeOfType(std::string_view type) {
  for (const BuiltinType& row : builtinTypes) {
    if (sameName(type, row.type)) return row.mode;
  }
  return nullptr;
}

const char* typeOfBuiltin(const ModeRecord& mode) {
  if (mode.id < 1 || mode.id > lastBuiltinMode) return nullptr;
  for (const BuiltinType& row : builtinTypes) {
    if (sameName(mode.name, row.mode)) return row.type;
  }
  return nullptr;
}

bool isUserType(std::string_view type) { return sameName(type, "User"); }

// What follows the line's first word.
std::string_view afterWord(std::string_view line) {
  takeWord(line);
  return line;
}

bool fail(std::string* error, std::string message) {
  if (error) *error = std::move(message);
  return false;
}

// The body a STATUS line puts the vessel at ("STATUS Orbiting Earth",
// "STATUS Landed Moon"), or nothing.
std::string_view bodyOfStatus(std::string_view line) {
  if (!firstWordIs(line, "STATUS")) return {};
  std::string_view rest = afterWord(line);
  const std::string_view state = takeWord(rest);
  if (!sameName(state, "Orbiting") && !sameName(state, "Landed")) return {};
  return takeWord(rest);
}

class Parser {
 public:
  explicit Parser(ScenarioFile& out) : out_(out) {}

  bool run(std::string text) {
    if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
      const auto line = static_cast<std::uint64_t>(std::count(text.begin(), text.begin() + nul, '\n')) + 1;
      return failAt(line, "the line holds a NUL character; a scenario is plain text");
    }
    out_.text = std::make_shared<const std::string>(std::move(text));
    const std::string_view all(*out_.text);
    for (std::size_t at = 0; at < all.size();) {
      out_.lineStarts.push_back(at);
      const std::size_t end = all.find('\n', at);
      if (end == std::string_view::npos) break;
      if (!sawLineEnd_) {
        sawLineEnd_ = true;
        out_.lineEnd = end > at && all[end - 1] == '\r' ? "\r\n" : "\n";
      }
      at = end + 1;
    }
    out_.lineStarts.push_back(all.size());
    // Blocks the host writes anew may be longer than they were; a file at
    // the very limit of what load reads would come back as one it refuses.
    if (all.size() > platform::largestFileRead - saveHeadroom) {
      return failAt(std::max<std::uint64_t>(count(), 1),
                    "the file is " + std::to_string(all.size()) + " bytes: over " +
                        std::to_string((platform::largestFileRead - saveHeadroom) >> 20) +
                        " MiB its save could outgrow the " + std::to_string(platform::largestFileRead >> 20) +
                        " MiB that load reads");
    }
    std::size_t at = 0;
    while (at < count()) {
      const std::string_view line = reader(at);
      std::string_view rest = line;
      const std::string_view word = takeWord(rest);
      bool ok = true;
      if (sameName(word, "BEGIN_FOCUS")) ok = focus(at);
      else if (sameName(word, "BEGIN_MFD")) ok = mfdBlock(at, rest);
      else if (sameName(word, "BEGIN_SHIPS")) ok = ships(at);
      else if (word.size() > 6 && sameName(word.substr(0, 6), "BEGIN_")) at = otherSection(at, word.substr(6));
      else ++at;
      if (!ok) return false;
    }
    return finish();
  }

  const std::string& message() const { return message_; }

 private:
  std::size_t count() const { return out_.lineCount(); }
  std::string_view reader(std::size_t index) const { return simulatorReaderLine(out_.content(index)); }
  static std::uint64_t numberOf(std::size_t index) { return index + 1; }
  std::string lineRef(std::size_t index) const { return "line " + std::to_string(numberOf(index)); }

  // A line up to a CR inside it, where the host's reader stops.
  std::string_view hostContent(std::size_t index) const {
    const std::string_view content = out_.content(index);
    return content.substr(0, content.find('\r'));
  }

  // Sections before the cockpit's end here; new MFD blocks go before it.
  void cockpitEndsAt(std::size_t index) { cockpitEnd_ = std::min(cockpitEnd_, index); }

  bool focus(std::size_t& at) {
    if (focusSection_ != none)
      return fail(at, "a second BEGIN_FOCUS section; the first is at " + lineRef(focusSection_));
    focusSection_ = at;
    for (std::size_t i = at + 1; i < count(); ++i) {
      const std::string_view line = reader(i);
      if (firstWordIs(line, "END_FOCUS")) {
        out_.hasFocusSection = true;
        out_.focusSectionEnd = i;
        at = i + 1;
        return true;
      }
      if (!firstWordIs(line, "Ship")) continue;
      // A name that is no vessel's, none at all too, leaves the focus to
      // the first vessel when the host runs the file.
      out_.focus = std::string(afterWord(line));
      out_.hasFocusLine = true;
      out_.focusLine = i;
    }
    return fail(at, "BEGIN_FOCUS is not closed by END_FOCUS");
  }

  bool mfdBlock(std::size_t& at, std::string_view name) {
    ScenarioMfdBlock block;
    block.mfdId = cockpitMfdNumber(name);
    if (block.mfdId < 0) {
      return fail(at, "BEGIN_MFD " + inQuotes(name) + ": the cockpit's MFDs are Left, Right and 3 to 12");
    }
    for (const ScenarioMfdBlock& earlier : out_.mfds) {
      if (earlier.mfdId == block.mfdId) {
        return fail(at, "a second block for MFD " + cockpitMfdName(block.mfdId) + "; the first is at " +
                            lineRef(earlier.begin));
      }
    }
    block.begin = at;
    block.end = none;
    for (std::size_t i = at + 1; i < count() && block.end == none; ++i) {
      if (endsMfdBlock(hostContent(i))) block.end = i;
    }
    if (block.end == none) return fail(at, "BEGIN_MFD " + std::string(name) + " is not closed by END_MFD");
    // The host skips lines up to TYPE; a module's mode names itself on the
    // line after it.
    block.firstOwnLine = block.begin + 1;
    for (std::size_t i = block.begin + 1; i < block.end; ++i) {
      const std::string_view line = reader(i);
      if (!firstWordIs(line, "TYPE")) continue;
      block.type = std::string(afterWord(line));
      block.firstOwnLine = i + 1;
      if (isUserType(block.type)) {
        if (i + 1 < block.end && firstWordIs(reader(i + 1), "MODE")) {
          block.mode = std::string(afterWord(reader(i + 1)));
          block.firstOwnLine = i + 2;
        }
      } else if (const char* mode = builtinModeOfType(block.type)) {
        block.mode = mode;
      }
      break;
    }
    out_.mfds.push_back(block);
    lastBlockEnd_ = lastBlockEnd_ == none ? block.end : std::max(lastBlockEnd_, block.end);
    at = block.end + 1;
    return true;
  }

  bool ships(std::size_t& at) {
    if (shipsSection_) return fail(at, "a second BEGIN_SHIPS section; the first is at " + lineRef(out_.shipsBegin));
    shipsSection_ = true;
    out_.shipsBegin = at;
    cockpitEndsAt(at);
    for (std::size_t i = at + 1;; ++i) {
      if (i >= count()) return fail(at, "BEGIN_SHIPS is not closed by END_SHIPS");
      const std::string_view line = reader(i);
      if (line.empty()) continue;
      if (firstWordIs(line, "END_SHIPS")) {
        out_.shipsEnd = i;
        at = i + 1;
        break;
      }
      const std::string_view name = line.substr(0, line.find(':'));
      if (name.empty()) return fail(i, "a ship line with no name; a vessel starts with <name>:<class>");
      if (name.find_first_of(blanks) != std::string_view::npos) {
        return fail(i, "the vessel name " + inQuotes(name) + " holds a blank; a vessel starts with <name>:<class>");
      }
      if (const char* why = scenarioNameFault(name)) return fail(i, "the vessel name " + inQuotes(name) + " " + why);
      shipKeys_.push_back({keyHash(name), out_.ships.size()});
      ScenarioShip ship{std::string(name), i, none};
      for (std::size_t j = i + 1; j < count() && ship.end == none; ++j) {
        const std::string_view own = reader(j);
        if (sameName(own, "END")) ship.end = j;
        else if (!addPlanet(j, bodyOfStatus(own))) return false;
      }
      if (ship.end == none) return fail(i, "the vessel " + inQuotes(name) + " is not closed by END");
      i = ship.end;
      out_.ships.push_back(std::move(ship));
    }
    if (out_.ships.empty()) return fail(out_.shipsBegin, "BEGIN_SHIPS lists no vessel");
    return namesOnce();
  }

  // A hash of a name's key, made without a string of its own (FNV-1a).
  static std::uint64_t keyHash(std::string_view name) {
    std::uint64_t hash = 14695981039346656037u;
    for (char c : name) hash = (hash ^ static_cast<unsigned char>(lowerAscii(c))) * 1099511628211u;
    return hash;
  }

  // No two vessels of one name. A map of 10^5 names costs more than the
  // rest of the file: the ships are sorted by the hash of their names
  // instead, and only equal hashes compared.
  bool namesOnce() {
    std::sort(shipKeys_.begin(), shipKeys_.end());
    std::size_t second = none;  // the earliest ship that repeats a name
    std::size_t first = none;
    for (std::size_t k = 0; k < shipKeys_.size(); ++k) {
      for (std::size_t m = k + 1; m < shipKeys_.size() && shipKeys_[m].first == shipKeys_[k].first; ++m) {
        const std::size_t a = shipKeys_[k].second;
        const std::size_t b = shipKeys_[m].second;
        if (!sameName(out_.ships[a].name, out_.ships[b].name)) continue;
        const std::size_t later = std::max(a, b);
        if (second == none || later < second) {
          second = later;
          first = std::min(a, b);
        } else if (later == second) {
          first = std::min(first, std::min(a, b));
        }
      }
    }
    if (second == none) return true;
    const ScenarioShip& again = out_.ships[second];
    return fail(again.begin, "a second vessel named " + inQuotes(again.name) + "; the first is at " +
                                 lineRef(out_.ships[first].begin));
  }

  // The file's ship of that name, or null.
  const ScenarioShip* shipNamed(std::string_view name) const {
    const std::uint64_t hash = keyHash(name);
    auto at = std::lower_bound(shipKeys_.begin(), shipKeys_.end(), std::make_pair(hash, std::size_t{0}));
    for (; at != shipKeys_.end() && at->first == hash; ++at) {
      if (sameName(out_.ships[at->second].name, name)) return &out_.ships[at->second];
    }
    return nullptr;
  }

  // Most STATUS lines name a body named before: it is looked up with a key
  // made in place, not a string of its own each.
  bool addPlanet(std::size_t index, std::string_view body) {
    if (body.empty()) return true;
    key_.assign(body);
    for (char& c : key_) c = lowerAscii(c);
    if (planetKeys_.count(key_)) return true;
    if (const char* why = scenarioNameFault(body)) {
      return fail(index, "the body " + inQuotes(body) + " that STATUS names " + why);
    }
    planetKeys_.insert(key_);
    out_.planets.emplace_back(body);
    return true;
  }

  // A section the stand-in does not read: kept, and skipped to its end so
  // that nothing in it is taken for the host's. A section that never ends
  // runs up to the next one of those the host reads.
  std::size_t otherSection(std::size_t at, std::string_view name) {
    if (sameName(name, "PANEL") || sameName(name, "VC")) cockpitEndsAt(at);
    const std::string end = "END_" + std::string(name);
    for (std::size_t i = at + 1; i < count(); ++i) {
      const std::string_view line = reader(i);
      if (firstWordIs(line, end) || sameName(line, "END")) return i + 1;
      if (firstWordIs(line, "BEGIN_FOCUS") || firstWordIs(line, "BEGIN_MFD") || firstWordIs(line, "BEGIN_SHIPS")) {
        return i;
      }
    }
    return count();
  }

  bool finish() {
    if (!shipsSection_) {
      return failAt(std::max<std::uint64_t>(count(), 1),
                    "the file ends with no BEGIN_SHIPS section: a scenario lists its vessels there");
    }
    // The host finds bodies before vessels: a vessel of a body's name could
    // never be found.
    for (const std::string& planet : out_.planets) {
      if (const ScenarioShip* ship = shipNamed(planet)) {
        return fail(ship->begin, "the vessel " + inQuotes(ship->name) + " has the name of a body STATUS names");
      }
    }
    out_.newBlocksAt = lastBlockEnd_ != none ? lastBlockEnd_ + 1 : std::min(cockpitEnd_, count());
    return true;
  }

  bool fail(std::size_t index, const std::string& message) { return failAt(numberOf(index), message); }
  bool failAt(std::uint64_t line, const std::string& message) {
    message_ = out_.fileName + ":" + std::to_string(line) + ": " + message;
    return false;
  }

  ScenarioFile& out_;
  std::size_t focusSection_ = none;
  bool shipsSection_ = false;
  bool sawLineEnd_ = false;                                      // the first line end seen is the file's
  std::vector<std::pair<std::uint64_t, std::size_t>> shipKeys_;  // each ship's key hash and place, sorted at the end
  std::unordered_set<std::string> planetKeys_;
  std::string key_;  // the name key of the body looked up
  std::size_t lastBlockEnd_ = none;
  std::size_t cockpitEnd_ = none;
  std::string message_;
};

// The mode a block opens in, or 0 with the reason.
int modeOfBlock(Host& host, const ScenarioMfdBlock& block, std::string& why) {
  if (block.type.empty()) {
    why = "it has no TYPE line";
    return 0;
  }
  if (block.mode.empty()) {
    why = isUserType(block.type) ? "TYPE User is not followed by MODE <mode name>"
                                 : "TYPE " + inQuotes(block.type) + " is no built-in mode";
    return 0;
  }
  const int mode = host.modeByName(block.mode);
  if (mode == 0) why = "this host has no mode " + inQuotes(block.mode);
  return mode;
}

// The vessel the Ship line names has the focus; when none has that name (a
// body's is none either), the first vessel keeps it, which the pilot is told.
void focusAsTheHostDoes(Host& host, const ScenarioFile& scenario, std::vector<std::string>* notes) {
  const ObjectHandle named = scenario.focus.empty() ? nullptr : host.objectByName(scenario.focus);
  if (host.setFocus(named) || !notes || host.vessels().empty()) return;
  const std::string what =
      scenario.focus.empty() ? "the Ship line names no vessel" : "no vessel named " + inQuotes(scenario.focus);
  notes->push_back(scenario.fileName + ":" + std::to_string(scenario.focusLine + 1) + ": focus: " + what +
                   "; the host gives the focus to the first vessel, " + host.nameOf(host.vessels().front()));
}

// --- writing -----------------------------------------------------------------

class Writer {
 public:
  Writer(Host& host, const ScenarioFile& file, std::vector<std::string>* notes)
      : host_(host), file_(file), notes_(notes) {}

  bool run(std::string& text, std::string* error) {
    if (!host_.focus()) return fail(error, "the scene has no vessel; a scenario needs a focus vessel");
    if (!cockpitBlocks(error) || !checkNames(error)) return false;
    placeBlocks();
    text_.reserve((file_.text ? file_.text->size() : 0) + newBlocks_.size() + 4096);
    writeLines();
    notePlanets();
    text = std::move(text_);
    return true;
  }

 private:
  const std::string& end() const { return file_.lineEnd; }

  // Whatever follows starts a line of its own: a kept last line that had
  // no line end gets one.
  void startLine() {
    if (!text_.empty() && text_.back() != '\n') text_ += end();
  }
  // A line written anew.
  void addNew(const std::string& line) {
    startLine();
    text_ += line + end();
  }
  void addKept(std::size_t index) { addKept(index, index); }
  // Only the file's last line can lack a line end: a run of lines is kept
  // in one piece.
  void addKept(std::size_t first, std::size_t last) {
    if (first > last) return;
    startLine();
    text_ += file_.raw(first, last);
  }

  // A block as the file holds it, ending in a line end.
  std::string keptBlock(const ScenarioMfdBlock& block) const {
    std::string kept(file_.raw(block.begin, block.end));
    if (kept.back() != '\n') kept += end();
    return kept;
  }

  // Whether a module's lines are those its block held, as the host's reader
  // gives them: then the block is kept as it was.
  bool holdsLines(const ScenarioMfdBlock& block, const std::vector<std::string>& lines) const {
    if (block.end - block.firstOwnLine != lines.size()) return false;
    for (std::size_t i = 0; i < lines.size(); ++i) {
      if (simulatorReaderLine(file_.content(block.firstOwnLine + i)) != lines[i]) return false;
    }
    return true;
  }

  const ScenarioMfdBlock* blockOf(int mfdId) const {
    for (const ScenarioMfdBlock& block : file_.mfds) {
      if (block.mfdId == mfdId) return &block;
    }
    return nullptr;
  }

  // Each cockpit MFD with a display object, as the host writes its block;
  // a block of a mode this host lacks, as the file had it, while that MFD
  // stays off.
  bool cockpitBlocks(std::string* error) {
    for (int id : host_.panelIds()) {
      const PanelMfd* panel = host_.panel(id);
      if (!panel || !panel->display || panel->mode == 0) continue;
      if (panel->vessel != host_.focus() || panel->mfdId < 0) {
        return fail(error, "mfd " + std::to_string(id) + " on " + host_.nameOf(panel->vessel) +
                               " is not in the cockpit of the focus vessel " + host_.nameOf(host_.focus()) +
                               "; the simulator's scenarios hold only those");
      }
      if (!writeBlock(*panel, error)) return false;
    }
    for (const ScenarioMfdBlock& block : file_.mfds) {
      std::string why;
      if (blocks_.count(block.mfdId) || modeOfBlock(host_, block, why) != 0) continue;
      blocks_[block.mfdId] = keptBlock(block);
    }
    return true;
  }

  bool writeBlock(const PanelMfd& panel, std::string* error) {
    const std::string name = cockpitMfdName(panel.mfdId);
    const ModeRecord* mode = host_.modeFor(panel.mode, panel.vessel);
    if (!mode) return true;
    std::string block = "BEGIN_MFD " + name + end();
    const ScenarioMfdBlock* loaded = blockOf(panel.mfdId);
    if (const char* type = typeOfBuiltin(*mode)) {
      // The stand-in's built-in modes keep no lines of their own: a block
      // the file had for the same mode stays as it was.
      if (loaded && sameName(loaded->type, type)) {
        blocks_[panel.mfdId] = keptBlock(*loaded);
        return true;
      }
      block += "  TYPE " + std::string(type) + end();
    } else {
      ScenarioBlock own;
      host_.saveState(panel.id, own);
      if (loaded && isUserType(loaded->type) && sameName(loaded->mode, mode->name) &&
          holdsLines(*loaded, own.lines())) {
        blocks_[panel.mfdId] = keptBlock(*loaded);
        return true;
      }
      block += "  TYPE User" + end() + "  MODE " + mode->name + end();
      for (const std::string& line : own.lines()) {
        if (const char* why = scenarioOwnLineFault(line)) {
          return fail(error, "cannot write MFD " + name + ": its line " + inQuotes(line) + " " + why);
        }
        block += line + end();
      }
    }
    blocks_[panel.mfdId] = block + "END_MFD" + end();
    return true;
  }

  // The vessels the host has, each with the file's lines for it when the
  // file had it.
  bool checkNames(std::string* error) {
    std::size_t next = 0;  // the file's ship that the host's next vessel most likely is
    for (ObjectHandle vessel : host_.vessels()) {
      std::string name = host_.nameOf(vessel);
      const ScenarioShip* known = nullptr;
      if (next < file_.ships.size() && sameName(file_.ships[next].name, name)) {
        known = &file_.ships[next++];
      } else {
        known = shipNamed(name);
      }
      if (!known) {
        if (const char* why = scenarioNameFault(name)) {
          return fail(error, "cannot write the vessel " + inQuotes(name) + ": its name " + why);
        }
      }
      vessels_.push_back({std::move(name), known});
    }
    for (ObjectHandle planet : host_.planets()) {
      const std::string name = host_.nameOf(planet);
      if (const char* why = scenarioNameFault(name)) {
        return fail(error, "cannot write the planet " + inQuotes(name) + ": its name " + why);
      }
    }
    return true;
  }

  // The file's ship of that name: the list keeps the file's order until
  // vessels come and go, and only then is a map of names made.
  const ScenarioShip* shipNamed(const std::string& name) {
    if (shipsByKey_.empty()) {
      for (const ScenarioShip& ship : file_.ships) shipsByKey_.emplace(nameKey(ship.name), &ship);
    }
    const auto found = shipsByKey_.find(nameKey(name));
    return found == shipsByKey_.end() ? nullptr : found->second;
  }

  // Blocks of MFDs the file had go where the file had them; the others
  // after the file's last block, in the order of their numbers.
  void placeBlocks() {
    for (const auto& [id, block] : blocks_) {
      if (!blockOf(id)) newBlocks_ += block;
    }
  }

  void writeLines() {
    const std::string focusName = host_.nameOf(host_.focus());
    // The host writes the vessel that has the focus: a Ship line that named
    // no vessel does not come back, one that still names the focus does,
    // and a file with none stays so while the first vessel has it.
    const bool focusKept = file_.hasFocusLine ? namesVessel(file_.focus) && sameName(file_.focus, focusName)
                                              : host_.focus() == host_.vessels().front();
    std::size_t focusAt = file_.newBlocksAt;
    for (const ScenarioMfdBlock& block : file_.mfds) focusAt = std::min(focusAt, block.begin);

    for (std::size_t i = 0; i <= file_.lineCount(); ++i) {
      if (i == focusAt && !focusKept && !file_.hasFocusSection) {
        addNew("BEGIN_FOCUS");
        addNew("  Ship " + focusName);
        addNew("END_FOCUS");
      }
      if (i == file_.focusSectionEnd && file_.hasFocusSection && !file_.hasFocusLine && !focusKept) {
        addNew("  Ship " + focusName);
      }
      if (i == file_.newBlocksAt) addBlocks(newBlocks_);
      if (i == file_.lineCount()) break;
      if (const ScenarioMfdBlock* block = blockAt(i)) {
        const auto written = blocks_.find(block->mfdId);
        if (written != blocks_.end()) addBlocks(written->second);
        i = block->end;
      } else if (i == file_.shipsBegin) {
        writeShips();
        i = file_.shipsEnd;
      } else if (i == file_.focusLine && file_.hasFocusLine && !focusKept) {
        const std::string_view raw = file_.raw(i);
        const std::string_view content = file_.content(i);
        const std::size_t indent = content.size() - dropIndent(content).size();
        startLine();
        text_ += content.substr(0, indent);
        text_ += "Ship " + focusName;
        text_ += raw.substr(content.size());
      } else {
        addKept(i);
      }
    }
  }

  bool namesVessel(const std::string& name) const {
    if (name.empty()) return false;
    const ObjectHandle found = host_.objectByName(name);
    return found && host_.vesselInterface(found);
  }

  void addBlocks(const std::string& blocks) {
    if (blocks.empty()) return;
    startLine();
    text_ += blocks;
  }

  const ScenarioMfdBlock* blockAt(std::size_t index) const {
    for (const ScenarioMfdBlock& block : file_.mfds) {
      if (block.begin == index) return &block;
    }
    return nullptr;
  }

  // The ship list in the host's order: a vessel the file had keeps its
  // lines and those before it (comments, blank lines); a vessel the host
  // added gets a block of its own.
  void writeShips() {
    addKept(file_.shipsBegin);
    std::vector<std::size_t> leadingFrom(file_.ships.size());
    std::size_t after = file_.shipsBegin + 1;
    for (std::size_t s = 0; s < file_.ships.size(); ++s) {
      leadingFrom[s] = after;
      after = file_.ships[s].end + 1;
    }
    // The bodies the kept vessels' STATUS lines name: all the file named
    // while every vessel is kept, else read again from the kept lines.
    std::vector<bool> keptShip(file_.ships.size());
    std::size_t kept = 0;
    for (const Vessel& vessel : vessels_) {
      if (!vessel.loaded) continue;
      const auto s = static_cast<std::size_t>(vessel.loaded - file_.ships.data());
      kept += keptShip[s] ? 0 : 1;
      keptShip[s] = true;
    }
    if (kept == file_.ships.size()) {
      for (const std::string& planet : file_.planets) markNamed(planet);
    } else {
      for (const Vessel& vessel : vessels_) {
        if (!vessel.loaded) continue;
        for (std::size_t i = vessel.loaded->begin; i < vessel.loaded->end; ++i) {
          markNamed(bodyOfStatus(simulatorReaderLine(file_.content(i))));
        }
      }
    }
    std::vector<std::string> free;  // planets no kept vessel is at
    for (ObjectHandle planet : host_.planets()) {
      if (!isNamed(host_.nameOf(planet))) free.push_back(host_.nameOf(planet));
    }
    std::size_t nextFree = 0;
    for (const Vessel& vessel : vessels_) {
      if (vessel.loaded) {
        const std::size_t s = static_cast<std::size_t>(vessel.loaded - file_.ships.data());
        addKept(leadingFrom[s], vessel.loaded->end);
        continue;
      }
      addNew(vessel.name);
      std::string body;
      if (nextFree < free.size()) body = free[nextFree++];
      else if (!host_.planets().empty()) body = host_.nameOf(host_.planets().front());
      if (!body.empty()) {
        addNew("  STATUS Orbiting " + body);
        markNamed(body);
      }
      addNew("END");
    }
    if (after < file_.shipsEnd) addKept(after, file_.shipsEnd - 1);
    addKept(file_.shipsEnd);
  }

  // The bodies STATUS lines name, by name key; most lines name one named
  // before, so the key is made in place.
  void markNamed(std::string_view body) {
    if (!body.empty() && !isNamed(body)) named_.insert(key_);
  }
  bool isNamed(std::string_view body) {
    key_.assign(body);
    for (char& c : key_) c = lowerAscii(c);
    return named_.count(key_) != 0;
  }

  void notePlanets() {
    if (!notes_) return;
    for (ObjectHandle planet : host_.planets()) {
      const std::string name = host_.nameOf(planet);
      if (!isNamed(name)) {
        notes_->push_back("the planet " + inQuotes(name) +
                          " is named by no ship's STATUS line: it will not come back when the file is loaded");
      }
    }
  }

  struct Vessel {
    std::string name;
    const ScenarioShip* loaded;  // its block in the file, if any
  };

  Host& host_;
  const ScenarioFile& file_;
  std::vector<std::string>* notes_;
  std::map<int, std::string> blocks_;  // by MFD number, each with its line ends
  std::string newBlocks_;
  std::vector<Vessel> vessels_;
  std::unordered_map<std::string, const ScenarioShip*> shipsByKey_;  // made only when needed
  std::unordered_set<std::string> named_;                            // name keys of the bodies STATUS lines name
  std::string key_;
  std::string text_;
};

// A file of the host's own, for a scene that was not loaded from one: the
// sections the simulator needs, with no vessel and no MFD yet.
ScenarioFile newScenario(Host& host) {
  ScenarioFile file;
  file.fileName = "(new)";
  const char* const lines[] = {
      "BEGIN_DESC",
      "  Saved by proxa_panel, the ProxaMFD bench.",
      "END_DESC",
      "",
      "BEGIN_ENVIRONMENT",
      "  System Sol",
      "END_ENVIRONMENT",
      "",
      "BEGIN_FOCUS",
      nullptr,  // the Ship line
      "END_FOCUS",
      "",
      "BEGIN_SHIPS",
      "END_SHIPS",
  };
  std::string text;
  for (const char* line : lines) {
    const std::string content = line ? std::string(line) : "  Ship " + host.nameOf(host.focus());
    const std::size_t index = file.lineStarts.size();
    if (!line) {
      file.focusLine = index;
      file.focus = host.nameOf(host.focus());
      file.hasFocusLine = true;
    }
    if (content == "END_FOCUS") {
      file.hasFocusSection = true;
      file.focusSectionEnd = index;
    }
    if (content == "BEGIN_SHIPS") file.shipsBegin = file.newBlocksAt = index;
    if (content == "END_SHIPS") file.shipsEnd = index;
    file.lineStarts.push_back(text.size());
    text += content + file.lineEnd;
  }
  file.lineStarts.push_back(text.size());
  file.text = std::make_shared<const std::string>(std::move(text));
  return file;
}

}  // namespace

std::string cockpitMfdName(int mfdId) {
  if (mfdId == 0) return "Left";
  if (mfdId == 1) return "Right";
  return std::to_string(mfdId + 1);
}

int cockpitMfdNumber(std::string_view name) {
  if (sameName(name, "Left")) return 0;
  if (sameName(name, "Right")) return 1;
  if (name.empty() || name.size() > 2 || name.front() == '0') return -1;
  int number = 0;
  for (char c : name) {
    if (c < '0' || c > '9') return -1;
    number = number * 10 + (c - '0');
  }
  return number >= 3 && number <= cockpit::modeButtons ? number - 1 : -1;
}

bool isSimulatorScenario(std::string_view text) {
  // Only the first line that says anything counts: the rest of a large
  // file is not cut into lines for it.
  for (std::size_t at = 0; at < text.size();) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    const std::string_view content = readerLine(line);
    if (!content.empty()) return !firstWordIs(content, "BEGIN_SCENE");
    at = end + 1;
  }
  return true;
}

bool parseScenarioFile(std::string text, const std::string& fileName, ScenarioFile& out, std::string* error) {
  ScenarioFile read;
  read.fileName = fileName;
  Parser parser(read);
  if (!parser.run(std::move(text))) return fail(error, parser.message());
  out = std::move(read);
  return true;
}

bool applyScenario(Host& host, const ScenarioFile& scenario, std::vector<int>* panels, std::vector<std::string>* notes,
                   std::string* error) {
  if (host.vesselCount() != 0 || !host.planets().empty()) return fail(error, "the host has a scene already");
  host.reserveObjects(scenario.ships.size() + scenario.planets.size());
  for (const ScenarioShip& ship : scenario.ships) host.addVessel(ship.name);
  for (const std::string& planet : scenario.planets) host.addPlanet(planet);
  if (scenario.hasFocusLine) focusAsTheHostDoes(host, scenario, notes);

  // The host's line reader does not stop at the end of an MFD's block: each
  // display object reads from its own first line on, through whatever
  // follows, to the file's END.
  std::vector<const ScenarioMfdBlock*> blocks;
  for (const ScenarioMfdBlock& block : scenario.mfds) blocks.push_back(&block);
  std::sort(blocks.begin(), blocks.end(), [](auto* a, auto* b) { return a->mfdId < b->mfdId; });

  std::vector<int> opened;
  for (const ScenarioMfdBlock* block : blocks) {
    const int panel = host.openCockpitMfd(block->mfdId, cockpitMfdSize, cockpitMfdSize);
    opened.push_back(panel);
    const std::string where = scenario.fileName + ":" + std::to_string(block->begin + 1) + ": MFD " +
                              cockpitMfdName(block->mfdId) + " stays off: ";
    std::string why;
    const int mode = modeOfBlock(host, *block, why);
    if (mode == 0) {
      if (notes) notes->push_back(where + why);
      continue;
    }
    ScenarioBlock reader(scenario.text, scenario.lineStarts[block->firstOwnLine]);
    if (!host.openFromScenario(panel, mode, reader) && notes) {
      notes->push_back(where + "the mode " + inQuotes(block->mode) + " gave no display");
    }
  }
  if (panels) *panels = std::move(opened);
  return true;
}

bool formatScenarioFile(Host& host, const ScenarioFile* loadedFrom, std::string& text, std::vector<std::string>* notes,
                        std::string* error) {
  if (!host.focus()) return fail(error, "the scene has no vessel; a scenario needs a focus vessel");
  const ScenarioFile file = loadedFrom ? ScenarioFile() : newScenario(host);
  Writer writer(host, loadedFrom ? *loadedFrom : file, notes);
  return writer.run(text, error);
}

bool writeScenarioFile(Host& host, const ScenarioFile* loadedFrom, const std::string& path,
                       std::vector<std::string>* notes, std::string* error) {
  std::string text;
  std::string why;
  if (!formatScenarioFile(host, loadedFrom, text, notes, &why)) return fail(error, "cannot write " + path + ": " + why);
  if (const std::string tooLarge = tooLargeToRead(text); !tooLarge.empty()) {
    return fail(error, "cannot write " + path + ": " + tooLarge);
  }
  return platform::replaceFile(path, text, error);
}

}  // namespace standin
