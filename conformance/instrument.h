// What the host keeps behind every MFD, in the cockpit or external: the mode
// it shows for a vessel, and the surface it shows it on. A built-in mode is
// drawn by the host; a registered mode's display object comes from the
// mode's message procedure and is driven through its slots.
#pragma once

#include "orbiter_api.h"
#include "surface.h"

struct ModeRecord;

// A host-defined display class. The host asks every new display object
// whether it is one: a module's mirror must say no.
class MFD2 : public MFD {
 public:
  MFD2(DWORD width, DWORD height, VESSEL* vessel) : MFD(width, height, vessel) {}
  virtual int Version2() const { return 2; }
};

class Instrument {
 public:
  static constexpr DWORD kCharWidth = 7;
  static constexpr DWORD kCharHeight = 12;
  static constexpr int kButtons = 12;

  Instrument(UINT displayNumber, int width, int height);
  ~Instrument();
  Instrument(const Instrument&) = delete;
  Instrument& operator=(const Instrument&) = delete;

  // How a display object comes to be: the host calls RecallStatus after
  // every opening but one from a scenario, whose display reads its lines.
  enum class From { Host, Scenario };

  // Switches to the mode for the vessel, closing the current mode first.
  // False when the mode is unknown or disabled (nothing changes) or its
  // message procedure gives no display (the MFD is then off). The generic
  // type 64 opens with no mode object and no surface.
  bool open(int mode, ObjHandle vessel, From from = From::Host);
  // Switches the mode off.
  void close();

  int mode() const { return mode_; }
  bool on() const { return mode_ != 0; }
  // On and with a mode that draws: the generic type has no surface.
  bool drawn() const { return mode_ != 0 && mode_ != kGenericMode; }
  ObjHandle vessel() const { return vessel_; }
  Surface& surface() { return surface_; }
  MFD* display() const { return display_; }
  UINT displayNumber() const { return displayNumber_; }

  // The host's calls of the mode, through its display's slots for a
  // registered mode. Each call of a slot is followed by a check that the
  // fields the host wrote into the MFD base are as it wrote them.
  void repaint();
  // Repaints when the display is due, on the host's clock or invalidated
  // (or newly opened); true when it did.
  bool update();
  // Whether the labels changed since the last call: the mode changed or
  // asked for them to be fetched again.
  bool labelsChanged();
  bool button(int button, int event);
  bool key(DWORD key);
  const char* label(int button);
  int menu(const MenuRow** rows);
  void saveState(ScnHandle scenario);
  void loadState(ScnHandle scenario);

  // What the last opening of a registered mode saw.
  struct Opening {
    LRESULT extendedResult;
    WPARAM packedSize;
    LRESULT openResult;
    bool isMFD2;
    void* asVoid;          // dynamic_cast<void*>
    void* asMFD;           // the run-time cast to MFD
    int recallStatusBase;  // base RecallStatus calls during the opening
    // A module's object: the name in its run-time type record, or null
    // when it has none (the casts are then not tried).
    const char* typeName;
  };
  Opening opening{};

  // What reached the mode, built-in or registered, since it opened.
  struct Input {
    static constexpr int kLogged = 24;
    int lastButton;
    int lastEvent;
    DWORD lastKey;
    int buttons;  // events of any kind
    int keys;
    int held;  // of them, "still pressed" events
    // Buttons and keys in order: a key is logged with button -1.
    struct Entry {
      int button;
      int event;  // or the key
    };
    Entry log[kLogged];
    int logged;
  };
  Input input{};

  int opens = 0;  // successful openings of a mode
  int displayInvalidations = 0;
  int buttonInvalidations = 0;
  int redraws = 0;           // by update()
  long lastRedrawOrder = 0;  // when the last of them came among all displays' redraws
  // Set when a check of the base fields failed, so it is told once.
  bool baseBroken = false;

 private:
  bool openRegistered(const ModeRecord& record, From from);
  void logInput(int button, int event);
  void closeRegistered();
  void verifyBase(const char* after);

  UINT displayNumber_;
  Surface surface_;
  int mode_ = 0;
  const ModeRecord* record_ = nullptr;
  ObjHandle vessel_ = nullptr;
  MFD* display_ = nullptr;
  char labels_[kButtons][8] = {};
  // The timer: when the last redraw came, and what was seen then.
  double lastRedrawSim_ = -1e9;
  double lastRedrawReal_ = -1e9;
  int invalidationsDrawn_ = 0;
  int opensDrawn_ = 0;
  int labelRequestsSeen_ = 0;
  int opensLabelled_ = 0;

  // The MFD base as the host left it after the opening.
  struct Base {
    DWORD width;
    DWORD height;
    DWORD charWidth;
    DWORD charHeight;
    VESSEL* vessel;
    Instrument* instrument;
  };
  Base base_{};
};
