// Telling a host's observers and its misuse sink.
#include "standin/audience.h"

#include <algorithm>

namespace standin {

void Audience::add(HostObserver* observer) {
  if (observer) observers_.push_back(observer);
}

void Audience::remove(HostObserver* observer) {
  observers_.erase(std::remove(observers_.begin(), observers_.end(), observer), observers_.end());
}

void Audience::misuse(const std::string& what) {
  tell([&](HostObserver& o) { o.misuse(what); });
  if (sink_) sink_->misuse(what);
}

}  // namespace standin
