// The two lines of the simulator that a stand-in host can be: where they
// differ in what reaches a module, each part asks the line it was made for.
#pragma once

namespace standin {

enum class HostLine {
  Line2016,  // the 2016 edition and its updates
  Today,     // the line released since
};

// The MFD refresh interval a pilot has until changing it in the options, in
// seconds of simulation time.
constexpr double defaultRedrawInterval(HostLine line) { return line == HostLine::Line2016 ? 1.0 : 0.5; }

// After a deletion the 2016 line closes the gap in the vessel list; today's
// moves the last vessel into it.
constexpr bool closesGapOnDeletion(HostLine line) { return line == HostLine::Line2016; }

// Unloading a module: the 2016 line deletes the module object it
// registered; today's deletes only one the host made itself.
constexpr bool deletesRegisteredModuleObject(HostLine line) { return line == HostLine::Line2016; }

// The 2016 line keeps a display's id in a signed 32-bit int and tests only
// id < 12 before reading its table of cockpit MFDs at that id.
constexpr bool keepsSignedDisplayIds(HostLine line) { return line == HostLine::Line2016; }

constexpr const char* lineName(HostLine line) { return line == HostLine::Line2016 ? "2016" : "today"; }

}  // namespace standin
