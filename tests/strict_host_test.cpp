// The host as a strict referee: each misuse a module can commit, committed
// on purpose by a small display written here, is recorded and reported to
// the referee, the last ones even while the host is being destroyed.
#include <algorithm>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest-spi.h>

#include "standin/host.h"
#include "tests/refereed_test.h"
#include "testsupport/call_recorder.h"

namespace proxatest {
namespace {

class FakeDisplay;

// What the fake does beyond the well-behaved minimum.
struct Behaviour {
  std::function<void(FakeDisplay&)> open = {};       // at the end of its constructor
  std::function<void(FakeDisplay&, HDC)> draw = {};  // its DrawDisplay
  std::function<void(FakeDisplay&)> close = {};      // its destructor, instead of the withdrawal
  bool passesRemoteLabels = false;                   // labels of its remote display, as a mirror's are
};

// A module's display: it makes and registers an external display of its own
// and withdraws it when it goes, as the mirror does.
class FakeDisplay : public MFD {
 public:
  FakeDisplay(DWORD width, DWORD height, VESSEL* vessel, const Behaviour& behaviour)
      : MFD(width, height, vessel), remote(new ExternMFD(spec())), behaviour_(behaviour) {
    oapiRegisterExternMFD(remote, spec());
    if (behaviour_.open) behaviour_.open(*this);
  }
  ~FakeDisplay() override {
    if (behaviour_.close) behaviour_.close(*this);
    else if (!withdrawn) withdraw();
  }

  void DrawDisplay(HDC dc) override {
    if (behaviour_.draw) behaviour_.draw(*this, dc);
  }
  char* LabelForButton(int button) override {
    if (behaviour_.passesRemoteLabels) return const_cast<char*>(remote->GetButtonLabel(button));
    return button == 0 ? label : nullptr;
  }

  static MFDSPEC spec() { return {{0, 0, 32, 32}, 6, 6, 2, 5}; }
  bool withdraw() {
    withdrawn = true;
    return oapiUnregisterExternMFD(remote);
  }

  char label[8] = "LBL";
  ExternMFD* remote;  // deleted by the host once withdrawn
  bool withdrawn = false;

