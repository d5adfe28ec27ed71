// The host's private state, shared by the files that implement it.
#pragma once

#include <cstdint>
#include <list>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/loader.h"
#include "standin/host.h"
#include "standin/surface_book.h"

struct VesselRecord {
  ObjectHandle handle = nullptr;
  std::string name;
};

namespace standin {
struct PanelSlot;
}

// What the host keeps for one display object, reached through the display's
// instrument slot, so that its requests reach the right place.
struct MfdHostLink {
  standin::Host::Internals* host = nullptr;
  standin::PanelSlot* panel = nullptr;   // when shown on a panel MFD
  ExternMFD* external = nullptr;         // when shown on an external display
  platform::Surface* surface = nullptr;  // what the host draws the display into
};

// The host writes these members itself, as the real host does once a display
// object is open.
struct MFDHostAccess {
  static void open(MFD& display, MfdHostLink* link, DWORD charWidth, DWORD charHeight) {
    display.charWidth = charWidth;
    display.charHeight = charHeight;
    display.hostInstrument = link;
  }
  static MfdHostLink* link(const MFD& display) { return static_cast<MfdHostLink*>(display.hostInstrument); }
};

namespace standin {
struct ExternDisplayState;
}

struct ExternMFDHostAccess {
  // Null for a display made while no host was current.
  static standin::ExternDisplayState* state(const ExternMFD& display) {
    return static_cast<standin::ExternDisplayState*>(display.hostInstrument);
  }
  static void setState(ExternMFD& display, standin::ExternDisplayState* state) { display.hostInstrument = state; }
  static void init(ExternMFD& display, const MFDSPEC& spec, ObjectHandle vessel) {
    display.vessel = vessel;
    display.width = spec.area.right - spec.area.left;
    display.height = spec.area.bottom - spec.area.top;
    display.previousMode = 0;
    display.leftButtons = spec.leftButtons;
    display.rightButtons = spec.rightButtons;
    display.buttonTop = spec.buttonTop;
    display.buttonSpacing = spec.buttonSpacing;
    display.pressedButton = -1;
  }
  static ObjectHandle& vessel(ExternMFD& display) { return display.vessel; }
  static int& previousMode(ExternMFD& display) { return display.previousMode; }
  static int pressedButton(const ExternMFD& display) { return display.pressedButton; }
};

namespace standin {

// A registered external display with its number, which tells it from a
// later one at the same address.
struct RegisteredExtern {
  ExternMFD* display = nullptr;
  std::uint64_t serial = 0;
};

// What the host keeps of one external display while it lives.
struct ExternDisplayState {
  ExternDisplayState(Host::Internals& host, const MFDSPEC& spec);
  ~ExternDisplayState();

  Host::Internals& host;
  int mode = 0;  // 0: switched off
  MFD* display = nullptr;
  MfdHostLink link;
  int ownerPanel = 0;  // the panel whose display object registered it, if any
  std::unique_ptr<platform::Surface> surface;
  SurfaceRecord* handle = nullptr;  // the surface as modules see it
  bool registered = false;
  std::uint64_t serial = 0;                      // given at registration, never given again
  std::list<RegisteredExtern>::iterator inList;  // in the host's list, while registered
};

// A label as the host was handed it: the pointer it holds and the text that
// was there.
struct HeldLabel {
  int button = 0;
  const char* text = nullptr;
  std::string copy;
};

// A panel MFD with the host's own state for it.
struct PanelSlot {
  PanelMfd panel;
  MfdHostLink link;
  SurfaceRecord* handle = nullptr;
  std::vector<HeldLabel> labels;  // fetched since the display last asked for a new fetch
  int heldButton = -1;            // a cockpit button the pilot holds down
  int heldEvent = 0;              // and what the cockpit sends for it every frame
};

struct SceneObject {
  enum class Kind { Vessel, Planet };
  Kind kind = Kind::Vessel;
  std::unique_ptr<VesselRecord> record;
  std::unique_ptr<VESSEL> vessel;  // vessels only
};

struct Host::Internals {
  Internals(MisuseSink* sink, HostObserver* observer);

  MisuseSink* sink = nullptr;  // told of each misuse as it is seen
  std::vector<HostObserver*> observers;

  std::unordered_map<ObjectHandle, SceneObject> objects;
  std::vector<ObjectHandle> vesselOrder;  // the host's vessel list
  std::vector<ObjectHandle> planetOrder;
  std::unordered_map<std::string, std::vector<ObjectHandle>> byName;  // by name key, first added first
  std::uintptr_t nextObjectId = 1;
  ObjectHandle focus = nullptr;

