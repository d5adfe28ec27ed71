// proxa_panel: loads the module into the stand-in host and runs a session
// of commands against it, from a script, standard input or a prompt.
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <system_error>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "tools/panel_command.h"
#include "tools/script_runner.h"

namespace {

bool stdinIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(STDIN_FILENO) != 0;
#endif
}

void usage(std::ostream& out) {
  out << "usage: proxa_panel [--dir FOLDER] [--load SCENARIO] [SCRIPT | -]\n"
         "  SCRIPT  run the commands of a file; - reads them from standard input;\n"
         "          with neither, a terminal gets the prompt \"proxa> \"\n"
         "  --dir   folder for the files that commands name without a folder\n"
         "  --load  start from a scenario file, as the command load does\n";
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = ".";
  std::string scenario;
  std::string script;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      usage(std::cout);
      std::cout << "commands:\n";
      panel::writeHelp(std::cout);
      return 0;
    }
    if (arg == "--dir" && i + 1 < argc) {
      folder = argv[++i];
    } else if (arg == "--load" && i + 1 < argc) {
      scenario = argv[++i];
    } else if (script.empty() && (arg == "-" || (!arg.empty() && arg[0] != '-'))) {
      script = arg;
    } else {
      usage(std::cerr);
      std::cerr << "proxa_panel --help lists the commands\n";
      return 2;
    }
  }

  std::error_code ignored;
  std::filesystem::create_directories(folder, ignored);

  std::ifstream file;
  const bool fromStdin = script.empty() || script == "-";
  if (!fromStdin) {
    file.open(script);
    if (!file) {
      std::cerr << "proxa_panel: cannot read " << script << "\n";
      return 1;
    }
  }

  panel::Session session(std::cout, folder);
  std::string error;
  if (!session.start(&error)) {
    std::cerr << "proxa_panel: " << error << "\n";
    return 1;
  }
  if (!scenario.empty()) {
    // A scenario named on the command line is found from where the tool was
    // started, not in FOLDER.
    const panel::ParsedLine load = panel::parseLine("load " + std::filesystem::absolute(scenario).string());
    const panel::Outcome loaded = load.kind == panel::ParsedLine::Kind::Command
                                      ? session.run(load.command)
                                      : panel::Outcome{false, load.error};
    if (!loaded.ok) {
      std::cerr << "proxa_panel: " << loaded.message << "\n";
      return 1;
    }
  }
  const bool interactive = script.empty() && stdinIsTerminal();
  const panel::ScriptSource source{fromStdin ? std::cin : file, fromStdin ? std::string("<stdin>") : script,
                                   interactive};
  return panel::runScript(source, session, std::cout, std::cerr);
}
