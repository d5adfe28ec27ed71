// proxa_panel: loads the module into the stand-in host and runs a session
// of commands against it, from a script, standard input or a prompt.
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <system_error>
#include <vector>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

#include "platform/file_io.h"
#include "tools/bench_referee.h"
#include "tools/line_words.h"
#include "tools/panel_command.h"
#include "tools/panel_options.h"
#include "tools/script_buffer.h"
#include "tools/script_runner.h"
#include "tools/terminal_text.h"

#ifdef PROXA_PANEL_LINE_EDITING
#include "tools/edit_line_reader.h"
#include "tools/prompt_history.h"
#endif

namespace {

bool stdinIsTerminal() {
#ifdef _WIN32
  return _isatty(_fileno(stdin)) != 0;
#else
  return isatty(STDIN_FILENO) != 0;
#endif
}

// The folder for the files, made when it is not there; false with the
// reason on err when it cannot be.
bool makeFolder(const std::string& folder, std::ostream& err) {
  std::error_code failed;
  std::filesystem::create_directories(folder, failed);
  if (!failed && std::filesystem::is_directory(folder, failed)) return true;
  err << "proxa_panel: cannot make the folder " << folder << ": "
      << (failed ? failed.message() : std::string("a file of that name is in the way")) << "\n";
  return false;
}

}  // namespace

int main(int argc, char** argv) {
#ifdef SIGXFSZ
  // Past a file size limit a write fails with a reason to report, and the
  // file being written is cleaned up, rather than the tool being killed.
  std::signal(SIGXFSZ, SIG_IGN);
#endif
  // Names and lines of files reach the terminal with every command.
  const panel::EscapedTerminal escaped(std::cout, std::cerr);
  const panel::ParsedOptions parsed = panel::parseOptions(std::vector<std::string>(argv + 1, argv + argc));
  switch (parsed.action) {
    case panel::ParsedOptions::Action::Help:
      panel::writeUsage(std::cout);
      std::cout << "commands:\n";
      panel::writeFullHelp(std::cout);
      return 0;
    case panel::ParsedOptions::Action::Version: std::cout << panel::versionLine() << "\n"; return 0;
    case panel::ParsedOptions::Action::Fail:
      std::cerr << "proxa_panel: " << parsed.error << "\nproxa_panel --help shows how to run it\n";
      return 2;
    case panel::ParsedOptions::Action::Run: break;
  }
  const panel::Options& options = parsed.options;
  if (!makeFolder(options.folder, std::cerr)) return 1;

  const bool fromStdin = options.script.empty() || options.script == "-";
  std::string error;
  const std::unique_ptr<platform::InputFile> input = fromStdin
                                                         ? platform::InputFile::standardInput("standard input", &error)
                                                         : platform::InputFile::open(options.script, &error);
  if (!input) {
    std::cerr << "proxa_panel: " << error << "\n";
    return 1;
  }

  // Every misuse of the host is told at once; made before the session, so
  // that it hears the session's last moment too.
  panel::BenchReferee referee(std::cerr);
  const auto status = [&referee](int otherwise) { return referee.count() > 0 ? panel::misuseExitStatus : otherwise; };
  auto owned = std::make_unique<panel::Session>(std::cout, options.folder);
  panel::Session& session = *owned;
  session.setQuiet(options.quiet);
  session.setLine(options.line);
  session.setMisuseSink(&referee);
  referee.setPlace("proxa_panel: loading the module");
  if (!session.start(&error)) {
    std::cerr << "proxa_panel: " << error << "\n";
    return status(1);
  }
  if (options.scenario) {
    // The command is made here, not written as a line and read back: the
    // path is taken as it is, spaces and '#' included. It is found as
    // load finds it: a bare name in FOLDER.
    panel::Command load;
    load.verb = panel::Verb::Load;
    load.text = *options.scenario;
    load.line = "load " + panel::writtenName(load.text);
    referee.setPlace("--load " + *options.scenario);
    const panel::Outcome loaded = session.run(load);
    if (!loaded.ok) {
      std::cerr << "proxa_panel: " << loaded.message << "\n";
      return status(1);
    }
  }
  const bool interactive = options.script.empty() && stdinIsTerminal();
  panel::ScriptBuffer bytes(*input);
  std::istream lines(&bytes);
  panel::ScriptSource source{lines, fromStdin ? std::string("<stdin>") : options.script, interactive,
                             [&bytes] { return bytes.failure(); }};
  source.referee = &referee;
  if (!fromStdin) source.file = options.script;
  if (interactive) std::cout << panel::greeting() << std::endl;
#ifdef PROXA_PANEL_LINE_EDITING
  // Lines are edited at a terminal only; the editor reads the terminal
  // itself, so no failure of the plain reader can come up.
  std::optional<panel::PromptHistory> history;
  std::optional<panel::EditLineReader> editor;
  if (interactive) {
    history.emplace();
    const std::optional<std::string> file = panel::historyFile();
    if (!history->load(file, &error)) {
      std::cerr << "proxa_panel: the history starts empty: " << error << "\n";
      history->load(std::nullopt, nullptr);
    }
    editor.emplace(
        *history, std::cerr, [&session](panel::ArgumentKind kind) { return session.namesFor(kind); }, options.folder);
    source.editor = &*editor;
    source.readFailure = nullptr;
    source.history = &*history;
  }
#endif
  const int ran = panel::runScript(source, session, std::cout, std::cerr);
  // The host's last moment is the module's too: what it does wrong then
  // counts as much.
  referee.setPlace("proxa_panel: the end of the session");
#ifdef PROXA_PANEL_LINE_EDITING
  editor.reset();
#endif
  owned.reset();
  std::cout << std::flush;
  return status(ran);
}
