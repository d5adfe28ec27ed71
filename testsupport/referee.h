// The strict referee of the tests: while one lives, every host made without
// a sink of its own reports each misuse by a module to it, up to the host's
// last moment, so a test can fail naming them. Referees nest: the innermost
// one hears the hosts made while it lives.
#pragma once

#include <string>
#include <vector>

#include "standin/host.h"

namespace testsupport {

class Referee : public standin::MisuseSink {
 public:
  Referee();
  ~Referee();
  Referee(const Referee&) = delete;
  Referee& operator=(const Referee&) = delete;

  void misuse(const std::string& what) override;

  const std::vector<std::string>& misuses() const { return misuses_; }
  // Each misuse on a line of its own.
  std::string describe() const;
  // The misuses so far, which are then forgotten.
  std::vector<std::string> take();

 private:
  standin::MisuseSink* outer_;
  std::vector<std::string> misuses_;
};

}  // namespace testsupport
