// The inputs the host gives external displays while an input is watched.
#include "tools/input_outcome.h"

namespace panel {

InputOutcome::Watching::Watching(InputOutcome& outcome) : outcome_(&outcome) {
  if (outcome_->watching_++ == 0) outcome_->forget();
}

InputOutcome::Watching::Watching(Watching&& other) noexcept : outcome_(other.outcome_) { other.outcome_ = nullptr; }

InputOutcome::Watching::~Watching() {
  // Nothing is kept between inputs: frames run meanwhile give displays
  // held buttons without end.
  if (outcome_ && --outcome_->watching_ == 0) outcome_->forget();
}

InputOutcome::Given InputOutcome::Watching::of(const ExternMFD* display) const {
  Given given;
  if (!outcome_) return given;
  for (const Input& input : outcome_->buttons_) {
    if (input.display != display) continue;
    if (!given.used) given.used = input.used;
    given.events.push_back(input.event);
  }
  for (const Input& input : outcome_->keys_) {
    if (input.display == display && !given.used) given.used = input.used;
  }
  return given;
}

void InputOutcome::buttonInput(const ExternMFD* display, int, int event, bool used) {
  if (watching_ > 0) buttons_.push_back({display, event, used});
}

void InputOutcome::keyInput(const ExternMFD* display, DWORD, bool used) {
  if (watching_ > 0) keys_.push_back({display, 0, used});
}

void InputOutcome::forget() {
  buttons_.clear();
  keys_.clear();
}

}  // namespace panel
