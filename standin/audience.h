// Those a host tells of what happens: its observers, of every event as it
// happens, and its misuse sink, of each misuse. The sink is the host's
// policy on misuse, fixed when the host is made.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "standin/host_observer.h"

namespace standin {

class Audience {
 public:
  explicit Audience(MisuseSink* sink) : sink_(sink) {}

  // Observers are told in the order they were added.
  void add(HostObserver* observer);
  void remove(HostObserver* observer);

  // Tells each observer; one added or removed meanwhile is told, or not,
  // from the next event on.
  template <typename Tell>
  void tell(Tell&& what) {
    for (std::size_t i = 0; i < observers_.size(); ++i) what(*observers_[i]);
  }
  // Told to the observers, then to the sink.
  void misuse(const std::string& what);

 private:
  MisuseSink* sink_;
  std::vector<HostObserver*> observers_;
};

}  // namespace standin
