// The exported interface: what a module calls, with the host's behaviour
// behind it, and a count of every call the checks look at.
#include "orbiter_api.h"

#include "host.h"
#include "instrument.h"
#include "report.h"
#include "scenario.h"
#include "text.h"

// ---- MFD

MFD::MFD(DWORD w, DWORD h, VESSEL* v)
    : width(w), height(h), charWidth(0), charHeight(0), vessel(v), instrument(nullptr) {
  // The host is told of each display's birth so that the destructor can tell a known object from a
  // stray one.
  ++host.counters.mfdConstructed;
  host.bornMfd(this);
}

MFD::~MFD() {
  ++host.counters.mfdDestroyed;
  if (!host.diedMfd(this)) ++host.counters.mfdUnknownDestroyed;
}

bool MFD::HandleKeyPress(DWORD) { return false; }
bool MFD::ConsumeKeyImmediate(char*) { return false; }
bool MFD::HandleButton(int, int) { return false; }
char* MFD::LabelForButton(int) { return nullptr; }

int MFD::DescribeButtons(const MenuRow** menu) const {
  if (menu) *menu = nullptr;
  return 0;
}

void MFD::SaveState(ScnHandle) const {}
void MFD::LoadState(ScnHandle) {}
void MFD::StoreStatus() const { ++host.counters.storeStatusBase; }
void MFD::RecallStatus() { ++host.counters.recallStatusBase; }

// Both go through the host's instrument, which it writes only once the
// display is open; before, the real host would crash here.
void MFD::InvalidateDisplay() {
  if (!instrument) {
    ++host.counters.invalidateBeforeOpen;
    return;
  }
  ++instrument->displayInvalidations;
}

void MFD::InvalidateButtons() {
  if (!instrument) {
    ++host.counters.invalidateBeforeOpen;
    return;
  }
  ++instrument->buttonInvalidations;
}

// ---- ExternMFD

ExternMFD::ExternMFD(const MFDSPEC& spec)
    : hVessel(host.focus()),
      width(spec.area.right - spec.area.left),
      height(spec.area.bottom - spec.area.top),
      previousMode(0),
      leftButtons(spec.leftButtons),
      rightButtons(spec.rightButtons),
      buttonTop(spec.buttonTop),
      buttonSpacing(spec.buttonSpacing),
      pressedButton(-1),
      // A mode opened inside is given the display's address as its id.
      instrument(new Instrument(static_cast<UINT>(reinterpret_cast<UINT_PTR>(this)), width, height)) {
  ++host.counters.externConstructed;
  host.bornExtern(this);
}

ExternMFD::~ExternMFD() {
  ++host.counters.externDestroyed;
  if (!host.diedExtern(this)) ++host.counters.externUnknownDestroyed;
  delete instrument;
}

// The display is made again for the new vessel; when the host refuses its
// mode now, the old display stays and keeps drawing the old vessel.
void ExternMFD::SetVessel(ObjHandle vessel) {
  if (vessel == hVessel) return;
  // The handle changes even if no mode is reopened, so a display that is off will open for the new
  // vessel next time.
  hVessel = vessel;
  if (instrument->on() && !host.modeDisabled(instrument->mode())) instrument->open(instrument->mode(), hVessel);
}

// A latched button repeats as "still pressed" on every frame, whatever the
// mode; then the display redraws when due and says so, and says when the
// labels of its mode changed.
void ExternMFD::clbkUpdate() {
  if (pressedButton >= 0) {
    ++host.counters.latchRepeats;
    ProcessButton(pressedButton, 0x10);
  }
  if (instrument->update()) clbkRefreshDisplay(&instrument->surface());
  if (instrument->on() && instrument->labelsChanged()) {
    // The 2016 line keeps the id, the display's address, in a signed int
    // and tests only id < 12 before reading its table of cockpit MFDs.
    if (sizeof(void*) == 4 && static_cast<int>(Id()) < 0 && host.counters.negativeIdRepaints++ == 0) {
      report.fault(Line("the 2016 host reads outside its table of cockpit MFDs: a registered display's id ")
                       .hex(Id())
                       .text(" is negative as a signed int"));
    }
    clbkRefreshButtons();
  }
}

void ExternMFD::clbkRefreshDisplay(SurfHandle) {}
void ExternMFD::clbkRefreshButtons() {}
void ExternMFD::clbkFocusChanged(ObjHandle focus) { SetVessel(focus); }

UINT_PTR ExternMFD::Id() const { return reinterpret_cast<UINT_PTR>(this); }
ObjHandle ExternMFD::GetVessel() const { return hVessel; }

SurfHandle ExternMFD::GetDisplaySurface() const { return instrument->drawn() ? &instrument->surface() : nullptr; }

const char* ExternMFD::GetButtonLabel(int button) const { return instrument->label(button); }

// Only a release clears the latch: a change of mode or vessel leaves it.
// An event with both bits keeps the button held.
bool ExternMFD::ProcessButton(int button, int event) {
  // The latch follows the event alone, whether or not the mode makes use of the button.
  if (event & 0x01) {
    pressedButton = button;
  } else if (event & 0x04) {
    pressedButton = -1;
  }
  return instrument->button(button, event);
}

