// The stand-in host: a scene of vessels and other objects, the registry of
// MFD modes, the panel MFDs and external displays it renders and the modules
// it loads. One host is current at a time; the host interface's free
// functions act on it. What the modules ask of it, it tells its observers
// as they ask, and keeps no record of its own.
//
// It is a face over parts that each own their state (host_parts.h lists
// them); it keeps only what crosses them: the order of a deletion, of a
// change of focus and of a frame, and the cockpit's inputs.
//
// It is a strict referee: every misuse of the interface by a module (a DC
// kept or given back twice, a call on a display the host has deleted, a
// request before a display is open, a label that does not stay as it was
// handed over...) is reported to the host's misuse sink and its observers.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/oapi.h"
#include "platform/surface.h"
#include "standin/cockpit_controls.h"
#include "standin/host_line.h"
#include "standin/host_observer.h"
#include "standin/mode_page.h"
#include "standin/mode_record.h"
#include "standin/panel_mfd.h"

namespace platform {
class LoadedLibrary;
}

namespace standin {

class ScenarioBlock;
struct HostParts;

// Where hosts made without a sink of their own report their misuses
// (Host::setMisuseSinkForNewHosts), or null.
HOST_API MisuseSink* misuseSinkForNewHosts();

// What a host is made as: fixed for its life.
struct HostSetup {
  HostLine line = HostLine::Line2016;
  // Where it reports misuses (null: nowhere but its observers).
  MisuseSink* sink = misuseSinkForNewHosts();
  // Told everything from the start to the host's end.
  HostObserver* observer = nullptr;
};

class HOST_API Host {
 public:
  // Becomes the current host, with the built-in modes registered as 1, 2, ...
  // It reports its misuses to the sink given, or else to the one set for new
  // hosts (setMisuseSinkForNewHosts), if any. An observer given here is told
  // everything from the start to the host's end.
  Host();
  explicit Host(MisuseSink* sink);
  explicit Host(HostObserver* observer);
  Host(MisuseSink* sink, HostObserver* observer);
  explicit Host(const HostSetup& setup);
  // Ends the session if one runs, then unloads every module as unloadModule
  // does, last loaded first, while the mode list is still there.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The line of the simulator it is.
  HostLine line() const;

  // The current host, or null.
  static Host* current();
  // Where hosts made from now on without a sink of their own report their
  // misuses (null: nowhere but their observers); returns the previous one.
  static MisuseSink* setMisuseSinkForNewHosts(MisuseSink* sink);

  // --- the scene -----------------------------------------------------------
  ObjectHandle addVessel(const std::string& name);
  // A named object that is not a vessel.
  ObjectHandle addPlanet(const std::string& name);
  // Room for that many more objects, so that a scenario's vessels are
  // added without the look-ups growing step by step.
  void reserveObjects(std::size_t count);
  // Removes a vessel in the host's order: the focus moves on first when it
  // is the one removed (every cockpit MFD is re-created), the modules are
  // told, external displays aimed at it are re-aimed at the focus vessel
  // (one whose mode cannot open there keeps drawing for the vessel gone),
  // then it leaves the list as the line has it: the 2016 line closes the
  // gap, today's moves the last vessel into it. Panel MFDs on it (other than
  // the cockpit's) go.
  bool removeVessel(ObjectHandle vessel);
  // Closes every panel MFD and removes every vessel and planet; modules and
  // modes stay.
  void clearScene();
  // The vessel in focus: the first one added until the focus is moved.
  ObjectHandle focus() const;
  // Moves the focus as the host does: every cockpit MFD's display object is
  // re-created for the new focus vessel (one in a disabled mode stays
  // closed), then the disabled modes are enabled again, and every module
  // object and registered external display is told.
  bool setFocus(ObjectHandle vessel);
  ObjectHandle objectByName(const std::string& name) const;  // ignoring ASCII case
  std::vector<ObjectHandle> vessels() const;
  std::vector<ObjectHandle> planets() const;
  std::string nameOf(ObjectHandle object) const;  // empty when unknown
  VESSEL* vesselInterface(ObjectHandle object) const;
  ObjectHandle vesselByIndex(int index) const;
  DWORD vesselCount() const;

  // --- sessions ------------------------------------------------------------
  // The host's life is a run of the simulator: sessions one after another,
  // the first running from the host's start. The modes and modules stay
  // across them.
  // Ends the running one as the real host does: every panel MFD's display
  // object is deleted (a mirror withdraws its own display), then the
  // external displays still registered, then the vessels and planets; then
  // the modules' clbkSimulationEnd. The scenario's saving before that is the
  // caller's.
  void endSession();
  // The next session: the modules' clbkSimulationStart.
  void startSession();
  bool sessionRunning() const;

