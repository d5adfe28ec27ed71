// The Launchpad, which the pilot sees only between sessions: ticking or
// unticking the module on its Modules tab loads or unloads the library at
// once, in the same run of the simulator.
#include "platform/loader.h"
#include "standin/module_mode.h"
#include "tools/panel_session.h"

namespace panel {

using standin::moduleModeName;

Outcome Session::launchpad(const Command& command) {
  const bool tick = command.text == "on";
  if (!tick && command.text != "off") {
    return failed("launchpad takes off or on: untick or tick " + std::string(moduleModeName) +
                  " on the Launchpad's Modules tab");
  }
  if (tick == moduleTicked_) {
    return failed(std::string(moduleModeName) + " is " + (tick ? "loaded" : "unloaded") + " already");
  }
  // The Launchpad is only there between sessions: the running one ends
  // first, unsaved, and its scene goes.
  host_->endSession();
  forgetScene();
  std::string error;
  const std::string library = platform::moduleBesideExecutable();
  if (tick ? !host_->loadModule(library, &error) : !host_->unloadModule(library, &error)) {
    host_->startSession();
    return failed(error);
  }
  moduleTicked_ = tick;
  ownMode_ = tick ? standin::moduleMode(*host_, &error) : 0;
  host_->startSession();
  told() << "session ended; " << moduleModeName
         << (tick ? " loaded, as mode " + std::to_string(ownMode_) : std::string(" unloaded"))
         << "; a new session with no vessels\n";
  if (tick && ownMode_ == 0) return failed(error);
  return {};
}

}  // namespace panel
