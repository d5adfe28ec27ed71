#include "tools/bench_referee.h"

#include "tools/terminal_text.h"

namespace panel {

BenchReferee::BenchReferee(std::ostream& err) : err_(err), outer_(standin::misuseSinkForNewHosts()) {}

void BenchReferee::misuse(const std::string& what) {
  ++count_;
  // At once and flushed: the line must come before whatever the command
  // goes on to print, as the fault would have in the simulator.
  // The place may hold what was typed, the message names from a module.
  err_ << terminalText(place_.empty() ? std::string("proxa_panel") : place_)
       << ": misuse of the host: " << terminalText(what) << std::endl;
  if (outer_) outer_->misuse(what);
}

}  // namespace panel