  std::vector<ModeRecord> modes;                      // the host's and the modules', by number
  std::unordered_map<int, std::size_t> modeIndex;     // number to place in modes
  std::unordered_map<std::string, int> modeIdByName;  // by name key, the first registered
  int nextModeId = 1;
  std::unordered_map<ObjectHandle, std::vector<ModeRecord>> vesselModes;  // numbered from 1000 each
  std::vector<int> disabledModes;                                         // until the next change of focus

  CockpitView view = CockpitView::Glass;
  std::unordered_map<ObjectHandle, PanelInput> panelInputs;

  std::list<PanelSlot> panels;                            // in the order they were opened
  std::vector<std::list<PanelSlot>::iterator> panelById;  // by id; panels.end() once closed
  int nextPanelId = 1;
  int openingFor = 0;                    // set by OpeningScope only: the panel whose display object is being created
  std::vector<int> panelsHoldingLabels;  // ascending; may name panels that hold none now, never misses one
  int panelsHoldingButtons = 0;          // panels whose heldButton is set; may count closed ones, never too few

  std::list<RegisteredExtern> externs;  // registered, in order of registration, with their numbers
  std::unordered_map<std::uint64_t, ExternMFD*> externBySerial;  // the registered ones
  std::uint64_t nextSerial = 1;
  std::uint64_t externListChanges = 0;              // registrations and withdrawals so far
  std::vector<const ExternMFD*> deletedByThisHost;  // its entries in the deleted displays' registry

  SurfaceBook surfaces;

  std::vector<oapi::Module*> moduleObjects;
  struct LoadedModule {
    std::unique_ptr<platform::LoadedLibrary> library;
    std::vector<oapi::Module*> objects;  // registered while it loaded
  };
  std::vector<LoadedModule> libraries;
  LoadedModule* loading = nullptr;  // while a library's entry routine runs

  std::optional<int> date2IntOverride;
  double simTime = 0;

  const SceneObject* find(ObjectHandle handle) const;
  const ModeRecord* findMode(int id) const;  // the host's and the modules' modes, numbered from 1
  // A mode a display on that vessel may open, or null; disabled ones count.
  const ModeRecord* findMode(int id, ObjectHandle vessel) const;
  bool disabled(int id) const;
  // Whether a display on that vessel can open the mode: known there and not
  // disabled.
  bool opens(int id, ObjectHandle vessel) const;
  PanelSlot* slot(int id);
  // Opens a display object of the mode as the host does, or null. What it
  // registers while it is made belongs to ownerPanel (0: to none); mfdId is
  // the number the mode's procedure is told. A display opened from a
  // scenario gets its lines instead of RecallStatus.
  MFD* createDisplay(int mode, DWORD width, DWORD height, ObjectHandle vessel, MfdHostLink* link, int ownerPanel,
                     UINT_PTR mfdId, ScenarioBlock* scenario = nullptr);
  // Closes it as the host does: its status stored, the mode told, deleted.
  void destroyDisplay(int mode, MFD*& display);
  void repaint(PanelSlot& slot);
  // The registered displays' numbers, for walks during which displays may
  // come and go.
  std::vector<std::uint64_t> registeredSerials() const;
  ExternMFD* registeredBySerial(std::uint64_t serial) const;
  // The registered displays as they are now, for a walk that needs no
  // look-up while externListChanges stays the same.
  std::vector<RegisteredExtern> registeredDisplays() const;

  // The host's state of a display it has registered, or null (for one it
  // has deleted too, without touching it).
  ExternDisplayState* registeredState(const ExternMFD* display);
  void unregister(ExternDisplayState& state);

  // Tells each observer, in the order they were added; one added or
  // removed meanwhile is told, or not, from the next event on.
  template <typename Tell>
  void tell(Tell&& what) {
    for (std::size_t i = 0; i < observers.size(); ++i) what(*observers[i]);
  }
  // A misuse for each label the host holds whose text is gone or
  // changed, and stops holding it.
  void checkHeldLabels();
  // After a label was handed to the host for that panel.
  void notePanelHoldingLabels(int id);

  // Reported to the sink and told to the observers.
  void misuse(const std::string& what);
  // The host no longer calls the module object (it is deleted or its code gone).
  void forgetModuleObject(oapi::Module* module);
};

// How the host's own files reach its state.
struct HostAccess {
  static Host::Internals& of(Host& host) { return *host.in_; }
};

// The current host's state, or null.
inline Host::Internals* currentInternals() {
  Host* current = Host::current();
  return current ? &HostAccess::of(*current) : nullptr;
}

// Deleted external displays, by address, with the host that had them: a
// call on one is recorded there without touching the object. An address is
// forgotten when a new display is made at it, or when its host goes.
Host::Internals* hostThatDeleted(const ExternMFD* display);
void rememberDeleted(const ExternMFD* display, Host::Internals& host);
void forgetDeleted(const ExternMFD* display);

}  // namespace standin
