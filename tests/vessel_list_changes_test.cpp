// The mirror remembers where its target stood in the host's vessel list and
// steps from there: when vessels come and go under it, on either line of the
// host, the next SH+ or SH- still goes to the target's neighbour as the
// list stands now.
#include <memory>
#include <string>
#include <vector>

#include "standin/host.h"
#include "tests/module_fixture.h"

namespace proxatest {
namespace {

using standin::HostLine;
using testsupport::nextVessel;
using testsupport::prevVessel;

struct ListChangeCase {
  const char* name;
  HostLine line;
  int stepsToTarget;                 // SH+ presses from the first vessel
  std::vector<std::string> changes;  // in order: "-Name" deletes the vessel, "+Name" adds one
  const char* list;                  // the host's list afterwards
  const char* aimedAfterChanges;     // the remote display's vessel then
  int press;
  const char* aimedAfterPress;
  int secondPress;
  const char* aimedAfterSecond;
};

void PrintTo(const ListChangeCase& c, std::ostream* os) { *os << c.name; }

class ListChangeTest : public RefereedTest, public ::testing::WithParamInterface<ListChangeCase> {
 protected:
  void TearDown() override {
    host.reset();
    RefereedTest::TearDown();
  }

  // Aurora, the focus, to Eridanus, and the mirror in Aurora's cockpit,
  // which no case deletes.
  void make(HostLine line) {
    host = std::make_unique<standin::Host>(standin::HostSetup{line, standin::misuseSinkForNewHosts(), nullptr});
    for (const char* name : {"Aurora", "Borealis", "Cygnus", "Dorado", "Eridanus"}) host->addVessel(name);
    std::string error;
    int ownMode = 0;
    ASSERT_TRUE(testsupport::loadOwnModule(*host, &ownMode, &error)) << error;
    panel = host->openPanel(host->objectByName("Aurora"), 256, 256);
    ASSERT_TRUE(host->selectMode(panel, ownMode));
  }

  std::string aimed() const {
    const auto displays = host->externDisplaysOf(panel);
    return displays.empty() ? "(no remote)" : host->nameOf(displays.front()->GetVessel());
  }

  std::string vesselList() const {
    std::string list;
    for (ObjectHandle vessel : host->vessels()) list += (list.empty() ? "" : ",") + host->nameOf(vessel);
    return list;
  }

  std::unique_ptr<standin::Host> host;
  int panel = 0;
};

TEST_P(ListChangeTest, TheNextStepGoesFromWhereTheTargetStandsNow) {
  const ListChangeCase& c = GetParam();
  make(c.line);
  for (int i = 0; i < c.stepsToTarget; ++i) ASSERT_TRUE(host->click(panel, nextVessel));
  for (const std::string& change : c.changes) {
    const std::string name = change.substr(1);
    if (change[0] == '+') host->addVessel(name);
    else ASSERT_TRUE(host->removeVessel(host->objectByName(name))) << name;
  }
  ASSERT_EQ(vesselList(), c.list);
  EXPECT_EQ(aimed(), c.aimedAfterChanges);
  ASSERT_TRUE(host->click(panel, c.press));
  EXPECT_EQ(aimed(), c.aimedAfterPress);
  ASSERT_TRUE(host->click(panel, c.secondPress));
  EXPECT_EQ(aimed(), c.aimedAfterSecond);
}

constexpr int next = nextVessel;
constexpr int prev = prevVessel;
constexpr HostLine y2016 = HostLine::Line2016;
constexpr HostLine today = HostLine::Today;

// clang-format off
const ListChangeCase listChangeCases[] = {
    // name, line, SH+ to the target, changes, list afterwards, aimed then, press, aimed, press, aimed
    {"NothingChanged",                     y2016, 2, {},                              "Aurora,Borealis,Cygnus,Dorado,Eridanus",         "Cygnus",   next, "Dorado",   prev, "Cygnus"},
    {"Line2016AVesselAfterTheTargetGoes",  y2016, 2, {"-Dorado"},                     "Aurora,Borealis,Cygnus,Eridanus",                "Cygnus",   next, "Eridanus", next, "Eridanus"},
    {"Line2016AVesselBeforeTheTargetGoes", y2016, 2, {"-Borealis"},                   "Aurora,Cygnus,Dorado,Eridanus",                  "Cygnus",   next, "Dorado",   prev, "Cygnus"},
    {"TodayAVesselBeforeTheTargetGoes",    today, 2, {"-Borealis"},                   "Aurora,Eridanus,Cygnus,Dorado",                  "Cygnus",   next, "Dorado",   prev, "Cygnus"},
    // Today's line moves the last vessel, the target, into the gap.
    {"TodayTheLastVesselFillsTheGap",      today, 4, {"-Borealis"},                   "Aurora,Eridanus,Cygnus,Dorado",                  "Eridanus", next, "Cygnus",   prev, "Eridanus"},
    {"TodayTheTargetStepsIntoTheGap",      today, 4, {"-Dorado"},                     "Aurora,Borealis,Cygnus,Eridanus",                "Eridanus", prev, "Cygnus",   next, "Eridanus"},
    // The host re-aims the remote display at the focus, the first vessel.
    {"Line2016TheTargetGoes",              y2016, 2, {"-Cygnus"},                     "Aurora,Borealis,Dorado,Eridanus",                "Aurora",   next, "Borealis", next, "Dorado"},
    {"TodayTheTargetGoes",                 today, 2, {"-Cygnus"},                     "Aurora,Borealis,Eridanus,Dorado",                "Aurora",   next, "Borealis", next, "Eridanus"},
    {"AVesselIsAddedAfterTheLast",         y2016, 4, {"+Fornax"},                     "Aurora,Borealis,Cygnus,Dorado,Eridanus,Fornax",  "Eridanus", next, "Fornax",   prev, "Eridanus"},
    // Another vessel now stands where the target stood.
    {"Line2016OneGoesAndOneIsAdded",       y2016, 3, {"-Borealis", "+Fornax"},        "Aurora,Cygnus,Dorado,Eridanus,Fornax",           "Dorado",   next, "Eridanus", next, "Fornax"},
    {"TodayOneGoesAndOneIsAdded",          today, 3, {"-Borealis", "+Fornax"},        "Aurora,Eridanus,Cygnus,Dorado,Fornax",           "Dorado",   next, "Fornax",   prev, "Dorado"},
    // Where the target stood now lies beyond the end of the list.
    {"Line2016TheTargetsPlaceIsPastTheEnd", y2016, 4, {"-Borealis", "-Cygnus"},       "Aurora,Dorado,Eridanus",                         "Eridanus", prev, "Dorado",   next, "Eridanus"},
    {"TodayTheTargetsPlaceIsPastTheEnd",   today, 4, {"-Dorado", "-Cygnus"},          "Aurora,Borealis,Eridanus",                       "Eridanus", prev, "Borealis", next, "Eridanus"},
    // The target goes and comes back under its name: a new vessel, which the
    // remote display is not aimed at.
    {"TheTargetGoesAndOneOfItsNameComes",  y2016, 2, {"-Cygnus", "+Cygnus"},          "Aurora,Borealis,Dorado,Eridanus,Cygnus",         "Aurora",   next, "Borealis", next, "Dorado"},
};
// clang-format on

INSTANTIATE_TEST_SUITE_P(ListChanges, ListChangeTest, ::testing::ValuesIn(listChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace proxatest
