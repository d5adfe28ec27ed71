// The base of every test that makes a host: a referee hears each misuse by a
// module in any host made during the test, up to that host's last moment,
// and the test fails naming them. A fixture that keeps a host destroys it in
// its TearDown before this one's runs.
#pragma once

#include <gtest/gtest.h>

#include "testsupport/referee.h"

namespace proxatest {

class RefereedTest : public ::testing::Test {
 protected:
  void TearDown() override { expectNoMisuse(); }

  // Fails on what the hosts have recorded so far, which is then forgotten.
  void expectNoMisuse() {
    EXPECT_TRUE(referee.misuses().empty()) << "misuses of the host:\n" << referee.describe();
    referee.take();
  }

  testsupport::Referee referee;
};

}  // namespace proxatest
