#include "tools/command_table.h"

#include <type_traits>

#include "tools/host_buttons.h"
#include "tools/panel_session.h"

namespace panel {
namespace {

// A session's method as a row's handler; the observing ones take no command.
template <auto method>
Outcome call(Session& session, const Command& command) {
  // The method's own signature decides here, not the row's step flag. The branch not taken is
  // discarded when compiling, so a method without a Command parameter does not have to fit the
  // first call. Every instantiation has the same signature, which lets one column hold handlers
  // for both forms.
  if constexpr (std::is_invocable_v<decltype(method), Session&, const Command&>) return (session.*method)(command);
  else return (session.*method)();
}

// Words for the bool in the step column. The rows marked observes print, write pictures, give help
// or end the session; save and load count as steps.
constexpr bool step = true;
constexpr bool observes = false;
constexpr ArgumentKind none = ArgumentKind::None;
constexpr CommandGroup scene = CommandGroup::Scene;
constexpr CommandGroup cockpit = CommandGroup::Cockpit;
constexpr CommandGroup raw = CommandGroup::Raw;
constexpr CommandGroup files = CommandGroup::Files;

// Numbered as the stand-in's cockpit numbers the host's buttons.
constexpr auto clickMeaning = [] {
  FixedText<128> text;
  text << "click button N of the current MFD, held FRAMES frames (default 0); " << hostButtonNames.view();
  return text;
}();

// The script runner reads these itself, as they run lines of their own or
// tell the lines typed; a session alone has neither.
Outcome runByScript(Session&, const Command& command) {
  return failed(std::string(commandRow(command.verb).name) + " runs in a script or at the prompt only");
}

}  // namespace

// A friend of Session's, for its handlers.
std::span<const CommandRow> commandTable() {
  using K = ArgumentKind;
  // clang-format off
  static constexpr CommandRow rows[] = {
      // verb, name, aliases, arguments, what the first and the second name, step, handler, group, usage, meaning
      {Verb::Vessel, "vessel", "", Args::Text, none, none, step, call<&Session::addObject>, scene, "vessel NAME", "add a vessel to the scene"},
      {Verb::Planet, "planet", "", Args::Text, none, none, step, call<&Session::addObject>, scene, "planet NAME", "add a planet (an object that is no vessel)"},
      {Verb::Delete, "delete", "", Args::Text, K::Vessel, none, step, call<&Session::deleteVessel>, scene, "delete NAME", "remove a vessel, and the MFDs of its panel"},
      {Verb::Open, "open", "", Args::Open, K::Vessel, none, step, call<&Session::open>, scene, "open VESSEL [WxH]", "open a ProxaMFD MFD (default 256x256) on the vessel's panel; it becomes current"},
      {Verb::Select, "select", "", Args::Text, K::Mfd, none, step, call<&Session::select>, scene, "select N|Left|Right", "make MFD N current, or the cockpit's Left or Right MFD"},
      {Verb::Mode, "mode", "", Args::Text, K::Mode, none, step, call<&Session::switchMode>, scene, "mode NAME", "switch the current MFD to the mode of that name"},
      {Verb::Launchpad, "launchpad", "", Args::Text, none, none, step, call<&Session::launchpad>, scene, "launchpad off|on", "back to the Launchpad: the session ends, ProxaMFD is unloaded (off) or loaded (on), an empty one starts"},
      {Verb::Frames, "frames", "", Args::Number, none, none, step, call<&Session::runFrames>, scene, "frames N", "run N frames of the simulation (a tenth of a second of real time each)"},
      {Verb::Pause, "pause", "", Args::None, none, none, step, call<&Session::pause>, scene, "pause", "pause the simulation: no simulation time passes, no display redraws on its timer, clicks and keys reach nothing"},
      {Verb::Resume, "run", "", Args::None, none, none, step, call<&Session::resume>, scene, "run", "let the simulation run again after pause"},
      {Verb::Warp, "warp", "", Args::Decimal, none, none, step, call<&Session::warp>, scene, "warp X", "time acceleration X (0.1 to 100000): displays redraw X times as often, at most 10 times a second"},
      {Verb::Refresh, "refresh", "", Args::Decimal, none, none, step, call<&Session::refresh>, scene, "refresh S", "the MFDs' refresh interval: S seconds of simulation time, 0.01 to 2 (1 on the 2016 line, 0.5 today)"},
      {Verb::Click, "click", "", Args::Click, none, none, step, call<&Session::click>, cockpit, "click N [FRAMES]", clickMeaning.c_str()},
      {Verb::RightClick, "right-click", "", Args::Click, none, none, step, call<&Session::click>, cockpit, "right-click N [FRAMES]", "the same with the right mouse button"},
      {Verb::Power, "pwr", "", Args::None, none, none, step, call<&Session::hostButton>, cockpit, "pwr", "PWR of the current MFD: it closes, or opens again in its last mode (Orbit when none)"},
      {Verb::SelectPage, "sel", "", Args::None, none, none, step, call<&Session::hostButton>, cockpit, "sel", "SEL of the current MFD: the mode page, its next page, closed after the last; nothing while off"},
      {Verb::MenuPage, "mnu", "", Args::None, none, none, step, call<&Session::hostButton>, cockpit, "mnu", "MNU of the current MFD: the button menu, or back; nothing while off"},
      {Verb::KeyLeft, "key-left", "", Args::Key, K::Key, none, step, call<&Session::shiftKey>, cockpit, "key-left K", "a key with left Shift down: to MFD 0 of the cockpit; Shift+esc is PWR"},
      {Verb::KeyRight, "key-right", "", Args::Key, K::Key, none, step, call<&Session::shiftKey>, cockpit, "key-right K", "a key with right Shift down: to MFD 1 of the cockpit"},
      {Verb::View, "view", "", Args::None, none, none, step, call<&Session::switchView>, cockpit, "view", "F8: the next cockpit view (glass, 2D panel, virtual); the cockpit's MFDs are made anew"},
      {Verb::SwitchPanel, "panel", "", Args::None, none, none, step, call<&Session::switchPanel>, cockpit, "panel", "the next 2D panel or virtual-cockpit position; the cockpit's MFDs are made anew"},
      {Verb::Instruments, "instruments", "", Args::None, none, none, step, call<&Session::changeOptions>, cockpit, "instruments", "a change on the options dialog's instrument page (today's line only); the cockpit's MFDs are made anew"},
      {Verb::Focus, "focus", "", Args::Text, K::Vessel, none, step, call<&Session::focus>, cockpit, "focus VESSEL", "give the vessel the focus: the cockpit's MFDs move to it, made anew"},
      {Verb::Disable, "disable", "", Args::Text, K::Mode, none, step, call<&Session::disable>, cockpit, "disable MODE", "disable a mode until the focus moves: refused, and cockpit MFDs in it close"},
      {Verb::Button, "button", "", Args::Button, none, K::Event, step, call<&Session::input>, raw, "button N [EVENT]", "button N (0-11) of the current MFD: press (the default), release, held..."},
      {Verb::Key, "key", "", Args::Key, K::Key, none, step, call<&Session::input>, raw, "key K", "a key to the current MFD: S, 1, esc, enter..., or a scan code in hex such as 0x1F"},
      {Verb::Save, "save", "", Args::Text, K::File, none, step, call<&Session::save>, files, "save FILE", "save the scene: in the simulator's format when loaded from it, else (or as NAME.scene) as a scene file"},
      {Verb::Load, "load", "", Args::Text, K::File, none, step, call<&Session::load>, files, "load FILE", "start a fresh host from a scenario file: the simulator's own, or a scene file"},
      {Verb::Picture, "picture", "", Args::Text, K::File, none, observes, call<&Session::picture>, files, "picture FILE", "write a PNG of the current MFD in its panel"},
      {Verb::CockpitPicture, "cockpit", "", Args::Text, K::File, none, observes, call<&Session::cockpitPicture>, files, "cockpit FILE", "write a PNG of every MFD of the focus vessel's cockpit, named Left, Right, 3..."},
      {Verb::Menu, "menu", "", Args::None, none, none, observes, call<&Session::menu>, files, "menu", "print the current MFD's button menu"},
      {Verb::State, "state", "", Args::None, none, none, observes, call<&Session::state>, files, "state", "print target, remote mode, status, page and labels"},
      {Verb::Mfds, "mfds", "", Args::None, none, none, observes, call<&Session::listMfds>, files, "mfds", "list the MFDs: vessel, size, mode, status; * marks the current one"},
      {Verb::Sheet, "sheet", "", Args::Text, K::File, none, observes, call<&Session::sheet>, files, "sheet FILE", "write a PNG of every picture taken so far"},
      {Verb::Source, "source", "", Args::Text, K::File, none, observes, runByScript, files, "source FILE", "run the commands of a script here, its faults told as FILE:LINE; found as load finds a file"},
      {Verb::History, "history", "", Args::None, none, none, observes, runByScript, files, "history", "list the lines typed at the prompt, numbered, the oldest first"},
      {Verb::Help, "help", "", Args::Topic, K::Command, none, observes, call<&Session::help>, files, "help [COMMAND]", "list the commands, or tell one"},
      {Verb::Quit, "quit", "exit q", Args::None, none, none, observes, call<&Session::quit>, files, "quit", "end the session (exit and q too)"},
  };
  // clang-format on
  constexpr auto inVerbOrder = [] {
    for (std::size_t i = 0; i < std::size(rows); ++i) {
      if (rows[i].verb != static_cast<Verb>(i)) return false;
    }
    return static_cast<std::size_t>(rows[std::size(rows) - 1].verb) == static_cast<std::size_t>(Verb::Quit);
  };
  static_assert(inVerbOrder(), "a row for each verb, in the enum's order, Quit the last");
  return rows;
}

// Indexes without a bounds check, so verb must be one of the enum's values and not a number cast
// to it.
const CommandRow& commandRow(Verb verb) { return commandTable()[static_cast<std::size_t>(verb)]; }

// Splits the aliases at blanks: "exit q" gives "exit" at the blank in position 4, leaves "q", and
// takes that whole since no blank follows. The views point into the row's own text and are not
// copies.
std::vector<std::string_view> aliasesOf(const CommandRow& row) {
  std::vector<std::string_view> found;
  std::string_view rest = row.aliases;
  while (!rest.empty()) {
    const std::size_t blank = rest.find(' ');
    // A blank at position 0 comes from a leading or doubled blank and adds no alias.
    if (blank != 0) found.push_back(rest.substr(0, blank));
    // Has to come before the prefix is removed: npos + 1 wraps to 0, so nothing would be taken off
    // and the loop would not end.
    if (blank == std::string_view::npos) break;
    rest.remove_prefix(blank + 1);
  }
  return found;
}

// Matches whole words exactly, with no abbreviations and no folding of case. The names of all rows
// are tried before any alias, so an alias in an early row cannot hide the name of a later one. "q"
// is no row's name, so it falls through to the second pass and gives the row of quit. An unknown
// word gives nullptr, which the caller must test for.
const CommandRow* commandRow(std::string_view name) {
  for (const CommandRow& row : commandTable()) {
    if (name == row.name) return &row;
  }
  for (const CommandRow& row : commandTable()) {
    for (std::string_view alias : aliasesOf(row)) {
      if (name == alias) return &row;
    }
  }
  return nullptr;
}

}  // namespace panel
