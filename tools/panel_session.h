// A session of the panel tool: one stand-in host at a time with the module
// loaded, the MFDs opened on it, and the pictures taken so far. Commands run
// against it one by one.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "standin/host.h"
#include "standin/scenario_file.h"
#include "tools/command_table.h"
#include "tools/contact_sheet.h"
#include "tools/display_changes.h"
#include "tools/input_outcome.h"
#include "tools/mirror_view.h"
#include "tools/panel_command.h"

namespace panel {

struct Outcome {
  bool ok = true;
  std::string message;  // why it failed
  bool quit = false;
};

// A command that failed, with the reason the user is told.
inline Outcome failed(std::string message) { return {false, std::move(message), false}; }

class Session {
 public:
  // Output (paths written, state, menus, help) goes to out; files named
  // without a folder go to folder.
  explicit Session(std::ostream& out, std::string folder = ".");
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  // Makes the first host and loads the module into it.
  bool start(std::string* error);
  // Quiet: no line of confirmation after a command that changes the scene
  // or writes a file; what is asked for (state, mfds, menu, help) and notes
  // still come.
  void setQuiet(bool quiet) { quiet_ = quiet; }
  // The line of the simulator every host of the session is, from the next
  // one made (start, load) on.
  void setLine(standin::HostLine line) { line_ = line; }
  // Where every host made from the next one on reports its misuses; none:
  // the sink for new hosts (a test's referee), if any.
  void setMisuseSink(standin::MisuseSink* sink) { misuseSink_ = sink; }
  Outcome run(const Command& command);

  // The names an argument of that kind may take now: the vessels, the
  // modes, the MFDs; for completion at the prompt.
  std::vector<std::string> namesFor(ArgumentKind kind);

  // The file a command's FILE names, as load finds it.
  std::string pathOf(const std::string& file) const { return inFolder(file); }

  const std::vector<Picture>& pictures() const { return pictures_; }
  standin::Host* host() { return host_.get(); }

 private:
  // The table's rows name the handlers below.
  friend std::span<const CommandRow> commandTable();

  Outcome addObject(const Command& command);
  Outcome deleteVessel(const Command& command);
  Outcome open(const Command& command);
  Outcome select(const Command& command);
  Outcome switchMode(const Command& command);
  Outcome input(const Command& command);
  // The pilot's inputs, through the host's cockpit (session_cockpit.cpp).
  Outcome click(const Command& command);
  Outcome hostButton(const Command& command);
  Outcome shiftKey(const Command& command);
  Outcome switchView();
  Outcome switchPanel();
  Outcome changeOptions();
  Outcome focus(const Command& command);
  Outcome disable(const Command& command);
  Outcome state();
  Outcome listMfds();
  Outcome menu();
  Outcome save(const Command& command);
  Outcome load(const Command& command);
  Outcome picture(const Command& command);
  Outcome cockpitPicture(const Command& command);
  // The PNG written, and the picture kept for the contact sheet.
  Outcome writePicture(const std::string& file, std::unique_ptr<platform::Surface> image);
  Outcome sheet(const Command& command);
  Outcome help(const Command& command);
  Outcome runFrames(const Command& command);
  // The module unticked or ticked between sessions (session_launchpad.cpp).
  Outcome launchpad(const Command& command);
  Outcome pause();
  Outcome resume();
  Outcome warp(const Command& command);
  Outcome refresh(const Command& command);
  Outcome quit();

  bool freshHost(std::string* error);
  // What the bench keeps of the scene goes with the session.
  void forgetScene();
  // The current MFD, or null with the reason in failed.
  standin::PanelMfd* currentPanel(Outcome& failed);
  // The mirror's remote display of an MFD, while it shows ProxaMFD.
  const ExternMFD* remoteOf(int panel);
  std::optional<MirrorView> mirrorOf(int panel);
  // A display object was just made for the MFD: what it asks from now on
  // is its own.
  void opened(int panel);
  // The host makes display objects anew on its own (PWR, a view switch, a
  // change of focus...): each MFD whose mirror has a new remote display is
  // taken as just opened. Only the MFDs whose displays changed are looked
  // at, so a command costs the same however many MFDs there are.
  void noticeNewDisplays();

  // What an MFD is as the host has it, to tell what an input changed.
  struct Look {
    bool exists = false;
    bool open = false;  // it has a display object
    int mode = 0;
    standin::MfdPage page = standin::MfdPage::Mode;
    int buttonPage = 0;
    int modePage = 0;          // which page of the mode page, while it is up
    std::uint64_t remote = 0;  // the serial of the mirror's remote display
  };
  Look look(int panel);
  // An MFD as it was before an input, and what the displays are given
  // from then on.
  struct InputWatch {
    Look before;
    InputOutcome::Watching inputs;
  };
  InputWatch watch(int panel);
  // What came of one input to an MFD, in one line: "mfd 1: target ...,
  // committed; click 0: passed on, the remote used it". hostKept: the host
  // took it for itself; listRemote: name the events the remote display got.
  void reportInput(int panel, const std::string& what, const InputWatch& watch, bool hostKept, bool used,
                   bool listRemote);
  // The MFD's summary: the mirror's target, remote mode and status, or its
  // mode; and the host's page when one is up.
  std::string summaryOf(int panel);
  // The focus vessel's MFDs, as mfds lists them, after a line that says
  // what happened to the cockpit.
  void writeCockpit(const std::string& head);
  std::string inFolder(const std::string& file) const;
  // Where the lines of confirmation go: nowhere when quiet.
  std::ostream& told() { return quiet_ ? silent_ : out_; }

  std::ostream& out_;
  std::ostream silent_{nullptr};
  bool quiet_ = false;
  std::string folder_;
  InputOutcome inputs_;            // outlives the host
  DisplayChanges displayChanges_;  // outlives the host
  std::unique_ptr<standin::Host> host_;
  int ownMode_ = 0;  // 0 while the module is unticked
  standin::HostLine line_ = standin::HostLine::Line2016;
  standin::MisuseSink* misuseSink_ = nullptr;
  bool moduleTicked_ = true;  // on the Launchpad's Modules tab
  int current_ = 0;
  int steps_ = 0;
  std::string lastAction_;
  std::vector<Picture> pictures_;
  // Of an MFD's display object when it was made: the serial of its
  // remote display, and the InvalidateButtons calls of the ones before it.
  struct Opened {
    std::uint64_t remote = 0;
    int buttonInvalidations = 0;
  };
  std::map<int, Opened> opened_;
  // MFDs that went with their vessel, and the vessel's name.
  std::map<int, std::string> closedWithVessel_;
  // The simulator's scenario the scene was loaded from: saving writes that
  // format over it. None: the scene files' own format.
  std::unique_ptr<standin::ScenarioFile> loadedScenario_;
};

}  // namespace panel
