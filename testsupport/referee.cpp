/*
 * Puts itself in as the sink for new hosts and puts back the one it replaced, so nested referees
 * must end in reverse order of their making.
 */
#include "testsupport/referee.h"

#include <utility>

namespace testsupport {

Referee::Referee() : outer_(standin::Host::setMisuseSinkForNewHosts(this)) {}

Referee::~Referee() { standin::Host::setMisuseSinkForNewHosts(outer_); }

void Referee::misuse(const std::string& what) { misuses_.push_back(what); }

std::string Referee::describe() const {
  std::string text;
  for (const std::string& what : misuses_) text += what + "\n";
  return text;
}

std::vector<std::string> Referee::take() { return std::exchange(misuses_, {}); }

}  // namespace testsupport