 private:
  const Behaviour& behaviour_;
};

// A call on a pointer the module should have dropped. The sanitizer builds
// check the object's type at every member call, which would stop the test
// before the host saw the call: not here.
#if defined(__GNUC__)
__attribute__((no_sanitize("vptr")))
#endif
bool setModeThroughStalePointer(ExternMFD* display, int mode) {
  return display->SetMode(mode);
}

struct MisuseCase {
  const char* name = nullptr;
  Behaviour behaviour = {};
  // After the fake is open on a panel and a frame has been drawn.
  std::function<void(standin::Host&, int panel, FakeDisplay&)> then = {};
  const char* caught = nullptr;  // part of the one misuse recorded; null: none
};

void PrintTo(const MisuseCase& c, std::ostream* os) { *os << c.name; }

using Then = std::function<void(standin::Host&, int panel, FakeDisplay&)>;

// What the fake does in its own calls.
void keepTheDc(FakeDisplay& fake, HDC) { oapiGetDC(fake.remote->GetDisplaySurface()); }

void releaseTheDcTwice(FakeDisplay& fake, HDC) {
  SurfaceHandle surface = fake.remote->GetDisplaySurface();
  HDC dc = oapiGetDC(surface);
  oapiReleaseDC(surface, dc);
  oapiReleaseDC(surface, dc);
}

void releaseTheDcOfAnotherSurface(FakeDisplay& fake, HDC own) {
  SurfaceHandle surface = fake.remote->GetDisplaySurface();
  HDC dc = oapiGetDC(surface);
  oapiReleaseDC(surface, own);
  oapiReleaseDC(surface, dc);
}

void askTheDcOfNoSurface(FakeDisplay&, HDC) { EXPECT_EQ(oapiGetDC(nullptr), nullptr); }
void invalidateTheDisplay(FakeDisplay& fake) { fake.InvalidateDisplay(); }
void invalidateTheButtons(FakeDisplay& fake) { fake.InvalidateButtons(); }
void registerAgain(FakeDisplay& fake) { oapiRegisterExternMFD(fake.remote, FakeDisplay::spec()); }

void withdrawTwiceAtTheEnd(FakeDisplay& fake) {
  fake.withdraw();
  fake.withdraw();
}

// What is done once the fake is open and has drawn a frame.
void askTheDcOfAWithdrawnSurface(standin::Host&, int, FakeDisplay& fake) {
  SurfaceHandle surface = fake.remote->GetDisplaySurface();
  fake.withdraw();
  oapiGetDC(surface);
}

void setTheModeOfAWithdrawnDisplay(standin::Host&, int, FakeDisplay& fake) {
  ASSERT_TRUE(fake.withdraw());
  EXPECT_FALSE(setModeThroughStalePointer(fake.remote, 2));
}

void withdrawTwice(standin::Host&, int, FakeDisplay& fake) {
  ASSERT_TRUE(fake.withdraw());
  EXPECT_FALSE(fake.withdraw());
}

void deleteWhileRegistered(standin::Host&, int, FakeDisplay& fake) {
  delete fake.remote;
  fake.withdrawn = true;
}

void withdrawAnUnknownDisplay(standin::Host&, int, FakeDisplay&) {
  ExternMFD never(FakeDisplay::spec());
  EXPECT_FALSE(oapiUnregisterExternMFD(&never));
}

void changeTheLabelSilently(standin::Host& host, int panel, FakeDisplay& fake) {
  EXPECT_EQ(host.label(panel, 0), "LBL");
  std::strcpy(fake.label, "NEW");
  host.frame();
}

void switchTheRemoteDisplayOff(standin::Host& host, int panel, FakeDisplay& fake) {
  EXPECT_EQ(host.label(panel, 0), "P0+");
  // Switched off, the remote display's own display object goes, and the
  // label with it.
  fake.remote->SetMode(0);
  host.frame();
}

void changeTheLabelAndSaySo(standin::Host& host, int panel, FakeDisplay& fake) {
  EXPECT_EQ(host.label(panel, 0), "LBL");
  std::strcpy(fake.label, "NEW");
  fake.InvalidateButtons();
  host.frame();
  EXPECT_EQ(host.label(panel, 0), "NEW");
  host.frame();
}

void askTheVesselOfNoHandle(standin::Host&, int, FakeDisplay&) { oapiGetVesselInterface(nullptr); }

void askALabelInTheGenericMode(standin::Host&, int, FakeDisplay& fake) {
  ASSERT_TRUE(fake.remote->SetMode(mfd_mode::GenericUser));
  EXPECT_EQ(fake.remote->GetDisplaySurface(), nullptr);
  fake.remote->GetButtonLabel(0);
}

void pressAButtonInTheGenericMode(standin::Host&, int, FakeDisplay& fake) {
  ASSERT_TRUE(fake.remote->SetMode(mfd_mode::GenericUser));
  fake.remote->ProcessButton(0, button_event::LeftDown | button_event::LeftUp);
}

void sendAKeyInTheGenericMode(standin::Host&, int, FakeDisplay& fake) {
  ASSERT_TRUE(fake.remote->SetMode(mfd_mode::GenericUser));
  fake.remote->SendKey(keycode::Escape);
}

MisuseCase fine(const char* name, Then then) { return {name, {}, std::move(then), nullptr}; }
MisuseCase inItsOwnCalls(const char* name, Behaviour behaviour, const char* caught) {
  return {name, std::move(behaviour), {}, caught};
}
MisuseCase afterwards(const char* name, Then then, const char* caught, Behaviour behaviour = {}) {
  return {name, std::move(behaviour), std::move(then), caught};
}

// clang-format off
const MisuseCase fineCases[] = {
    // name, then
    fine("WellBehaved",                                nullptr),
    fine("LabelRefetchedAfterInvalidateButtonsIsFine", changeTheLabelAndSaySo),
};

// Misuses in the display's constructor, DrawDisplay and destructor.
const MisuseCase misusesInItsOwnCalls[] = {
    // name, behaviour, caught (in the one misuse recorded)
    inItsOwnCalls("DcNotReleased",                     {.draw = keepTheDc},                    "not released at the end of a panel MFD's DrawDisplay"),
    inItsOwnCalls("DcReleasedTwice",                   {.draw = releaseTheDcTwice},            "released twice"),
    inItsOwnCalls("DcOfAnotherSurfaceReleased",        {.draw = releaseTheDcOfAnotherSurface}, "the DC of another surface"),
    inItsOwnCalls("InvalidateDisplayInTheConstructor", {.open = invalidateTheDisplay},         "InvalidateDisplay before the host finished opening the display"),
    inItsOwnCalls("InvalidateButtonsInTheConstructor", {.open = invalidateTheButtons},         "InvalidateButtons before the host finished opening the display"),
    inItsOwnCalls("RegisteredTwice",                   {.open = registerAgain},                "registered twice"),
    inItsOwnCalls("DcOfANullSurface",                  {.draw = askTheDcOfNoSurface},          "oapiGetDC of a null surface"),
    inItsOwnCalls("MisuseWhileTheHostEnds",            {.close = withdrawTwiceAtTheEnd},       "oapiUnregisterExternMFD of an external display that the host has deleted"),
};

// Misuses once the display is open and has drawn a frame.
const MisuseCase misusesAfterwards[] = {
    // name, then, caught (in the one misuse recorded)[, behaviour]
    afterwards("DcOfADeletedDisplaysSurface",          askTheDcOfAWithdrawnSurface,   "oapiGetDC of a surface the host does not have"),
    afterwards("CallOnADeletedDisplay",                setTheModeOfAWithdrawnDisplay, "SetMode on an external display that the host has deleted"),
    afterwards("DeletedDisplayWithdrawnAgain",         withdrawTwice,                 "oapiUnregisterExternMFD of an external display that the host has deleted"),
    afterwards("DeletedWhileRegistered",               deleteWhileRegistered,         "deleted while still registered"),
    afterwards("UnknownDisplayWithdrawn",              withdrawAnUnknownDisplay,      "not registered was withdrawn"),
    afterwards("LabelChangedWithoutInvalidateButtons", changeTheLabelSilently,        "the label of button 0 of MFD 1 changed"),
    afterwards("LabelOfADisplayThatWent",              switchTheRemoteDisplayOff,     "the label of button 0 of MFD 1 ", {.passesRemoteLabels = true}),
    afterwards("VesselInterfaceOfANullHandle",         askTheVesselOfNoHandle,        "oapiGetVesselInterface of a null handle"),
    afterwards("LabelOfTheGenericMode",                askALabelInTheGenericMode,     "a label of an external display in mode 64"),
    afterwards("ButtonOfTheGenericMode",               pressAButtonInTheGenericMode,  "a button of an external display in mode 64"),
    afterwards("KeyOfTheGenericMode",                  sendAKeyInTheGenericMode,      "a key of an external display in mode 64"),
};
// clang-format on

// One instantiation over the three tables, so each case keeps its name.
std::vector<MisuseCase> allMisuseCases() {
  std::vector<MisuseCase> all(std::begin(fineCases), std::end(fineCases));
  all.insert(all.end(), std::begin(misusesInItsOwnCalls), std::end(misusesInItsOwnCalls));
  all.insert(all.end(), std::begin(misusesAfterwards), std::end(misusesAfterwards));
  return all;
}

const std::vector<MisuseCase> cases = allMisuseCases();

class MisuseTest : public RefereedTest, public ::testing::WithParamInterface<MisuseCase> {};

TEST_P(MisuseTest, IsRecordedAndReportedToTheReferee) {
  const MisuseCase& c = GetParam();
  std::vector<std::string> caught;
  {
    // This referee, inside the test's own, hears the host made below.
    testsupport::Referee inner;
    testsupport::CallRecorder calls;
    auto host = std::make_unique<standin::Host>(&calls);
    const ObjectHandle vessel = host->addVessel("Aurora");
    const int mode = host->registerMode(
        "Fake", 0x21, [&c](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new FakeDisplay(w, h, v, c.behaviour); });
    const int panel = host->openPanel(vessel, 64, 64);
    ASSERT_TRUE(host->selectMode(panel, mode));
    host->frame();
    if (c.then) c.then(*host, panel, *static_cast<FakeDisplay*>(host->panel(panel)->display));
    const std::vector<std::string> recorded = calls.misuses;
    host.reset();
    caught = inner.take();
    // What the record held before the end, the referee heard too.
    ASSERT_GE(caught.size(), recorded.size());
    EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), caught.begin()));
  }
  if (!c.caught) {
    EXPECT_TRUE(caught.empty()) << caught.front();
    return;
  }
  ASSERT_EQ(caught.size(), 1u) << testing::PrintToString(caught);
  EXPECT_NE(caught[0].find(c.caught), std::string::npos) << caught[0];
}

