// What the external displays were given of an input the session passed to
// an MFD: the host tells each button and key it gives a display, and this
// keeps them only while an input is watched.
#pragma once

#include <optional>
#include <vector>

#include "standin/host_observer.h"

namespace panel {

class InputOutcome : public standin::HostObserver {
 public:
  // What one display was given: the button events in order, and whether it
  // used the first button event, or else the first key.
  struct Given {
    std::optional<bool> used;
    std::vector<int> events;
  };

  // Keeps what the displays are given from its making to its end.
  class Watching {
   public:
    explicit Watching(InputOutcome& outcome);
    Watching(Watching&& other) noexcept;
    Watching(const Watching&) = delete;
    Watching& operator=(const Watching&) = delete;
    Watching& operator=(Watching&&) = delete;
    ~Watching();

    Given of(const ExternMFD* display) const;

   private:
    InputOutcome* outcome_;
  };

  Watching watch() { return Watching(*this); }

  void buttonInput(const ExternMFD* display, int button, int event, bool used) override;
  void keyInput(const ExternMFD* display, DWORD key, bool used) override;

 private:
  struct Input {
    const ExternMFD* display;
    int event;  // 0 for a key
    bool used;
  };

  void forget();

  int watching_ = 0;
  std::vector<Input> buttons_;
  std::vector<Input> keys_;
};

}  // namespace panel
