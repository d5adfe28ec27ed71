#include "tools/script_runner.h"

namespace panel {
namespace {

constexpr const char* prompt = "proxa> ";

}  // namespace

int runScript(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err) {
  std::string line;
  int number = 0;
  while (true) {
    if (source.interactive) out << prompt << std::flush;
    if (!std::getline(source.lines, line)) break;
    ++number;
    const ParsedLine parsed = parseLine(line);
    std::string fault;
    if (parsed.kind == ParsedLine::Kind::Error) {
      fault = parsed.error;
    } else if (parsed.kind == ParsedLine::Kind::Command) {
      const Outcome outcome = session.run(parsed.command);
      if (outcome.quit) return 0;
      if (!outcome.ok) fault = outcome.message;
    }
    if (fault.empty()) continue;
    out << std::flush;
    err << source.name << ":" << number << ": " << fault << std::endl;
    if (!source.interactive) return 1;
  }
  if (source.interactive) out << "\n";
  return 0;
}

}  // namespace panel