bool ExternMFD::SendKey(DWORD key) {
  // The generic type receives every key, 0x01 included, so the on/off switch below does not work
  // in it.
  if (instrument->mode() == kGenericMode) return instrument->key(key);
  // Toggles the display: the first press remembers the mode and closes it, the next reopens it for
  // whichever vessel is current by then. The key counts as consumed even when there is no earlier
  // mode to reopen.
  if (key == 0x01) {
    if (instrument->on()) {
      previousMode = instrument->mode();
      instrument->close();
    } else if (previousMode != 0) {
      instrument->open(previousMode, hVessel);
    }
    return true;
  }
  return instrument->key(key);
}

bool ExternMFD::SetMode(int mode) {
  if (mode == 0) {
    // Without the on() test, a second switch-off would overwrite the remembered mode with 0 and
    // SendKey could not bring it back.
    if (instrument->on()) previousMode = instrument->mode();
    instrument->close();
    return true;
  }
  // The generic type has no mode record to find, so it skips the lookup.
  if (mode != kGenericMode && !host.mode(mode)) return false;
  return instrument->open(mode, hVessel);
}

// ---- VESSEL

VESSEL::VESSEL(VesselRecord* r) : record(r) {}
char* VESSEL::GetName() const { return record->name; }

// ---- oapi::Module

namespace oapi {

// The fields belong to the ModuleIdentity base, so they are assigned in the body: a constructor's
// initialiser list cannot name a base's members.
Module::Module(HINSTANCE h) {
  version = 2;
  instance = h;
  ++host.counters.moduleConstructed;
}

Module::~Module() {
  host.called("the module object's destructor");
  ++host.counters.moduleDestroyed;
}

// The index in moduleBase is the function's place in the class's virtual order, with the
// destructor at 0. A count shows that the call reached this base body.
void Module::clbkSimulationStart(RenderMode) { ++host.counters.moduleBase[1]; }
void Module::clbkSimulationEnd() { ++host.counters.moduleBase[2]; }
void Module::clbkPreStep(double, double, double) { ++host.counters.moduleBase[3]; }
void Module::clbkPostStep(double, double, double) { ++host.counters.moduleBase[4]; }
void Module::clbkTimeJump(double, double, double) { ++host.counters.moduleBase[5]; }
void Module::clbkFocusChanged(ObjHandle, ObjHandle) { ++host.counters.moduleBase[6]; }
void Module::clbkTimeAccChanged(double, double) { ++host.counters.moduleBase[7]; }
void Module::clbkNewVessel(ObjHandle) { ++host.counters.moduleBase[8]; }
void Module::clbkDeleteVessel(ObjHandle) { ++host.counters.moduleBase[9]; }
void Module::clbkVesselJump(ObjHandle) { ++host.counters.moduleBase[10]; }
void Module::clbkPause(bool) { ++host.counters.moduleBase[11]; }

bool Module::clbkProcessMouse(UINT, DWORD, DWORD, DWORD) {
  ++host.counters.moduleBase[12];
  return false;
}

bool Module::clbkProcessKeyboardImmediate(char*, bool) {
  ++host.counters.moduleBase[13];
  return false;
}

bool Module::clbkProcessKeyboardBuffered(DWORD, char*, bool) {
  ++host.counters.moduleBase[14];
  return false;
}

}  // namespace oapi

// ---- free functions

namespace {

using DateFunction = const char* (*)();
using VersionFunction = int (*)();
using InitFunction = void (*)(HINSTANCE);

// GetProcAddress gives a generic function pointer; the step through void* allows the cast to any
// signature. The caller must name the export's true type, and a missing export stays null.
template <typename F>
F lookUp(HINSTANCE module, const char* name) {
  return reinterpret_cast<F>(reinterpret_cast<void*>(GetProcAddress(module, name)));
}

}  // namespace

// The module's entry routine calls this while the loader runs it: the host
// reads the module's date and version, logs them, and initialises it.
void InitLib(HINSTANCE module) {
  ++host.counters.initLibCalls;
  if (!host.loading) ++host.counters.initLibOutsideLoad;

  const DateFunction date = lookUp<DateFunction>(module, "ModuleDate");
  const VersionFunction version = lookUp<VersionFunction>(module, "GetModuleVersion");
  // The flags tell a missing export from one that returned null or 0.
  host.foundDate = date != nullptr;
  host.foundVersion = version != nullptr;
  host.moduleDate = date ? date() : nullptr;
  host.moduleVersion = version ? version() : 0;

  Line log("host: module built ");
  if (host.moduleDate)
    log.text(host.moduleDate).text(" (").number(Date2Int(const_cast<char*>(host.moduleDate))).text(")");
  print(log.text(", interface version ").number(host.moduleVersion));

  InitFunction init = lookUp<InitFunction>(module, "InitModule");
  // The second name is tried only when the first is absent, so a module exporting both is
  // initialised once.
  if (!init) init = lookUp<InitFunction>(module, "opcDLLInit");
  host.foundInit = init != nullptr;
  if (init) {
    // The flag is up only during this call; registrations made at other times are counted as
    // outside initialisation.
    host.inInitModule = true;
    init(module);
    host.inInitModule = false;
  }
}

