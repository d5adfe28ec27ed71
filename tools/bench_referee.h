// The bench's referee: the misuse sink of every host the bench makes. The
// real simulator would fault where the stand-in reports a misuse, so each
// one is printed the moment it happens, with where the run was, and the
// run's exit status says that one happened.
#pragma once

#include <cstddef>
#include <ostream>
#include <string>

#include "standin/host.h"

namespace panel {

// The exit status of a run that saw a misuse of the host, whatever else
// happened in it: 1 is a fault of the script, 2 of the command line.
constexpr int misuseExitStatus = 3;

class BenchReferee final : public standin::MisuseSink {
 public:
  // Each misuse is printed on err as "PLACE: misuse of the host: WHAT",
  // then told to the sink for new hosts there was when this one was made
  // (a test's referee), if any.
  explicit BenchReferee(std::ostream& err);
  BenchReferee(const BenchReferee&) = delete;
  BenchReferee& operator=(const BenchReferee&) = delete;

  // Where the run is from now on: "FILE:LINE" of a script, the command
  // typed at the prompt, "--load FILE".
  void setPlace(std::string place) { place_ = std::move(place); }
  const std::string& place() const { return place_; }

  void misuse(const std::string& what) override;

  // How many misuses were heard so far.
  std::size_t count() const { return count_; }

 private:
  std::ostream& err_;
  standin::MisuseSink* outer_;
  std::string place_;
  std::size_t count_ = 0;
};

}  // namespace panel
