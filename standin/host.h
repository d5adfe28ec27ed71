// The stand-in host: a scene of vessels and other objects, the registry of
// MFD modes, the panel MFDs and external displays it renders, the modules it
// loads, and a record of what the modules asked of it. One host is current at
// a time; the host interface's free functions act on it.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "host/oapi.h"
#include "standin/surface.h"

namespace standin {

class LoadedLibrary;
class ScenarioBlock;

// Creates a display object of a mode for an MFD of the given size on a vessel.
using DisplayFactory = std::function<MFD*(DWORD width, DWORD height, VESSEL* vessel)>;

struct ModeRecord {
  int id = 0;
  std::string name;
  DWORD key = 0;
  DisplayFactory create;
};

// What the modules asked of the host, in order, for tests to check.
struct CallRecord {
  int initLibCalls = 0;
  HINSTANCE initLibInstance = nullptr;
  struct ExitCall { std::string function; HINSTANCE instance; };
  std::vector<ExitCall> exitCalls;  // recorded by test libraries only
  int date2IntCalls = 0;
  std::vector<std::string> date2IntTexts;
  int registeredModules = 0;
  std::vector<MFDMODESPECEX> registeredModes;
  std::vector<MFDSPEC> registeredExternSpecs;  // every registration ever made
  int unregisteredExterns = 0;
  struct ModeRequest { ExternMFD* display; int mode; bool accepted; };
  std::vector<ModeRequest> modeRequests;
  struct VesselAim { ExternMFD* display; ObjectHandle vessel; };
  std::vector<VesselAim> vesselAims;
  struct ButtonInput { ExternMFD* display; int button; int event; bool used; };
  std::vector<ButtonInput> buttonInputs;
  struct KeyInput { ExternMFD* display; DWORD key; bool used; };
  std::vector<KeyInput> keyInputs;
};

// One MFD of a vessel's panel, which may show a mode.
struct PanelMfd {
  int id = 0;
  ObjectHandle vessel = nullptr;
  int width = 0;
  int height = 0;
  int mode = 0;  // 0: no mode
  MFD* display = nullptr;
  std::unique_ptr<Surface> surface;
  int displayInvalidations = 0;  // InvalidateDisplay calls of its display objects
  int buttonInvalidations = 0;   // InvalidateButtons calls of its display objects
};

class HOST_API Host {
 public:
  // Becomes the current host, with the built-in modes registered as 1, 2, ...
  Host();
  // Closes every panel MFD, drops the external displays left registered,
  // deletes the module objects and unloads the modules.
  ~Host();
  Host(const Host&) = delete;
  Host& operator=(const Host&) = delete;

  // The current host, or null.
  static Host* current();

  // --- the scene -----------------------------------------------------------
  ObjectHandle addVessel(const std::string& name);
  // A named object that is not a vessel.
  ObjectHandle addPlanet(const std::string& name);
  // Removes a vessel; displays aimed at it are left with no vessel.
  bool removeVessel(ObjectHandle vessel);
  ObjectHandle objectByName(const std::string& name) const;  // ignoring ASCII case
  std::vector<ObjectHandle> vessels() const;
  std::vector<ObjectHandle> planets() const;
  std::string nameOf(ObjectHandle object) const;  // empty when unknown
  VESSEL* vesselInterface(ObjectHandle object) const;
  ObjectHandle vesselByIndex(int index) const;

  // --- modules -------------------------------------------------------------
  // Loads a module's library (the loader runs its entry routine) and calls
  // its InitModule. False with a message when it cannot.
  bool loadModule(const std::string& path, std::string* error = nullptr);
  // The loaded module libraries, first loaded first.
  std::vector<LoadedLibrary*> modules() const;

  // --- modes ---------------------------------------------------------------
  int registerMode(const std::string& name, DWORD key, DisplayFactory create);
  const ModeRecord* mode(int id) const;
  int modeByName(const std::string& name) const;  // 0 when unknown; ignoring case
  const std::vector<ModeRecord>& allModes() const;

  // --- panel MFDs ----------------------------------------------------------
  // An MFD on a vessel's panel, showing no mode yet.
  int openPanel(ObjectHandle vessel, int width, int height);
  PanelMfd* panel(int id);
  // Opens a mode on the MFD: the previous display object is destroyed and a
  // new one created. False when the mode is unknown or gave no object.
  bool selectMode(int panel, int mode);
  // The MFD leaves its mode; its display object is destroyed.
  void leaveMode(int panel);
  void closePanel(int panel);
  bool pressButton(int panel, int button, int event);
  bool pressKey(int panel, DWORD key);
  // The label text the display object gives, empty for none.
  std::string label(int panel, int button);
  int menu(int panel, const ButtonMenuEntry** rows);
  // The display object's scenario lines, and handing lines back to it.
  void saveState(int panel, ScenarioBlock& block);
  void loadState(int panel, ScenarioBlock& block);

  // --- running -------------------------------------------------------------
  // One frame: the modules' step callbacks, every registered external display
  // rendered into its surface, every panel MFD repainted.
  void frame();
  int frameCount() const;

  // --- external displays ---------------------------------------------------
  std::vector<ExternMFD*> externDisplays() const;  // registered ones
  // The registered ones that the panel's display object registered while
  // it was being created, in order: a mirror's remote display.
  std::vector<ExternMFD*> externDisplaysOf(int panel) const;
  // The ids of the panel MFDs, in the order they were opened.
  std::vector<int> panelIds() const;
  bool isRegistered(const ExternMFD* display) const;

  // The host's surface (a panel's or an external display's) behind a DC.
  Surface* surfaceOfDc(HDC dc) const;

  // --- what the modules asked ----------------------------------------------
  CallRecord& calls();
  // Makes Date2Int return this value instead of its own; none restores it.
  void overrideDate2Int(std::optional<int> result);

  // For the host interface's free functions (host_api.cpp).
  struct Internals;
  Internals& internals();

 private:
  std::unique_ptr<Internals> in_;
};

// Host-side state of an external display, for tests and tools.
HOST_API int externMode(const ExternMFD* display);
HOST_API Surface* externSurface(const ExternMFD* display);
HOST_API MFDSPEC externSpec(const ExternMFD* display);
HOST_API MFD* externDisplayObject(const ExternMFD* display);

// The surface behind a surface handle.
HOST_API Surface* surfaceFromHandle(SurfaceHandle handle);

}  // namespace standin
