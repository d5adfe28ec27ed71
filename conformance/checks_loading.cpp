// Loading: the loader runs the module's entry routine, which calls InitLib,
// in which the host reads the module's date and version and calls
// InitModule, which registers the module object and the mode.
#include "report.h"
#include "session.h"
#include "surface.h"
#include "text.h"

namespace {

// The host's own registered mode: a display of a host-defined class.
class ProbeDisplay : public MFD2 {
 public:
  using MFD2::MFD2;
  void DrawDisplay(HDC dc) override { drawProbePicture(dc, static_cast<int>(width), static_cast<int>(height)); }
};

// Takes the layout of "Aug 30 2010": 11 characters, spaces at 3 and 6, digits elsewhere after the
// month. Position 4 may also be a space, as in "Aug  3 2010", where the day has one digit. The
// month's letters are not looked at here; Date2Int has to turn the whole into a positive number.
// Null gives false before any character is read.
bool isModuleDate(const char* date) {
  if (!date || text::length(date) != 11 || date[3] != ' ' || date[6] != ' ') return false;
  if (date[4] != ' ' && (date[4] < '0' || date[4] > '3')) return false;
  const int digits[] = {5, 7, 8, 9, 10};
  for (int i : digits) {
    if (date[i] < '0' || date[i] > '9') return false;
  }
  return Date2Int(const_cast<char*>(date)) > 0;
}

}  // namespace

// Any message but Open gets 0. For Open, the low 16 bits of wparam are the width and the next 16
// the height, so 64 x 64 arrives as 0x00400040, and lparam is the vessel interface. The new
// display is handed to the caller as the result.
LRESULT probeModeMessage(UINT message, UINT, WPARAM wparam, LPARAM lparam) {
  if (message != mode_message::Open) return 0;
  return reinterpret_cast<LRESULT>(new ProbeDisplay(static_cast<DWORD>(wparam & 0xFFFF),
                                                    static_cast<DWORD>((wparam >> 16) & 0xFFFF),
                                                    reinterpret_cast<VESSEL*>(lparam)));
}

bool checkLoading(Session& s) {
  report.section("loading");
  // Raised only around LoadLibraryA, so the host can tell an InitLib call made during the load
  // from one made at another time.
  host.loading = true;
  s.module = LoadLibraryA(s.dllPath);
  host.loading = false;
  // Nothing below makes sense without the module, since the later checks read its image.
  if (!report.check(s.module != nullptr, Line("LoadLibraryA loads ").text(s.dllPath))) return false;
  s.image = ModuleImage(s.module);
  // The host gets a pointer into the session, not a copy, so the Session must outlive the host's
  // use of it.
  host.moduleImage = &s.image;

  report.equal(host.counters.initLibCalls, 1, "the entry routine calls InitLib once");
  report.equal(host.counters.initLibOutsideLoad, 0, "InitLib calls outside LoadLibraryA");
  report.check(host.foundDate && host.foundVersion, "InitLib finds ModuleDate and GetModuleVersion");
  report.check(isModuleDate(host.moduleDate),
               Line("ModuleDate gives a date \"Mmm dd yyyy\": ").quoted(host.moduleDate));
  // An array, because Date2Int takes a pointer to writable characters.
  char interfaceDate[] = "Aug 30 2010";
  report.equal(host.moduleVersion, Date2Int(interfaceDate), "GetModuleVersion gives the interface date's number");
  report.check(host.foundInit, "InitLib finds InitModule");

  report.equal(host.counters.registerModuleCalls, 1, "InitModule registers one module object");
  report.equal(host.counters.registerModuleOutsideInit, 0, "module objects registered outside InitModule");
  if (!report.check(host.moduleObject != nullptr, "the module object is there")) return false;
  report.check(HostAccess::instance(*host.moduleObject) == s.module,
               "the module object carries the module's instance handle");

  report.equal(host.counters.registerModeCalls, 1, "InitModule registers one mode");
  report.equal(host.counters.registerModeOutsideInit, 0, "modes registered outside InitModule");
  const ModeRecord* mode = host.moduleMode;
  if (!report.check(mode != nullptr, "the mode is there")) return false;
  report.equalText(mode->name, "ProxaMFD", "mode name");
  report.equal(static_cast<long long>(mode->askedKey), 0x1F, "mode key asked for");
  report.check(mode->context == nullptr, "mode context is none");
  report.check(s.image.contains(reinterpret_cast<const void*>(mode->messageProc)),
               "the message procedure lies in the module");
  report.equal(mode->id, Host::kBuiltinModes + 1, "the mode's number, after the ten built-in ones");
  // openMirror opens the mirror by this number, so this check has to run before any that opens
  // one.
  s.proxaMode = mode->id;

  static const char* const kExports[] = {"ExitModule", "GetModuleVersion", "InitModule", "ModuleDate"};
  // The count is tested first, so names are compared only when there are exactly four. Comparing
  // by index works because kExports is alphabetical, the order in which a PE image keeps its
  // export names.
  bool exportsMatch = s.image.exportCount() == 4;
  for (int i = 0; exportsMatch && i < 4; ++i) exportsMatch = text::equal(s.image.exportName(i), kExports[i]);
  Line names("the module exports exactly ExitModule, GetModuleVersion, InitModule, ModuleDate; it has");
  for (int i = 0; i < s.image.exportCount(); ++i) names.character(' ').text(s.image.exportName(i));
  report.check(exportsMatch, names);

  // A second registered mode, the host's own, after the module's.
  MFDMODESPECEX probe{"Probe", 0x19, nullptr, probeModeMessage};
  // Registered only now, so that the module's mode gets the first number after the built-in ones;
  // checkOpening later uses this mode for its probe display.
  s.probeMode = oapiRegisterMFDMode(probe);
  report.equal(s.probeMode, s.proxaMode + 1, "the host's probe mode comes next");
  return true;
}
