// What the readers of scenario text keep of a line, as checks of a name or
// line to be written into one: each gives why the text would not be read
// back as it was written, or null when it would. The stand-in's scene files
// (scene_file.h), the simulator's scenario files (scenario_file.h) and the
// bench all check through these, so that each rule is in one place.
#pragma once

#include <cstddef>
#include <string_view>

#include "host/api_export.h"

namespace standin {

// A text on a line of a scene file: its reader cuts the file at LF, takes
// the CRs before a LF for the line end, refuses a NUL, and drops the blanks
// that indent a line or follow a keyword.
HOST_API const char* sceneTextFault(std::string_view text);
// A mode's own line in a scene file: the same, and not a line that ends the
// MFD's block.
HOST_API const char* sceneOwnLineFault(std::string_view line);

// A text on a line that the host's scenario line reader gives back, as a
// vessel's name on a line a mirror saves: the reader cuts a comment off at
// ';' and drops the blanks at the line's ends.
HOST_API const char* hostReaderFault(std::string_view text);

// The longest name the simulator's scenario files hold here. The host's
// limit on a line it reads is not known; its readers are taken to hold no
// more than this of a name, so that no file with a longer one loads and no
// save writes one (each mirror's block repeats the name of its vessel).
constexpr std::size_t longestScenarioName = 255;

// A vessel's or planet's name in the simulator's scenario files: a ship line
// is <name>:<class>, a STATUS line names its body as one word, the host's
// reader cuts a comment off at ';', the files are plain text, and a name is
// at most longestScenarioName bytes.
HOST_API const char* scenarioNameFault(std::string_view name);

// A mode's own line in the simulator's scenario files: plain text, and not
// a line that ends the MFD's block.
HOST_API const char* scenarioOwnLineFault(std::string_view line);

}  // namespace standin
