// The mirror on MFD 0 of the focus vessel (Aurora), as a pilot in the
// cockpit has it, for the tests of what the cockpit does around it.
#pragma once

#include "tests/module_fixture.h"

namespace proxatest {

class CockpitTest : public ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    panel = openMirror(0);
  }

  MFD* mirror() { return host->panel(panel)->display; }

  // A new mirror is browsing from the start: the first vessel, mode 1, and
  // the old remote display gone.
  void expectStartedOver() {
    ASSERT_NE(mirror(), nullptr);
    EXPECT_EQ(host->label(panel, testsupport::commit), testsupport::browsingButtons[testsupport::commit].label)
        << "browsing again";
    EXPECT_EQ(remote()->GetVessel(), host->vesselByIndex(0));
    EXPECT_EQ(standin::externMode(remote()), 1);
    EXPECT_EQ(host->externDisplays().size(), 1u) << "the old remote display was withdrawn";
  }

  int panel = 0;
};

}  // namespace proxatest