  // --- modules -------------------------------------------------------------
  // Loads a module's library: the loader runs its entry routine, whose call
  // of InitLib makes the host call the module's InitModule. False with a
  // message when it cannot.
  bool loadModule(const std::string& path, std::string* error = nullptr);
  // Unloads the library loaded from that path, as the Launchpad does between
  // sessions (refused while one runs): its module objects go as the line has
  // it (the 2016 line deletes a registered one, today's only one the host
  // made), then FreeLibrary, whose detach calls ExitModule. A mode of its
  // that stays listed is never opened again: the real host would call into
  // the freed library, and that is reported as the crash it would be.
  bool unloadModule(const std::string& path, std::string* error = nullptr);
  // The loaded module libraries, first loaded first.
  std::vector<platform::LoadedLibrary*> modules() const;
  // The module objects the host keeps, in order of registration.
  std::vector<oapi::Module*> moduleObjects() const;

  // --- modes ---------------------------------------------------------------
  // A built-in mode, or a module's mode opened through its message procedure.
  // A key that another mode has already is replaced by a free digit key.
  int registerMode(const std::string& name, DWORD key, DisplayFactory create);
  int registerModuleMode(const std::string& name, DWORD key, ModeMessageProc proc);
  // A vessel's own mode, numbered from 1000 for each vessel.
  int registerVesselMode(ObjectHandle vessel, const std::string& name, DisplayFactory create);
  // Withdraws a mode; its number is not given out again.
  bool withdrawMode(int id);
  // Disables a mode number until the next change of focus: the host refuses
  // it, and cockpit MFDs showing it close.
  void disableMode(int id);
  bool isModeDisabled(int id) const;
  // A mode the host knows for a display on that vessel, or null (mode 64,
  // the host's generic type, is no record).
  const ModeRecord* modeFor(int id, ObjectHandle vessel) const;
  const ModeRecord* mode(int id) const;
  int modeByName(const std::string& name) const;  // 0 when unknown; ignoring case
  const std::vector<ModeRecord>& allModes() const;

  // --- panel MFDs ----------------------------------------------------------
  // An MFD on a vessel's panel, showing no mode yet.
  int openPanel(ObjectHandle vessel, int width, int height);
  // The focus vessel's cockpit MFD of that host number (0 Left, 1 Right,
  // 2 ... 11), showing no mode yet; 0 when the number is taken or out of
  // range, or there is no focus.
  int openCockpitMfd(int mfdId, int width, int height);
  PanelMfd* panel(int id);
  // Opens a mode on the MFD: the previous display object is destroyed and a
  // new one created. False when the mode is unknown, disabled or gave no
  // object.
  bool selectMode(int panel, int mode);
  // Opens a mode as the host does for an MFD block of a scenario: the
  // display object gets the block's lines and no RecallStatus.
  bool openFromScenario(int panel, int mode, ScenarioBlock& block);
  // The MFD leaves its mode; its display object is destroyed.
  void leaveMode(int panel);
  void closePanel(int panel);
  // One button event straight to the display object, as a vessel's code
  // may send it; the host's pages and buttons are not involved.
  bool pressButton(int panel, int button, int event);
  // A key straight to the display object, as a vessel's code sends it.
  bool pressKey(int panel, DWORD key);

  // --- the cockpit, as the pilot uses it ------------------------------------
  // A click on a button of a cockpit MFD, as the current view sends it: in
  // the glass cockpit (b, 0x11) at once, (b, 0x10) on each of heldFrames
  // frames run meanwhile, and nothing when it is let go (the right button:
  // 0x22, 0x20). On a 2D panel or virtual cockpit, the events of the
  // vessel's PanelInput, its release among them. PWR, SEL and MNU (12, 13,
  // 14) are the host's in every view. The button is counted on the current
  // button page. While the mode page or the menu is up the click goes to the
  // page: on the mode page a left press picks the mode beside the button.
  // True when the first event was used.
  bool click(int panel, int button, int heldFrames = 0, bool rightButton = false);
  // A key with a Shift key down, as the keyboard sends it: to MFD 0 with
  // the left Shift, MFD 1 with the right one, to no MFD without. Shift+Esc
  // is PWR's toggle; F1, F2 and grave are the host's; while the mode page is
  // up, another key picks the mode that has it. True when something took it.
  bool shiftKey(ShiftKey shift, DWORD key);
  // The panel whose host number is mfdId, or 0.
  int panelOfMfd(int mfdId) const;
  // PWR: the MFD's display object closes, or opens again in its last mode
  // (Orbit when it had none).
  void power(int panel);
  // What the MFD's mode page shows: its page, how many there are, and the
  // modes beside the buttons (no entries while the page is not up). Keys
  // are shown only on MFDs 0 and 1, the only ones that get keys.
  ModePageView modePage(int panel);
  // A change on the instrument page of the options dialog during a session:
  // today's line re-creates every cockpit MFD as F8 does; the 2016 line sets
  // its options on the Launchpad only. True when the cockpit was re-created.
  bool changeInstrumentOptions();
  // F8: the next cockpit view; every cockpit MFD is re-created.
  void switchCockpitView();
  // Another 2D panel or virtual-cockpit position; every cockpit MFD is
  // re-created.
  void switchPanel();
  CockpitView cockpitView() const;
  // What the vessel's panels send for a click (the glass cockpit ignores it).
  void setPanelInput(ObjectHandle vessel, const PanelInput& input);
  PanelInput panelInput(ObjectHandle vessel) const;
  // The label text the display object gives, empty for none. The host keeps
  // the pointer it was given, as the real host does: until the display asks
  // for its labels to be fetched again or closes, the text there must stay
  // as it was (checked at the next frame).
  std::string label(int panel, int button);
  int menu(int panel, const ButtonMenuEntry** rows);
  // The display object's scenario lines, and handing lines back to it.
  void saveState(int panel, ScenarioBlock& block);
  void loadState(int panel, ScenarioBlock& block);

