// Told of what the modules ask of the host, as they ask it, and of their
// misuses of it, for tests and tools that want to know. The host itself
// keeps none of it: a host with no observer holds nothing that grows with
// the calls made of it.
#pragma once

#include <string>
#include <string_view>

#include "host/oapi.h"

namespace standin {

// Told of each misuse as the host sees it, up to the host's last moment.
class MisuseSink {
 public:
  virtual void misuse(const std::string& what) = 0;

 protected:
  ~MisuseSink() = default;
};

// Each method does nothing unless overridden. An observer given to a host
// is told up to the host's last moment, its destruction included, so it
// must outlive the host or be taken off it first.
class HostObserver {
 public:
  // InitLib: the host initialises a module's library with its instance.
  virtual void moduleInitialised(HINSTANCE /*instance*/) {}
  // A line of the host's log: one for each module loaded, with its date and
  // version as the module reported them.
  virtual void logged(const std::string& /*line*/) {}
  // What happened to a display object: the messages sent to a mode's
  // procedure ("message 4", "message 1", "message 2"), "RecallStatus",
  // "StoreStatus" and "deleted" (the MFD base's destructor). Each names a
  // text of the host's own that lives as long as the program.
  virtual void displayEvent(std::string_view /*what*/) {}
  // A misuse of the host by a module, described.
  virtual void misuse(const std::string& /*what*/) {}
  // Date2Int, with the text it was given (empty for none).
  virtual void date2IntAsked(const std::string& /*date*/) {}
  virtual void moduleRegistered(oapi::Module* /*module*/) {}
  // A module object destroyed (the base's destructor), by whomever.
  virtual void moduleObjectDeleted(const oapi::Module* /*module*/) {}
  virtual void modeRegistered(const MFDMODESPECEX& /*spec*/) {}
  // Every registration asked for, those the host refuses too.
  virtual void externRegistered(const ExternMFD* /*display*/, const MFDSPEC& /*spec*/) {}
  virtual void externUnregistered(const ExternMFD* /*display*/) {}
  // An external display destroyed, by whomever.
  virtual void externDeleted(const ExternMFD* /*display*/) {}
  // A display that a panel's display object registered joined the host's
  // list or left it: what the host gives as that panel's displays changed.
  virtual void panelDisplaysChanged(int /*panel*/) {}
  virtual void modeRequested(const ExternMFD* /*display*/, int /*mode*/, bool /*accepted*/) {}
  virtual void vesselAimed(const ExternMFD* /*display*/, ObjectHandle /*vessel*/) {}
  // oapiGetVesselByIndex, with the index asked for.
  virtual void vesselByIndexAsked(int /*index*/) {}
  virtual void buttonInput(const ExternMFD* /*display*/, int /*button*/, int /*event*/, bool /*used*/) {}
  virtual void keyInput(const ExternMFD* /*display*/, DWORD /*key*/, bool /*used*/) {}
  // An exit function of a test library, as the library reports it.
  virtual void exitCalled(const std::string& /*function*/, HINSTANCE /*instance*/) {}

 protected:
  ~HostObserver() = default;
};

}  // namespace standin
