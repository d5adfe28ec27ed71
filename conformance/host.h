// The simulation inside the conformance host: its objects and vessels, its
// MFD modes, the module it loaded and the external displays registered with
// it, and a record of what modules asked of it.
#pragma once

#include "module_image.h"
#include "orbiter_api.h"

class Line;
class Surface;

// One object of the simulation; vessels have an interface, planets none.
struct VesselRecord {
  char name[64];
  VESSEL* vessel;  // null: no vessel
};

struct ModeRecord {
  int id;
  char name[32];
  DWORD key;       // the key the host gave it
  DWORD askedKey;  // the key its module asked for
  void* context;
  ModeMessageProc messageProc;  // null for the host's built-in modes
  bool withdrawn;               // by its module: gone from the list, its number not given again
};

// The host's clock: simulation time, which time acceleration speeds up and a
// pause stops, and real time, which frames advance. Each MFD redraws on its
// own timer, once per refresh interval of simulation time at most, and no
// more than 10 times a second of real time.
struct HostClock {
  static constexpr double kMinRedrawGap = 0.1;  // real seconds: the 10 Hz cap
  // The default interval of the line this host stands for: the 2016 line
  // (1 s) for the 32-bit build, today's (0.5 s) for the 64-bit one.
  static constexpr double kLineInterval = sizeof(void*) == 4 ? 1.0 : 0.5;
  double simTime = 0;
  double realTime = 0;
  double frameSeconds = 0.02;  // real time of a frame: 50 frames a second
  double warp = 1;
  bool paused = false;
  double redrawInterval = kLineInterval;
  long redrawsInAll = 0;  // of every display, to tell their order

  void advance() {
    realTime += frameSeconds;
    if (!paused) simTime += frameSeconds * warp;
  }
};

// What the host counted of the calls it received.
struct HostCounters {
  int initLibCalls;
  int initLibOutsideLoad;
  int registerModuleCalls;
  int registerModuleOutsideInit;
  int registerModeCalls;
  int registerModeOutsideInit;

  int moduleConstructed;
  int moduleDestroyed;
  int moduleBase[15];  // base implementations reached, by slot

  int mfdConstructed;
  int mfdDestroyed;
  int mfdUnknownDestroyed;  // not alive when destroyed
  int storeStatusBase;
  int recallStatusBase;
  int invalidateBeforeOpen;

  int externConstructed;
  int externDestroyed;
  int externUnknownDestroyed;
  int unregisterHits;
  int unregisterMisses;

  int dcTaken;
  int dcOutstanding;
  int dcWrongRelease;
  int dcForNull;       // oapiGetDC(null): the 3-D view's DC, never given back
  int scenarioMisuse;  // a line written to a reader, or read from a writer

  int latchRepeats;   // "still pressed" events an external display's latch sent
  int genericAsked;   // asks the real host crashes on: a type-64 display's label, button or key
  int nullInterface;  // oapiGetVesselInterface(null), on which the real host crashes

  int unregisterModeCalls;
  int unregisterModeOutsideUnload;  // withdrawals while no library was being freed

  int negativeIdRepaints;  // button repaints of a display whose 2016 id is negative
};

class Host {
 public:
  static constexpr int kBuiltinModes = 10;
  static constexpr int kMaxObjects = 16;
  static constexpr int kMaxModes = 80;
  static constexpr int kMaxDisabled = 8;
  static constexpr int kMaxExtern = 64;

  // The vessels Kestrel, Borealis (the focus) and "Cygnus 2", the planet
  // Earth, and the ten built-in modes.
  void setUp();
  void tearDown();

  // objects
  int vesselCount() const;
  ObjHandle vesselByIndex(int index) const;
  // -1 for no vessel
  int vesselIndexOf(ObjHandle object) const;
  VESSEL* vesselInterface(ObjHandle object) const;
  ObjHandle objectByName(const char* name) const;
  const char* nameOf(ObjHandle object) const;
  ObjHandle focus() const { return focus_; }
  // A new vessel, at the end of the list.
  ObjHandle addVessel(const char* name);
  // Takes the object off the list; the others keep their order and handles.
  void removeObject(ObjHandle object);
  // Moves the focus and empties the list of disabled modes.
  void setFocus(ObjHandle vessel);

