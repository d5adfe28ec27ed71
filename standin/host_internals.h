// The host's private state, shared by the files that implement it.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "standin/host.h"
#include "standin/loader.h"

struct VesselRecord {
  ObjectHandle handle = nullptr;
  std::string name;
};

// Links a display object to what the host keeps for it, so that its
// invalidation requests reach the right place.
struct MfdHostLink {
  standin::PanelMfd* panel = nullptr;  // when shown on a panel MFD
  ExternMFD* external = nullptr;       // when shown on an external display

  static void attach(MFD& display, MfdHostLink* link) { display.hostLink_ = link; }
  static MfdHostLink* of(MFD& display) { return display.hostLink_; }
};

// What the host keeps of one external display.
struct ExternDisplayState {
  explicit ExternDisplayState(const MFDSPEC& spec);
  ~ExternDisplayState();

  // Replaces the display object by a new one for the current mode and vessel.
  void recreateDisplay(ExternMFD& owner);
  void destroyDisplay();

  static ExternDisplayState& of(const ExternMFD& display) { return *display.state_; }

  MFDSPEC spec;
  ObjectHandle vessel = nullptr;
  int mode = 0;
  MFD* display = nullptr;
  MfdHostLink link;
  int ownerPanel = 0;  // the panel whose display object registered it, if any
  std::unique_ptr<standin::Surface> surface;
};

namespace standin {

struct SceneObject {
  enum class Kind { Vessel, Planet };
  Kind kind = Kind::Vessel;
  std::unique_ptr<VesselRecord> record;
  std::unique_ptr<VESSEL> vessel;  // vessels only
};

struct Host::Internals {
  Host* previous = nullptr;  // the host that was current before this one
  std::vector<SceneObject> objects;  // in the order they were added
  std::uintptr_t nextObjectId = 1;
  std::vector<ModeRecord> modes;
  std::vector<std::unique_ptr<PanelMfd>> panels;
  std::map<int, MfdHostLink> panelLinks;  // by panel id
  int nextPanelId = 1;
  int panelBeingOpened = 0;  // while a panel's display object is created
  std::vector<ExternMFD*> externs;
  std::vector<oapi::Module*> moduleObjects;
  std::vector<std::unique_ptr<LoadedLibrary>> libraries;
  CallRecord calls;
  std::optional<int> date2IntOverride;
  int frames = 0;
  double simTime = 0;

  const SceneObject* find(ObjectHandle handle) const;
  const ModeRecord* findMode(int id) const;  // modes are numbered from 1
  MFD* createDisplay(int mode, DWORD width, DWORD height, ObjectHandle vessel, MfdHostLink* link);
  void destroyDisplay(MFD*& display);
  void repaint(PanelMfd& panel);
  void render(ExternMFD& display);
};

}  // namespace standin
