// Objects found by name as a module's oapiGetObjectByName finds them:
// ignoring case, the first added of a name, none once deleted, and the same
// among many thousands of names, some deleted, as a scenario brings.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "standin/host.h"

namespace proxatest {
namespace {

std::string numbered(int n) { return "Ship" + std::to_string(n); }

TEST(SceneNames, TheFirstAddedOfANameIsFoundIgnoringCaseAndNoneOnceDeleted) {
  standin::Host host;
  const ObjectHandle aurora = host.addVessel("Aurora");
  const ObjectHandle second = host.addVessel("AURORA");
  const ObjectHandle earth = host.addPlanet("Earth");
  EXPECT_EQ(host.objectByName("aurora"), aurora);
  EXPECT_EQ(host.objectByName("EARTH"), earth);
  EXPECT_EQ(host.objectByName("Auror"), nullptr);
  ASSERT_TRUE(host.removeVessel(aurora));
  EXPECT_EQ(host.objectByName("Aurora"), second);
  ASSERT_TRUE(host.removeVessel(second));
  EXPECT_EQ(host.objectByName("Aurora"), nullptr);
  EXPECT_EQ(host.objectByName("Earth"), earth);
}

TEST(SceneNames, ManyNamesWithDeletionsBetweenAreEachFound) {
  standin::Host host;
  constexpr int count = 20000;
  std::vector<ObjectHandle> vessels;
  for (int n = 0; n < count; ++n) vessels.push_back(host.addVessel(numbered(n)));
  // Every third goes, then half as many come back under the same names.
  for (int n = 0; n < count; n += 3) ASSERT_TRUE(host.removeVessel(vessels[n]));
  for (int n = 0; n < count; n += 6) vessels[n] = host.addVessel(numbered(n));
  for (int n = 0; n < count; ++n) {
    const bool gone = n % 3 == 0 && n % 6 != 0;
    ASSERT_EQ(host.objectByName(numbered(n)), gone ? nullptr : vessels[n]) << numbered(n);
  }
  host.clearScene();
  EXPECT_EQ(host.objectByName(numbered(1)), nullptr);
  const ObjectHandle again = host.addVessel(numbered(1));
  EXPECT_EQ(host.objectByName(numbered(1)), again);
}

}  // namespace
}  // namespace proxatest
