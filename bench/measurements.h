// The two timings of the mode, shared by the Google Benchmark program and our
// own timing program: a mirror's repaint against the bare copy and text it
// consists of, and the host's frame after many openings of the mode against
// the frame of a fresh host.
//
// The stand-in host makes the host built last the current one, and the host
// interface acts on the current host. So two hosts are never used at once:
// a fresh host is built on top of a longer-lived one, used, and destroyed
// before the older one is used again.
#pragma once

#include <memory>
#include <string>

#include "host/oapi.h"
#include "standin/host.h"

namespace proxabench {

constexpr int kMirrorSize = 256;
constexpr int kOpenings = 10000;

constexpr double kRepaintGoal = 1.10;
constexpr double kFrameGoal = 1.05;

// A host with the scene of the tests (three vessels and a planet), the module
// loaded and one mirror open on an MFD of the second vessel's panel, after
// `openings` earlier openings and closings of the mode on that MFD.
class Scene {
 public:
  // Null with a message when the module cannot be loaded or the mode opened.
  static std::unique_ptr<Scene> create(int openings, std::string* error);
  ~Scene();

  // The mirror's own repaint, straight into its panel's surface.
  void repaintMirror();
  // What the repaint is made of, done directly on the same surfaces.
  void repaintBare();
  void frame();

  // True when both repaints leave the same picture, so they do equal work.
  bool repaintsAgree();
  int externDisplays() const;
  const std::string& targetName() const { return name_; }

 private:
  Scene() = default;

  std::unique_ptr<standin::Host> host_;
  int panel_ = 0;
  MFD* mirror_ = nullptr;
  HDC target_ = nullptr;
  HDC remote_ = nullptr;
  std::string name_;
};

struct Comparison {
  int rounds = 0;
  double measuredNs = 0;  // median time of one call
  double baselineNs = 0;
  double pairedRatio = 0;  // median of the rounds' own ratios
  double ratio() const { return measuredNs / baselineNs; }
};

// Repaints of one scene's mirror against the bare calls, interleaved.
bool compareRepaint(int rounds, int callsPerSample, Comparison* result, std::string* error);

// Frames of a host that has seen kOpenings openings against frames of a
// fresh host, interleaved; a new fresh host is built for every round.
bool compareFrame(int rounds, int framesPerSample, Comparison* result, std::string* error);

// The comparison in one line of medians, then its ratio with the goal.
void printComparison(const char* title, const char* ratioLabel, const Comparison& comparison, double goal);

}  // namespace proxabench
