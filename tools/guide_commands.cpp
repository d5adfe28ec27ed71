// proxa_guide_commands: writes the table of commands of the panel tool's
// guide anew from the command table:
//   proxa_guide_commands GUIDE
// GUIDE is doc/PANEL_TOOL.md; only the lines between the table's markers
// change. A test keeps the committed table the one made here.
#include <cstdio>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "tools/guide_command_table.h"

int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: proxa_guide_commands GUIDE\n");
    return 2;
  }
  const std::string path = argv[1];
  std::string guide;
  std::string error;
  if (!platform::readWholeFile(path, guide, &error)) {
    std::fprintf(stderr, "proxa_guide_commands: %s\n", error.c_str());
    return 1;
  }
  const std::optional<std::string> made = panel::withGuideCommandTable(guide, &error);
  if (!made) {
    std::fprintf(stderr, "proxa_guide_commands: %s: %s\n", path.c_str(), error.c_str());
    return 1;
  }
  if (*made == guide) {
    std::printf("%s: the table of commands is the command table's already\n", path.c_str());
    return 0;
  }
  if (!platform::replaceFile(path, *made, &error)) {
    std::fprintf(stderr, "proxa_guide_commands: %s\n", error.c_str());
    return 1;
  }
  std::printf("%s: the table of commands written anew\n", path.c_str());
  return 0;
}