// Turns a date laid out like the compiler's __DATE__ into a number of the form yymmdd. "Mar  5"
// with a year ending in 16 gives 16 * 10000 + 3 * 100 + 5 = 160305; the space before a one-digit
// day counts as zero.
int Date2Int(char* date) {
  static const char months[] = "JanFebMarAprMayJunJulAugSepOctNovDec";
  // Index 10 is the last one read, so anything under 11 characters gives 0, as does an unknown
  // month.
  if (!date || text::length(date) < 11) return 0;
  int month = 0;
  for (int m = 0; m < 12; ++m) {
    if (date[0] == months[3 * m] && date[1] == months[3 * m + 1] && date[2] == months[3 * m + 2]) month = m + 1;
  }
  const int day = (date[4] == ' ' ? 0 : date[4] - '0') * 10 + (date[5] - '0');
  const int year = (date[9] - '0') * 10 + (date[10] - '0');
  return month == 0 ? 0 : year * 10000 + month * 100 + day;
}

void oapiRegisterModule(oapi::Module* module) {
  ++host.counters.registerModuleCalls;
  if (!host.inInitModule) ++host.counters.registerModuleOutsideInit;
  host.moduleObject = module;
}

int oapiRegisterMFDMode(MFDMODESPECEX& spec) {
  ++host.counters.registerModeCalls;
  if (!host.inInitModule) ++host.counters.registerModeOutsideInit;
  const int id = host.registerMode(spec);
  // Only modes registered during initialisation are kept here, and the last of them wins; later
  // registrations leave it alone.
  if (host.inInitModule) host.moduleMode = host.mode(id);
  return id;
}

bool oapiUnregisterMFDMode(int mode) {
  host.called("oapiUnregisterMFDMode");
  ++host.counters.unregisterModeCalls;
  if (!host.unloading) ++host.counters.unregisterModeOutsideUnload;
  return host.unregisterMode(mode);
}

void oapiRegisterExternMFD(ExternMFD* display, const MFDSPEC& spec) {
  host.registeredSpec = spec;
  host.lastRegistered = display;
  // The display is on the host's list before its first mode opens. The result of SetMode is not
  // looked at, so a display whose mode fails to open stays registered.
  host.addExtern(display);
  display->SetMode(1);
}

bool oapiUnregisterExternMFD(ExternMFD* display) {
  host.called("oapiUnregisterExternMFD");
  if (!host.removeExtern(display)) {
    ++host.counters.unregisterMisses;
    return false;
  }
  ++host.counters.unregisterHits;
  delete display;
  return true;
}

DWORD oapiGetVesselCount() { return static_cast<DWORD>(host.vesselCount()); }
ObjHandle oapiGetVesselByIndex(int index) { return host.vesselByIndex(index); }
VESSEL* oapiGetVesselInterface(ObjHandle object) {
  if (!object) {
    ++host.counters.nullInterface;
    host.crashed(Line("oapiGetVesselInterface(null)"));
  }
  return host.vesselInterface(object);
}
ObjHandle oapiGetObjectByName(char* name) { return host.objectByName(name); }

// The 2016 host takes a null surface for the 3-D view and gives its DC,
// which oapiReleaseDC(null, dc) never gives back.
HDC oapiGetDC(SurfHandle surface) {
  if (!surface) {
    // The fault is reported for the first such call only; later ones are just counted. They stay
    // out of dcOutstanding because a release with a null surface returns early.
    if (host.counters.dcForNull++ == 0) {
      report.fault(Line("oapiGetDC(null): the 2016 host gives the 3-D view's DC, and it is never given back"));
    }
    return host.viewDC();
  }
  ++host.counters.dcTaken;
  ++host.counters.dcOutstanding;
  return static_cast<Surface*>(surface)->dc();
}

void oapiReleaseDC(SurfHandle surface, HDC dc) {
  if (!surface || !dc) return;
  // A release with the wrong DC still lowers the outstanding count; the mismatch has a counter of
  // its own.
  if (static_cast<Surface*>(surface)->dc() != dc) ++host.counters.dcWrongRelease;
  --host.counters.dcOutstanding;
}

void oapiWriteLine(ScnHandle scenario, char* line) {
  // The handle is untyped, so the kind is tested before the downcast: a reader's handle passed
  // here is counted as misuse and nothing is written.
  auto* file = static_cast<ScenarioFile*>(scenario);
  if (!file || file->kind != ScenarioKind::Writer) {
    ++host.counters.scenarioMisuse;
    return;
  }
  static_cast<ScenarioWriter*>(file)->add(line);
}

bool oapiReadScenario_nextline(ScnHandle scenario, char*& line) {
  auto* file = static_cast<ScenarioFile*>(scenario);
  // A wrong handle looks like the end of the scenario to the caller, and its line pointer is left
  // unchanged.
  if (!file || file->kind != ScenarioKind::Reader) {
    ++host.counters.scenarioMisuse;
    return false;
  }
  return static_cast<ScenarioReader*>(file)->next(line);
}
