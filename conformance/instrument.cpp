#include "instrument.h"

#include "host.h"
#include "report.h"
#include "text.h"

class type_info;
// The runtime routine behind dynamic_cast in Microsoft's compiler, declared here so that it can be
// called directly.
extern "C" void* __cdecl __RTDynamicCast(void* object, long vfDelta, void* sourceType, void* targetType,
                                         int isReference);

namespace {

// The record of an extended open request (message 4). Modules that do not
// open through it return 0 without reading it.
struct OpenRequest {
  DWORD width;
  DWORD height;
  VESSEL* vessel;
  UINT displayNumber;
};

// For a built-in mode this decides both whether a press counts as used and whether there is a
// label.
bool builtinButton(int button) { return button >= 0 && button < Instrument::kButtons; }
// Keys of letters and digits are the built-in modes' own.
bool builtinKey(DWORD key) { return key >= 0x02 && key <= 0x35; }

}  // namespace

Instrument::Instrument(UINT displayNumber, int width, int height)
    : displayNumber_(displayNumber), surface_(width, height) {}

// Closing calls into the module for an open module mode, so the module must still be loaded when
// an instrument is destroyed.
Instrument::~Instrument() { close(); }

bool Instrument::open(int mode, ObjHandle vessel, From from) {
  if (host.modeDisabled(mode)) return false;
  const ModeRecord* record = host.mode(mode);
  if (!record && mode != kGenericMode) return false;
  // The checks above come first, so a refused mode leaves the current one running. Closing must
  // precede the new record_, because message 2 goes to the procedure of the record held at that
  // moment.
  close();
  vessel_ = vessel;
  record_ = record;
  // The generic type has no record: no mode object, nothing drawn, no labels.
  if (record && record->messageProc) {
    if (!openRegistered(*record, from)) {
      // The old mode is already closed by now, so a module that declines leaves the instrument
      // off.
      record_ = nullptr;
      return false;
    }
  } else if (record) {
    // Built-in labels: the mode's letter and the button's number.
    for (int b = 0; b < kButtons; ++b) {
      Line label;
      // Mode 3, button 5 gives "C5".
      label.character(static_cast<char>('A' + mode - 1)).number(b);
      text::copy(labels_[b], sizeof labels_[b], label.str());
    }
  }
  input = Input{};
  mode_ = mode;
  // The cockpit compares this count with the one it last saw and fetches all labels again when it
  // differs.
  ++opens;
  return true;
}

bool Instrument::openRegistered(const ModeRecord& record, From from) {
  const DWORD width = static_cast<DWORD>(surface_.width());
  const DWORD height = static_cast<DWORD>(surface_.height());
  VESSEL* vessel = host.vesselInterface(vessel_);
  opening = Opening{};
  const int recallBefore = host.counters.recallStatusBase;

  // The request lives on the stack, so it is valid only during the call.
  OpenRequest request{width, height, vessel, displayNumber_};
  LRESULT result = record.messageProc(mode_message::OpenExtended, displayNumber_, reinterpret_cast<WPARAM>(&request),
                                      reinterpret_cast<LPARAM>(vessel));
  opening.extendedResult = result;
  if (result == 0) {
    // Width in the low 16 bits, height above: 256 by 200 packs to 0x00C80100.
    opening.packedSize = static_cast<WPARAM>(width) | (static_cast<WPARAM>(height) << 16);
    result =
        record.messageProc(mode_message::Open, displayNumber_, opening.packedSize, reinterpret_cast<LPARAM>(vessel));
  }
  opening.openResult = result;
  if (result == 0) return false;

  // A nonzero answer to either message is taken as the address of the new display object, which
  // this instrument owns from here on and deletes when it closes.
  MFD* display = reinterpret_cast<MFD*>(result);
  // Without its type record a module's object would make dynamic_cast throw
  // inside the host; the record is looked at first, and the lack reported.
  const bool moduleObject = host.moduleImage && host.moduleImage->contains(*reinterpret_cast<void**>(display));
  opening.typeName = moduleObject ? host.moduleImage->typeNameOf(display) : nullptr;
  if (!moduleObject || opening.typeName) {
    opening.isMFD2 = dynamic_cast<MFD2*>(display) != nullptr;
    // A cast to void gives the start of the complete object, whatever its class.
    opening.asVoid = dynamic_cast<void*>(display);
    void* mfdType = const_cast<void*>(static_cast<const void*>(&typeid(MFD)));
    // A dynamic_cast from MFD to MFD is settled at compile time and looks nothing up; calling the
    // routine makes the runtime search the object's type record.
    opening.asMFD = __RTDynamicCast(display, 0, mfdType, mfdType, 0);
  }

  HostAccess::charWidth(*display) = kCharWidth;
  HostAccess::charHeight(*display) = kCharHeight;
  HostAccess::instrument(*display) = this;
  display_ = display;
  // Taken after the host's own writes and before RecallStatus, so any later difference was made
  // after the host had finished writing.
  base_ = Base{HostAccess::width(*display),
               HostAccess::height(*display),
               kCharWidth,
               kCharHeight,
               HostAccess::vessel(*display),
               this};
  if (from == From::Host) {
    display->RecallStatus();
    verifyBase("RecallStatus");
  }
  // The rise in the counter tells whether the base implementation of RecallStatus was reached
  // during this opening.
  opening.recallStatusBase = host.counters.recallStatusBase - recallBefore;
  return true;
}

