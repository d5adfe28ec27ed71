// Each event the host tells, kept in its list.
#include "testsupport/call_recorder.h"

namespace testsupport {

// Each call adds to the count but overwrites the handle, so after two initialisations the count is
// 2 and only the second instance remains.
void CallRecorder::moduleInitialised(HINSTANCE instance) {
  ++initLibCalls;
  initLibInstance = instance;
}

void CallRecorder::logged(const std::string& line) { log.push_back(line); }

// Only the view is stored, so text from a temporary string would leave a dangling entry here.
void CallRecorder::displayEvent(std::string_view what) { displayEvents.push_back(what); }

void CallRecorder::misuse(const std::string& what) { misuses.push_back(what); }

void CallRecorder::date2IntAsked(const std::string& date) {
  ++date2IntCalls;
  date2IntTexts.push_back(date);
}

void CallRecorder::moduleRegistered(oapi::Module*) { ++registeredModules; }

void CallRecorder::moduleObjectDeleted(const oapi::Module* module) { deletedModuleObjects.push_back(module); }

void CallRecorder::modeRegistered(const MFDMODESPECEX& spec) { registeredModes.push_back(spec); }

// The spec is copied and the pointer dropped, so registering one display twice leaves two entries.
void CallRecorder::externRegistered(const ExternMFD*, const MFDSPEC& spec) { registeredExternSpecs.push_back(spec); }

void CallRecorder::externUnregistered(const ExternMFD*) { ++unregisteredExterns; }

void CallRecorder::externDeleted(const ExternMFD*) { ++deletedExterns; }

// Requests are kept whether accepted or not. The stored pointer does not keep the display alive:
// once it is deleted, use the pointer only to tell entries apart, never to call through.
void CallRecorder::modeRequested(const ExternMFD* display, int mode, bool accepted) {
  modeRequests.push_back({display, mode, accepted});
}

void CallRecorder::vesselAimed(const ExternMFD* display, ObjectHandle vessel) {
  vesselAims.push_back({display, vessel});
}

void CallRecorder::vesselByIndexAsked(int) { ++vesselByIndexCalls; }

void CallRecorder::buttonInput(const ExternMFD* display, int button, int event, bool used) {
  buttonInputs.push_back({display, button, event, used});
}

void CallRecorder::keyInput(const ExternMFD* display, DWORD key, bool used) {
  keyInputs.push_back({display, key, used});
}

void CallRecorder::exitCalled(const std::string& function, HINSTANCE instance) {
  exitCalls.push_back({function, instance});
}

}  // namespace testsupport
