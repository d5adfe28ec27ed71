// A long run on the host's clock: the mirror committed on a remote display
// whose picture changes at every redraw, with the pilot's presses, a pause
// and time acceleration on the way. Each frame the mirror's picture is
// compared with what the remote shows then: how many frames it has been
// behind, and how often each was redrawn. Nothing here is timed.
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>

#include "bench/measurements.h"
#include "testsupport/call_recorder.h"
#include "testsupport/pilot_view.h"
#include "testsupport/standard_scene.h"

namespace proxabench {
namespace {

// A mode whose picture changes at every redraw, as a clock's does, and at
// every press of its first button.
class TickingDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC dc) override {
    char text[48];
    std::snprintf(text, sizeof text, "T%d P%d", ++draws_, presses_);
    RECT area{0, 0, static_cast<LONG>(width), static_cast<LONG>(height)};
    DrawTextA(dc, text, -1, &area, DT_LEFT | DT_TOP | DT_SINGLELINE);
  }
  bool HandleButton(int button, int event) override {
    if (button != 0 || (event & BUTTON_EVENT_PRESS) == 0) return false;
    ++presses_;
    InvalidateDisplay();
    return true;
  }

 private:
  int draws_ = 0;
  int presses_ = 0;
};

bool samePixels(const platform::Surface& a, const platform::Surface& b) {
  const auto count = static_cast<std::size_t>(a.width()) * static_cast<std::size_t>(a.height());
  return a.width() == b.width() && a.height() == b.height() &&
         std::memcmp(a.pixels(), b.pixels(), count * sizeof(platform::Pixel)) == 0;
}

// What the run does at a frame before it is run.
void pilotAt(standin::Host& host, int panel, int frame, int frames) {
  // A stretch at 1x, a pause, 10x, 100x with frames of 0.02 s (the 10 Hz
  // cap), then 1x again; a press every 37 frames.
  const int stretch = frames / 6;
  if (frame == stretch) host.setPaused(true);
  if (frame == 2 * stretch) {
    host.setPaused(false);
    host.setTimeAcceleration(10);
  }
  if (frame == 3 * stretch) {
    host.setTimeAcceleration(100);
    host.setFrameLength(0.02);
  }
  if (frame == 4 * stretch) {
    host.setTimeAcceleration(1);
    host.setFrameLength(0.1);
  }
  if (frame % 37 == 36) host.click(panel, 0);
}

}  // namespace

bool runOnTheClock(standin::HostLine line, int frames, ClockRunFigures* result, std::string* error) {
  testsupport::CallRecorder recorder;
  auto host = std::make_unique<standin::Host>(standin::HostSetup{line, nullptr, &recorder});
  testsupport::StandardScene scene;
  if (!testsupport::buildStandardScene(*host, scene, error)) return false;
  const int ticking = host->registerMode(
      "Ticking", 0x14, [](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new TickingDisplay(w, h, v); });
  // The mirror in the cockpit, its remote stepped on to the ticking mode.
  const int panel = host->openCockpitMfd(0, kMirrorSize, kMirrorSize);
  if (!host->selectMode(panel, scene.ownMode) || host->externDisplays().empty()) {
    if (error) *error = "the mode gave no mirror with a remote display";
    return false;
  }
  ExternMFD* remote = host->externDisplays().back();
  for (int step = 0; step < 20 && standin::externMode(remote) != ticking; ++step) {
    host->click(panel, testsupport::nextMode);
  }
  if (standin::externMode(remote) != ticking) {
    if (error) *error = "the mirror did not step its remote display on to the ticking mode";
    return false;
  }
  // The mirror's own timer three frames behind the remote's: SH- on the
  // first vessel steps nowhere and only repaints the mirror. Then commit.
  for (int frame = 0; frame < 3; ++frame) host->frame();
  host->click(panel, testsupport::prevVessel);
  host->frame();
  host->click(panel, testsupport::commit);

  const standin::PanelMfd& mirror = *host->panel(panel);
  const std::string name = host->nameOf(remote->GetVessel());
  const int remoteBefore = standin::externRedraws(remote);
  const int mirrorBefore = mirror.redraws;
  *result = ClockRunFigures{};
  result->line = standin::lineName(line);
  result->frames = frames;
  int behindSince = -1;  // the first frame of the mirror's current lag, -1 when it shows the remote's picture
  for (int frame = 0; frame < frames; ++frame) {
    pilotAt(*host, panel, frame, frames);
    host->frame();
    const auto expected = testsupport::expectedMirrorPicture(*standin::externSurface(remote), name.c_str());
    if (samePixels(*mirror.surface, *expected)) {
      behindSince = -1;
      continue;
    }
    if (behindSince < 0) behindSince = frame;
    ++result->framesBehind;
    result->mostFramesBehind = std::max(result->mostFramesBehind, frame - behindSince + 1);
  }
  result->remoteRedraws = standin::externRedraws(remote) - remoteBefore;
  result->mirrorRedraws = mirror.redraws - mirrorBefore;
  result->misuses = recorder.misuses;
  return true;
}

}  // namespace proxabench
