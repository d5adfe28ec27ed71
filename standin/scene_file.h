// The stand-in host's own scene files (what the panel tool saves and loads):
// the scene (vessels and planets) and the panel MFDs that show a mode, each
// with the lines its display object saved. They are not the simulator's
// scenario files; only an MFD's own lines go back to its display object
// through the host's scenario line reader (scenario_block.h).
//
// A scene file is plain text, one item a line:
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
// to largestMfdSize pixels; the mode is the name the host knows it by, one
// word. The CRs that end a line are dropped, so CRLF files (and CR CR LF
// ones, which some tools make of them) read the same, and save the same.
// What a name or line must not hold to be written is in reader_rules.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/api_export.h"

namespace standin {

class Host;

// The largest width and height of an MFD in a scene file; the bench opens
// none larger, so that each can be saved. Sizes past 16 bits would wrap
// where the host packs width and height into one number.
constexpr int largestMfdSize = 2048;
static_assert(largestMfdSize <= 0xFFFF, "an MFD's width and height are 16 bits each");

struct SceneMfd {
  std::string vessel;  // whose panel the MFD is on
  int width = 0;
  int height = 0;
  std::string mode;                // the mode's name
  std::vector<std::string> lines;  // the display object's own lines
  std::uint64_t line = 0;          // of BEGIN_MFD in the file read; 0 when made otherwise
};

struct SceneFile {
  std::vector<std::string> vessels;
  std::vector<std::string> planets;
  std::vector<SceneMfd> mfds;
  std::string fileName;  // the file it was read from, for messages
};

// Reads a scene file's text. False with "FILE:LINE: message" when it is not
// one. firstLine is the number of the text's first line in FILE, when the
// text is a part of it.
HOST_API bool parseSceneFile(std::string_view text, const std::string& fileName, SceneFile& out, std::string* error,
                             std::uint64_t firstLine = 1);
// False with a message naming the file when it cannot be read or parsed.
HOST_API bool readSceneFile(const std::string& path, SceneFile& out, std::string* error);

// False with the reason when the scene would not read back the same.
HOST_API bool sceneIsWritable(const SceneFile& scene, std::string* why);

// The scene file's text, in the layout above.
HOST_API std::string formatSceneFile(const SceneFile& scene);
// Writes the text to PATH through replaceFile (platform/file_io.h), so that a
// failed save leaves the old file as it was. A scene that would not read back
// the same (a name with a line break or a ';', a line that would end the
// block, a text larger than readSceneFile reads...) is refused before
// anything is written.
HOST_API bool writeSceneFile(const SceneFile& scene, const std::string& path, std::string* error);

// The host's scene and every panel MFD that shows a mode, with the lines its
// display object writes.
HOST_API SceneFile captureScene(Host& host);

// False with the reason when applyScene would refuse the scene in a host
// with the modes of this one, so that a caller can know before it gives up
// the host it has.
HOST_API bool sceneFits(const Host& host, const SceneFile& scene, std::string* error);

// Builds the scene into a host that has no scene yet (its modules already
// loaded): the vessels and planets, then each MFD opened in its mode and given
// its lines. The panels opened go to panels, in the file's order. The scene
// is checked against the host first, so that an error (an unknown
// mode, an MFD on no vessel of the scene...) leaves the host as it was; only a
// mode that gives no display object can fail later, with the scene built.
HOST_API bool applyScene(Host& host, const SceneFile& scene, std::vector<int>* panels, std::string* error);

}  // namespace standin