  // --- running -------------------------------------------------------------
  // One frame: the labels the host holds checked, the modules' step
  // callbacks (none while paused), every registered external display
  // updated (it repeats a held button itself and redraws when its timer
  // says), then every panel MFD showing its mode redrawn when its timer
  // says; then the clock moves on by the frame's length.
  void frame();

  // --- the clock (a display redraws at most once per refresh interval of
  // simulation time and 10 times a second of real time, none while paused,
  // and at its next update once its mode invalidated it) -----------------
  double simTime() const;
  double realTime() const;
  // Seconds of simulation time, 0.01 to 2; the line's default until set.
  // False, changing nothing, outside that.
  bool setRefreshInterval(double seconds);
  double refreshInterval() const;
  // Pausing and resuming tell the modules (clbkPause) when it changes.
  // While paused no simulation time passes and clicks and keys reach
  // nothing.
  void setPaused(bool paused);
  bool paused() const;
  // Simulation time per real time, 0.1 to 100,000; a change tells the
  // modules (clbkTimeAccChanged). False, changing nothing, outside that.
  bool setTimeAcceleration(double factor);
  double timeAcceleration() const;
  // The real seconds a frame lasts, above 0 and up to 10; 0.1 until set.
  bool setFrameLength(double seconds);
  double frameLength() const;

  // --- external displays ---------------------------------------------------
  std::vector<ExternMFD*> externDisplays() const;  // registered ones
  // The registered ones that the panel's display object registered while
  // it was being created, in order: a mirror's remote display.
  std::vector<ExternMFD*> externDisplaysOf(int panel) const;
  // The ids of the panel MFDs, in the order they were opened.
  std::vector<int> panelIds() const;
  bool isRegistered(const ExternMFD* display) const;
  // A number that tells displays apart over the host's life, where an
  // address may be used again after a deletion; 0 for none registered.
  std::uint64_t serialOf(const ExternMFD* display) const;
  // The registered display of that number, or null once it has gone.
  ExternMFD* registeredBySerial(std::uint64_t serial) const;
  // The addresses of deleted displays the host keeps to catch a call on one.
  std::size_t deletedDisplaysKept() const;
  // The registered displays visited so far by the host's walks and look-ups
  // of them, for its own work and for its callers alike.
  std::uint64_t registeredDisplaysVisited() const;

  // --- what the modules asked ----------------------------------------------
  // Observers are told in the order they were added; one must outlive the
  // host or be removed before it goes.
  void addObserver(HostObserver* observer);
  void removeObserver(HostObserver* observer);
  // What a test library reports of its exit functions, for the observers.
  void reportExitCall(const std::string& function, HINSTANCE instance);
  // Makes Date2Int return this value instead of its own; none restores it.
  void overrideDate2Int(std::optional<int> result);
  // The surfaces the host has noted with DCs out: none once every DC taken
  // has come back, however many were taken.
  std::size_t surfacesWithDcsOut() const;

 private:
  bool openMode(int panel, int mode, ScenarioBlock* scenario);
  // PWR, SEL or MNU, and the keys that do the same.
  void hostButton(int panel, int button);
  // A mode picked on the mode page; the mode already shown goes on as it was.
  bool pickMode(int panel, int mode);
  // The mode page's next page, or back to the mode after the last one.
  void nextModePage(PanelMfd& mfd);
  // A button event to the panel's mode, when it shows its mode.
  bool sendToMode(int panel, int button, int event);
  // Closes every cockpit MFD and opens it again in its mode, as the host
  // does on a view switch, a panel switch and a change of focus.
  void recreateCockpit(ObjectHandle oldFocus);
  // The displays aimed at a vessel being deleted turn to the focus.
  void reaimDisplaysAt(ObjectHandle vessel);
  void repaint(int panel);
  void unloadLibrary(platform::LoadedLibrary* library);

  friend struct HostAccess;
  std::unique_ptr<HostParts> parts_;
};

// Host-side state of an external display, for tests and tools.
HOST_API int externMode(const ExternMFD* display);
HOST_API platform::Surface* externSurface(const ExternMFD* display);
// The times the host has redrawn it (its timer, an invalidation).
HOST_API int externRedraws(const ExternMFD* display);

}  // namespace standin
