// A record of what the modules asked of a host, in order, for tests to
// check: an observer that keeps every event it is told. Give it to the host
// at construction and let it outlive the host to see the host's end too.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "standin/host_observer.h"

namespace testsupport {

class CallRecorder : public standin::HostObserver {
 public:
  int initLibCalls = 0;
  HINSTANCE initLibInstance = nullptr;
  // The host's log: one line for each module loaded, with its date and
  // version as the module reported them.
  std::vector<std::string> log;
  // What happened to display objects, in order: the messages sent to a mode's
  // procedure ("message 4", "message 1", "message 2"), "RecallStatus",
  // "StoreStatus" and "deleted" (the MFD base's destructor). Each names a
  // text of the host's own that lives as long as the program.
  std::vector<std::string_view> displayEvents;
  // Each misuse of the host by a module, described.
  std::vector<std::string> misuses;
  struct ExitCall {
    std::string function;
    HINSTANCE instance;
  };
  std::vector<ExitCall> exitCalls;  // reported by test libraries only
  int date2IntCalls = 0;
  std::vector<std::string> date2IntTexts;
  int registeredModules = 0;
  std::vector<const oapi::Module*> deletedModuleObjects;  // by whomever
  std::vector<MFDMODESPECEX> registeredModes;
  std::vector<MFDSPEC> registeredExternSpecs;  // every registration ever asked for
  int unregisteredExterns = 0;
  int deletedExterns = 0;  // external displays destroyed, by whomever
  struct ModeRequest {
    const ExternMFD* display;
    int mode;
    bool accepted;
  };
  std::vector<ModeRequest> modeRequests;
  struct VesselAim {
    const ExternMFD* display;
    ObjectHandle vessel;
  };
  std::vector<VesselAim> vesselAims;
  int vesselByIndexCalls = 0;  // oapiGetVesselByIndex, whatever index
  struct ButtonInput {
    const ExternMFD* display;
    int button;
    int event;
    bool used;
  };
  std::vector<ButtonInput> buttonInputs;
  struct KeyInput {
    const ExternMFD* display;
    DWORD key;
    bool used;
  };
  std::vector<KeyInput> keyInputs;

  void moduleInitialised(HINSTANCE instance) override;
  void logged(const std::string& line) override;
  void displayEvent(std::string_view what) override;
  void misuse(const std::string& what) override;
  void date2IntAsked(const std::string& date) override;
  void moduleRegistered(oapi::Module* module) override;
  void moduleObjectDeleted(const oapi::Module* module) override;
  void modeRegistered(const MFDMODESPECEX& spec) override;
  void externRegistered(const ExternMFD* display, const MFDSPEC& spec) override;
  void externUnregistered(const ExternMFD* display) override;
  void externDeleted(const ExternMFD* display) override;
  void modeRequested(const ExternMFD* display, int mode, bool accepted) override;
  void vesselAimed(const ExternMFD* display, ObjectHandle vessel) override;
  void vesselByIndexAsked(int index) override;
  void buttonInput(const ExternMFD* display, int button, int event, bool used) override;
  void keyInput(const ExternMFD* display, DWORD key, bool used) override;
  void exitCalled(const std::string& function, HINSTANCE instance) override;
};

}  // namespace testsupport
