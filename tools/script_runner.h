// Runs a session from lines of text: a script file, standard input, or a
// person at the prompt.
#pragma once

#include <istream>
#include <ostream>
#include <string>

#include "tools/panel_session.h"

namespace panel {

struct ScriptSource {
  std::istream& lines;
  std::string name;  // in messages: NAME:LINE: message
  // At the prompt a fault is reported and the session goes on; in a script
  // it ends the run.
  bool interactive = false;
};

// 0 when every command ran (or quit ended the run), 1 after a fault.
int runScript(const ScriptSource& source, Session& session, std::ostream& out, std::ostream& err);

}  // namespace panel