  // modes
  const ModeRecord* mode(int id) const;
  const ModeRecord* modeByName(const char* name) const;
  const ModeRecord* modeByKey(DWORD key) const;
  // Module modes are numbered from 11 on, passing over the generic type 64.
  int registerMode(const MFDMODESPECEX& spec);
  // The last number given out, withdrawn or not.
  int lastModeId() const { return nextModeId_ - 1; }
  // False when no mode of a module has the number.
  bool unregisterMode(int id);
  void disableMode(int id);
  void enableAllModes() { disabledCount_ = 0; }
  bool modeDisabled(int id) const;

  // external displays
  void addExtern(ExternMFD* display);
  bool removeExtern(ExternMFD* display);
  bool isRegistered(ExternMFD* display) const;
  int registeredCount() const { return registeredCount_; }
  ExternMFD* registered(int index) const { return registered_[index]; }

  // live objects, to tell a double deletion
  void bornExtern(ExternMFD* display);
  bool diedExtern(ExternMFD* display);
  void bornMfd(MFD* display);
  bool diedMfd(MFD* display);

  // One frame of the external displays: the clock moves on, then each
  // display's clbkUpdate, in which a latched button repeats and the display
  // redraws when due.
  void frame();

  // The DC the 2016 host gives for a null surface: the 3-D view's.
  HDC viewDC() const;
  // A call on which the real host crashes; this one records it.
  void crashed(const Line& what);
  // A call of the host's: after the run's end it fails the run, which has
  // told its result already.
  void called(const char* what);

  // the module being loaded and what it registered
  const ModuleImage* moduleImage = nullptr;
  bool loading = false;
  bool inInitModule = false;
  bool unloading = false;  // inside FreeLibrary of the module
  // The process is ending with the module still loaded: its detach must call
  // nothing of the host, whose state is gone by then.
  bool processEnding = false;
  oapi::Module* moduleObject = nullptr;
  const ModeRecord* moduleMode = nullptr;
  const char* moduleDate = nullptr;
  int moduleVersion = 0;
  bool foundDate = false;
  bool foundVersion = false;
  bool foundInit = false;

  // the last registration of an external display
  MFDSPEC registeredSpec{};
  ExternMFD* lastRegistered = nullptr;

  HostCounters counters{};
  HostClock clock;

 private:
  VesselRecord* objects_[kMaxObjects]{};
  int objectCount_ = 0;
  ObjHandle focus_ = nullptr;
  ModeRecord modes_[kMaxModes]{};
  int modeCount_ = 0;
  int nextModeId_ = kBuiltinModes + 1;
  int disabled_[kMaxDisabled]{};
  int disabledCount_ = 0;
  Surface* view_ = nullptr;
  static constexpr int kCrashesTold = 3;
  int crashes_ = 0;
  ExternMFD* registered_[kMaxExtern]{};
  int registeredCount_ = 0;
  ExternMFD* liveExtern_[kMaxExtern]{};
  int liveExternCount_ = 0;
  MFD* liveMfd_[kMaxExtern]{};
  int liveMfdCount_ = 0;
};

extern Host host;

// The host's reach into the fields of the interface's objects.
struct HostAccess {
  static Instrument*& instrument(MFD& display) { return display.instrument; }
  static Instrument*& instrument(ExternMFD& display) { return display.instrument; }
  static DWORD& width(MFD& d) { return d.width; }
  static DWORD& height(MFD& d) { return d.height; }
  static DWORD& charWidth(MFD& d) { return d.charWidth; }
  static DWORD& charHeight(MFD& d) { return d.charHeight; }
  static VESSEL*& vessel(MFD& d) { return d.vessel; }
  static int pressedButton(const ExternMFD& d) { return d.pressedButton; }
  static ObjHandle vessel(const ExternMFD& d) { return d.hVessel; }
  static int width(const ExternMFD& d) { return d.width; }
  static int height(const ExternMFD& d) { return d.height; }
  static int leftButtons(const ExternMFD& d) { return d.leftButtons; }
  static int rightButtons(const ExternMFD& d) { return d.rightButtons; }
  static int buttonTop(const ExternMFD& d) { return d.buttonTop; }
  static int buttonSpacing(const ExternMFD& d) { return d.buttonSpacing; }
  static int& version(oapi::Module& m) { return m.version; }
  static HINSTANCE instance(const oapi::Module& m) { return m.instance; }
};
