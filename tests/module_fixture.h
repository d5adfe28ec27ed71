// A stand-in host with the standard scene and the module loaded, as most
// tests need it: three vessels and a planet, refereed.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/loader.h"
#include "standin/host.h"
#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"
#include "testsupport/pilot_view.h"
#include "testsupport/standard_scene.h"

namespace proxatest {

using testsupport::standardVessels;

// A mode of the host's that draws nothing, to fill its list of modes.
class BlankDisplay : public MFD {
 public:
  using MFD::MFD;
  void DrawDisplay(HDC) override {}
};

class ModuleTest : public RefereedTest {
 protected:
  void SetUp() override {
    host = std::make_unique<standin::Host>(&recorder);
    testsupport::StandardScene scene;
    std::string error;
    ASSERT_TRUE(testsupport::buildStandardScene(*host, scene, &error)) << error;
    vessels = scene.vessels;
    planet = scene.planet;
    ownMode = scene.ownMode;
  }

  void TearDown() override {
    host.reset();
    RefereedTest::TearDown();
  }

  // Opens the mode on a new MFD of the given vessel; returns the panel.
  int openMirror(int vessel = 1, int width = 256, int height = 256) {
    const int panel = host->openPanel(vessels.at(static_cast<std::size_t>(vessel)), width, height);
    EXPECT_TRUE(host->selectMode(panel, ownMode));
    return panel;
  }

  // The position of a vessel in the host's list, -1 when it is none of them.
  int vesselIndexOf(ObjectHandle vessel) const {
    const auto list = host->vessels();
    for (std::size_t i = 0; i < list.size(); ++i) {
      if (list[i] == vessel) return static_cast<int>(i);
    }
    return -1;
  }

  // What the modules asked of the host, from its start to its end.
  testsupport::CallRecorder& calls() { return recorder; }
  const testsupport::CallRecorder& calls() const { return recorder; }

  // The external display most recently registered, the mirror's remote one.
  ExternMFD* remote() const {
    auto displays = host->externDisplays();
    return displays.empty() ? nullptr : displays.back();
  }

  testsupport::CallRecorder recorder;  // outlives the host
  std::unique_ptr<standin::Host> host;
  std::vector<ObjectHandle> vessels;
  ObjectHandle planet = nullptr;
  int ownMode = 0;
};

// The picture a user should see on a mirror: the remote picture with the
// name (none: no name) written over it the way the host's context writes text.
inline std::unique_ptr<platform::Surface> expectedPicture(const platform::Surface& remotePicture, const char* name) {
  return testsupport::expectedMirrorPicture(remotePicture, name);
}

// True when both surfaces hold the same pixels; names the first difference.
::testing::AssertionResult samePixels(const platform::Surface& actual, const platform::Surface& expected);

}  // namespace proxatest