INSTANTIATE_TEST_SUITE_P(Misuses, MisuseTest, ::testing::ValuesIn(cases),
                         [](const auto& info) { return std::string(info.param.name); });

using DcBookkeepingTest = RefereedTest;

// The host keeps a note of each surface with DCs out, to report any left
// out; a DC taken and given back every frame must leave no note behind, or
// the notes grow with every frame of a long run.
TEST_F(DcBookkeepingTest, DcsGivenBackEveryFrameLeaveNoNotes) {
  const Behaviour copies{.draw = [](FakeDisplay& fake, HDC) {
    const SurfaceHandle surface = fake.remote->GetDisplaySurface();
    oapiReleaseDC(surface, oapiGetDC(surface));
  }};
  standin::Host host;
  const int mode = host.registerMode(
      "Fake", 0x21, [&copies](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new FakeDisplay(w, h, v, copies); });
  ASSERT_TRUE(host.selectMode(host.openPanel(host.addVessel("Aurora"), 64, 64), mode));
  for (int i = 0; i < 1000; ++i) host.frame();
  EXPECT_EQ(host.surfacesWithDcsOut(), 0u);
}

using RefereeTest = RefereedTest;

TEST_F(RefereeTest, ATestFailsNamingTheMisusesOfItsHosts) {
  const Behaviour twice{.open = [](FakeDisplay& fake) { oapiRegisterExternMFD(fake.remote, FakeDisplay::spec()); }};
  {
    standin::Host host;
    const int mode = host.registerMode(
        "Fake", 0x21, [&twice](DWORD w, DWORD h, VESSEL* v) -> MFD* { return new FakeDisplay(w, h, v, twice); });
    ASSERT_TRUE(host.selectMode(host.openPanel(host.addVessel("Aurora"), 64, 64), mode));
  }
  EXPECT_NONFATAL_FAILURE(expectNoMisuse(), "an external display was registered twice");
}

}  // namespace
}  // namespace proxatest
