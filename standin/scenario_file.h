// Scenario files of the stand-in host: the scene (vessels and planets) and the
// panel MFDs that show a mode, each with the lines its display object saved.
//
// A scenario file is plain text, one item a line:
//
//   ; a comment                          blank lines and ';' lines are skipped,
//   BEGIN_SCENE                          except inside an MFD block
//     VESSEL <name>                      vessels in the host's list order
//     PLANET <name>
//   END_SCENE
//   BEGIN_MFD <width> <height> <mode> <vessel whose panel holds it>
//     <line>                             every line up to END_MFD goes to the
//     ...                                display object, less its indentation
//   END_MFD
//
// Keywords are upper case, separated from what follows by spaces or tabs, and
// may be indented. A name runs to the end of its line, trailing spaces
// included; names compare ignoring ASCII case and must be unique. Sizes are 1
// to 2048 pixels; the mode is the name the host knows it by, one word. A
// trailing CR is dropped from every line, so CRLF files read the same.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "host/api_export.h"

namespace standin {

class Host;

struct ScenarioMfd {
  std::string vessel;  // whose panel the MFD is on
  int width = 0;
  int height = 0;
  std::string mode;                // the mode's name
  std::vector<std::string> lines;  // the display object's own lines
  int line = 0;                    // of BEGIN_MFD in the file read; 0 when made otherwise
};

struct Scenario {
  std::vector<std::string> vessels;
  std::vector<std::string> planets;
  std::vector<ScenarioMfd> mfds;
  std::string fileName;  // the file it was read from, for messages
};

// Reads a scenario's text. False with "FILE:LINE: message" when it is not one.
HOST_API bool parseScenario(std::string_view text, const std::string& fileName, Scenario& out, std::string* error);
// False with a message naming the file when it cannot be read or parsed.
HOST_API bool readScenarioFile(const std::string& path, Scenario& out, std::string* error);

// The scenario's text, in the layout above.
HOST_API std::string formatScenario(const Scenario& scenario);
// Writes the text to PATH.tmp first and then puts it in PATH's place, so that
// a failed save leaves the old file as it was. A scenario that would
// not read back the same (a name with a line break, a line that would end
// the block...) is refused before anything is written.
HOST_API bool writeScenarioFile(const Scenario& scenario, const std::string& path, std::string* error);

// The host's scene and every panel MFD that shows a mode, with the lines its
// display object writes.
HOST_API Scenario captureScenario(Host& host);

// Builds the scenario into a host that has no scene yet (its modules already
// loaded): the vessels and planets, then each MFD opened in its mode and given
// its lines. The panels opened go to panels, in the scenario's order. The
// scenario is checked against the host first, so that an error (an unknown
// mode, an MFD on no vessel of the scene...) leaves the host as it was; only a
// mode that gives no display object can fail later, with the scene built.
HOST_API bool applyScenario(Host& host, const Scenario& scenario, std::vector<int>* panels, std::string* error);

}  // namespace standin