void Instrument::close() {
  // Must run while record_ is still set, since message 2 is sent through it.
  if (display_) closeRegistered();
  mode_ = 0;
  record_ = nullptr;
}

void Instrument::closeRegistered() {
  MFD* display = display_;
  display->StoreStatus();
  verifyBase("StoreStatus");
  record_->messageProc(mode_message::Closing, displayNumber_, 0, 0);
  verifyBase("message 2");
  // Cleared before the deletion, so that nothing reached from the destructor finds a
  // half-destroyed display here.
  display_ = nullptr;
  delete display;
}

void Instrument::verifyBase(const char* after) {
  if (!display_ || baseBroken) return;
  MFD& d = *display_;
  const bool intact = HostAccess::width(d) == base_.width && HostAccess::height(d) == base_.height &&
                      HostAccess::charWidth(d) == base_.charWidth && HostAccess::charHeight(d) == base_.charHeight &&
                      HostAccess::vessel(d) == base_.vessel && HostAccess::instrument(d) == base_.instrument;
  if (!intact) {
    // Set at the first change and tested on entry, so one broken field is not reported again after
    // every later call.
    baseBroken = true;
    report.fault(Line("the MFD base fields the host wrote changed during ").text(after));
  }
}

void Instrument::repaint() {
  if (!drawn()) return;
  if (!display_) {
    drawBuiltinPicture(surface_, mode_, host.vesselIndexOf(vessel_));
    return;
  }
  surface_.fill(kClearColour);
  surface_.prepareForText();
  const int outstanding = host.counters.dcOutstanding;
  display_->DrawDisplay(surface_.dc());
  verifyBase("DrawDisplay");
  if (host.counters.dcOutstanding != outstanding) {
    report.fault(Line("a repaint kept ").number(host.counters.dcOutstanding - outstanding).text(" DC(s) taken"));
    host.counters.dcOutstanding = outstanding;
  }
}

bool Instrument::update() {
  if (!drawn()) return false;
  const HostClock& clock = host.clock;
  const bool asked = displayInvalidations != invalidationsDrawn_ || opens != opensDrawn_;
  constexpr double kSlack = 1e-9;  // sums of frame times are not exact
  const bool timer = !clock.paused && clock.simTime - lastRedrawSim_ >= clock.redrawInterval - kSlack &&
                     clock.realTime - lastRedrawReal_ >= HostClock::kMinRedrawGap - kSlack;
  if (!asked && !timer) return false;
  invalidationsDrawn_ = displayInvalidations;
  opensDrawn_ = opens;
  lastRedrawSim_ = clock.simTime;
  lastRedrawReal_ = clock.realTime;
  repaint();
  ++redraws;
  lastRedrawOrder = ++host.clock.redrawsInAll;
  return true;
}

bool Instrument::labelsChanged() {
  if (buttonInvalidations == labelRequestsSeen_ && opens == opensLabelled_) return false;
  labelRequestsSeen_ = buttonInvalidations;
  opensLabelled_ = opens;
  return true;
}

void Instrument::logInput(int button, int event) {
  // Once the log is full further entries are dropped, while the counters and last values kept by
  // the callers go on.
  if (input.logged < Input::kLogged) input.log[input.logged++] = Input::Entry{button, event};
}

bool Instrument::button(int button, int event) {
  if (mode_ == 0) return false;
  if (mode_ == kGenericMode) {
    ++host.counters.genericAsked;
    host.crashed(Line("button ").number(button).text(" sent to a display of the generic type 64"));
    return false;
  }
  input.lastButton = button;
  input.lastEvent = event;
  ++input.buttons;
  if (event == 0x10) ++input.held;
  logInput(button, event);
  if (display_) {
    const bool used = display_->HandleButton(button, event);
    verifyBase("HandleButton");
    return used;
  }
  return builtinButton(button);
}

bool Instrument::key(DWORD key) {
  if (mode_ == 0) return false;
  if (mode_ == kGenericMode) {
    ++host.counters.genericAsked;
    host.crashed(Line("key ").hex(key).text(" sent to a display of the generic type 64"));
    return false;
  }
  input.lastKey = key;
  ++input.keys;
  logInput(-1, static_cast<int>(key));
  if (display_) {
    const bool used = display_->HandleKeyPress(key);
    verifyBase("HandleKeyPress");
    return used;
  }
  return builtinKey(key);
}

const char* Instrument::label(int button) {
  if (mode_ == 0) return nullptr;
  if (mode_ == kGenericMode) {
    ++host.counters.genericAsked;
    host.crashed(Line("label ").number(button).text(" asked of a display of the generic type 64"));
    return nullptr;
  }
  if (display_) {
    const char* text = display_->LabelForButton(button);
    verifyBase("LabelForButton");
    return text;
  }
  return builtinButton(button) ? labels_[button] : nullptr;
}

int Instrument::menu(const MenuRow** rows) {
  if (!display_) return 0;
  const int count = display_->DescribeButtons(rows);
  verifyBase("DescribeButtons");
  return count;
}

void Instrument::saveState(ScnHandle scenario) {
  if (!display_) return;
  display_->SaveState(scenario);
  verifyBase("SaveState");
}

void Instrument::loadState(ScnHandle scenario) {
  if (!display_) return;
  display_->LoadState(scenario);
  verifyBase("LoadState");
}
