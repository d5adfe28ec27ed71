// The simulator's own scenario files (.scn), as a pilot's simulator writes
// them: read into the stand-in host as the simulator reads them, and written
// back as it writes them.
//
// What the stand-in uses of a file:
//
//   BEGIN_FOCUS                the vessel whose cockpit holds the MFDs
//     Ship <name>
//   END_FOCUS
//   BEGIN_MFD <Left|Right|3..12>   one block per cockpit MFD that was on
//     TYPE User                    a module's mode, found by its name,
//     MODE <mode name>
//   <the mode's own lines>         which the display object reads through
//   END_MFD                        the host's reader (it does not stop here)
//   BEGIN_MFD Left
//     TYPE Orbit                   or a built-in mode and its lines
//     ...
//   END_MFD
//   BEGIN_SHIPS
//   <name>:<class>             each vessel, in the host's list order;
//     STATUS Orbiting Earth    the bodies STATUS names become planets
//     ...
//   END                        (the host's reader ends a vessel here)
//   END_SHIPS
//
// Every other line and section is kept as it was and written back in its
// place, byte for byte. Sections start with BEGIN_<NAME> and end with
// END_<NAME>, or with a bare END as some modules' sections do. Keywords
// compare ignoring ASCII case; lines are read as the host's reader gives
// them (blanks and tabs around them removed, a ';' comment cut off, and
// nothing from a CR inside a line on). A block whose MFD did not change is
// written back as the file had it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/api_export.h"

namespace standin {

class Host;

// The glass cockpit's MFDs are square; the bench draws them at this size.
constexpr int cockpitMfdSize = 256;

// "Left", "Right", "3" ... "12": how a scenario names the cockpit MFD of a
// host number (0 to 11).
HOST_API std::string cockpitMfdName(int mfdId);
// The host number of such a name (any case), or -1.
HOST_API int cockpitMfdNumber(std::string_view name);

struct ScenarioMfdBlock {
  int mfdId = 0;
  std::size_t begin = 0;  // the index of its BEGIN_MFD line
  std::size_t end = 0;    // of its END_MFD line
  std::string type;       // TYPE's value: User or a built-in's name; empty when there is none
  std::string mode;       // the name of its mode: MODE's for User; empty when none is named
  // The first line the display object reads: the one after TYPE (a built-in)
  // or MODE (User); its reader goes on past END_MFD to the file's END.
  std::size_t firstOwnLine = 0;
};

struct ScenarioShip {
  std::string name;
  std::size_t begin = 0;  // the index of its <name>:<class> line
  std::size_t end = 0;    // of its END line
};

struct ScenarioFile {
  std::string fileName;  // for messages
  // The file as read, kept once; the lines are places in it. Shared, so
  // that every MFD's reader reads the same text.
  std::shared_ptr<const std::string> text;
  std::vector<std::size_t> lineStarts;  // where each line starts, then where the text ends
  std::string lineEnd = "\r\n";         // the file's own, for the lines written anew

  std::size_t lineCount() const { return lineStarts.empty() ? 0 : lineStarts.size() - 1; }
  // Lines first to last, as the file holds them, their ends included.
  std::string_view raw(std::size_t first, std::size_t last) const {
    return std::string_view(*text).substr(lineStarts[first], lineStarts[last + 1] - lineStarts[first]);
  }
  std::string_view raw(std::size_t index) const { return raw(index, index); }
  // Line N of the file at N - 1, without its end (LF and the CRs before it).
  std::string_view content(std::size_t index) const {
    std::string_view line = raw(index);
    if (!line.empty() && line.back() == '\n') line.remove_suffix(1);
    while (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }

  std::vector<ScenarioShip> ships;     // in the file's order
  std::vector<std::string> planets;    // the bodies STATUS lines name, first named first
  std::size_t shipsBegin = 0;          // BEGIN_SHIPS
  std::size_t shipsEnd = 0;            // END_SHIPS
  std::string focus;                   // as Ship names it; no vessel of that name: the first has the focus
  bool hasFocusLine = false;           // a Ship line, naming a vessel or not
  std::size_t focusLine = 0;           // the Ship line, when there is one
  bool hasFocusSection = false;        // BEGIN_FOCUS ... END_FOCUS
  std::size_t focusSectionEnd = 0;     // its END_FOCUS line
  std::vector<ScenarioMfdBlock> mfds;  // in the file's order
  // Where blocks go that the file did not have: after its last block, or
  // where the cockpit's sections end (before BEGIN_PANEL, BEGIN_VC or
  // BEGIN_SHIPS).
  std::size_t newBlocksAt = 0;
};

// Whether a text is one of the simulator's scenarios rather than a scene
// file of the stand-in's own (scene_file.h), which starts with BEGIN_SCENE.
HOST_API bool isSimulatorScenario(std::string_view text);

// Reads a scenario's text. False with "FILE:LINE: message" when the host
// could not run it: no BEGIN_SHIPS, a ship line with no name, a block not
// closed, a second block for one MFD, a NUL character (a binary file), a
// name longer than the host is taken to read (reader_rules.h), a file so
// large that its save could not be read back. A focus that names no vessel
// is no fault: the first vessel gets it. A line is read as the host's
// reader reads it: it ends at a CR, as at a NUL.
// The text is taken by value: moved in, it is the copy the file keeps.
HOST_API bool parseScenarioFile(std::string text, const std::string& fileName, ScenarioFile& out, std::string* error);

// Builds the scenario into a host that has no scene yet (its modules
// loaded): the vessels and planets, the focus (a note when the file's
// names no vessel and the first one has it), then each block's cockpit
// MFD on the focus vessel, in the order of their numbers, opened in its
// mode with its own lines and no RecallStatus. A mode the host does not
// have leaves that MFD off and adds a "FILE:LINE: ..." line to notes; the
// load goes on. The panels opened go to panels, in the order of their
// numbers.
HOST_API bool applyScenario(Host& host, const ScenarioFile& scenario, std::vector<int>* panels,
                            std::vector<std::string>* notes, std::string* error);

// The host's scene as the simulator saves it, over the file it was loaded
// from (null: a file of its own). Lines and sections are kept in their
// places; the focus line, the ship list and each cockpit MFD's block are
// written anew where the host changed them. False with the reason when the
// scene does not fit the format: an MFD showing a mode that is not in the
// focus vessel's cockpit, a name or a mode's line that would not read back
// (reader_rules.h). Planets no ship's STATUS names would not come back:
// each is told in notes.
HOST_API bool formatScenarioFile(Host& host, const ScenarioFile* loadedFrom, std::string& text,
                                 std::vector<std::string>* notes, std::string* error);
// The same written to PATH through replaceFile (platform/file_io.h), so
// that a failed save leaves the old file as it was.
HOST_API bool writeScenarioFile(Host& host, const ScenarioFile* loadedFrom, const std::string& path,
                                std::vector<std::string>* notes, std::string* error);

}  // namespace standin
