// The timings of the mode and of the stand-in host, shared by the Google
// Benchmark program and our own timing program. Each comparison runs its
// measurement and its baseline side by side, interleaved round by round, so
// that a shared machine's ups and downs fall on both.
//
// The stand-in host makes the host built last the current one, and the host
// interface acts on the current host; and a module's library, as on Windows,
// is initialised only by its first load in a process. So two hosts never
// live at once: each is built, used and destroyed before the next.
#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bench/goal_verdict.h"
#include "host/oapi.h"
#include "platform/surface.h"
#include "standin/host.h"

namespace proxabench {

constexpr int kMirrorSize = 256;
constexpr int kOpenings = 10000;
constexpr int kClockRunFrames = 6000;  // some 9 minutes of the host's real time

// A host with the standard scene (three vessels and a planet), as many more
// vessels as asked, the module loaded and one mirror open on an MFD of the
// second vessel's panel, after `openings` earlier openings and closings of
// the mode on that MFD. The mirror is aimed at the last vessel of the list.
class Scene {
 public:
  // Null with a message when the module cannot be loaded or the mode opened.
  // An observer given is told from the host's start; it must outlive the scene.
  static std::unique_ptr<Scene> create(int openings, std::string* error, int vessels = 3,
                                       standin::HostObserver* observer = nullptr);
  ~Scene();

  // The mirror's own repaint, straight into its panel's surface.
  void repaintMirror();
  // What the repaint is made of, done directly on the same surfaces, all of
  // it and each part alone.
  void repaintBare();
  void copyBare();
  void textBare();
  void frame();
  // The pixels the repaint copies from and to.
  const platform::Pixel* remotePixels() const;
  platform::Pixel* targetPixels();

  // True when both repaints leave the same picture, so they do equal work.
  bool repaintsAgree();
  int externDisplays() const;
  const std::string& targetName() const { return name_; }
  standin::Host& host() { return *host_; }

 private:
  Scene() = default;

  std::unique_ptr<standin::Host> host_;
  int panel_ = 0;
  MFD* mirror_ = nullptr;
  platform::Surface* targetSurface_ = nullptr;
  HDC target_ = nullptr;
  HDC remote_ = nullptr;
  std::string name_;
};

// A mirror's repaint against the bare BitBlt and DrawTextA it is made of and
// against a memcpy of the same bytes, with the two parts timed alone.
struct RepaintFigures {
  int vessels = 0;
  std::string target;  // the name the mirror writes
  Comparison againstBare;
  Comparison againstMemcpy;
  // The repaint less what the bare calls take beyond the memcpy, against the
  // memcpy: the mirror's own share, the system's GDI left out.
  Comparison ownAgainstMemcpy;
  double copyNs = 0;  // BitBlt alone
  double textNs = 0;  // DrawTextA alone
};

// The host after kOpenings openings and closings against a fresh one: the
// frame's time, the heap it kept and whether its records add up.
struct OpeningsFigures {
  Comparison frame;
  bool heapTold = false;     // the platform tells the heap in use
  long long heapGrowth = 0;  // bytes, the opened host's over the fresh one's
  long long piecesKept = 0;  // blocks by operator new (natively)
  bool recordsAddUp = false;
  std::vector<std::string> misuses;
};

// A scene of MFD blocks against a tenth as many, each applied to a fresh
// host, captured and the host torn down, in the same rounds, with the same
// heap traffic on plain memory at both sizes. Per block.
struct SceneScaleFigures {
  // The larger scene against the smaller plus what the plain memory took
  // more per block at the larger size: what the host and the module add.
  Comparison applyAndCapture;
  Comparison teardown;
  // The same without the memory, and the plain memory's own.
  Comparison applyAlone, teardownAlone;
  Comparison plainApply, plainTeardown;
  double piecesPerBlock = 0;  // heap blocks a scene's MFD block holds
  double bytesPerBlock = 0;
};

// A frame with 1,000 mirrors of size x size against a frame with one, per
// mirror, and the same pixel traffic on plain buffers in the same rounds.
struct MirrorFrameFigures {
  int size = 0;
  Comparison frame;  // per mirror, 1,000 mirrors / one
  // Per buffer, the same writes and copies on 1,000 pairs of plain buffers
  // / on one pair, by memset and memcpy.
  Comparison memory;
  // Per mirror, the 1,000 mirrors' frame against the one mirror's frame plus
  // what the memory alone took more per buffer at 1,000: what the module and
  // the host add over the machine's memory.
  Comparison overMemory;
};

// SH+ pressed with the target near the end of a long list of vessels
// against near its start, in the same host.
struct NextVesselFigures {
  int vessels = 0;
  Comparison nearEnd;  // per press
};

// Loading a simulator's scenario of many ships into a fresh host and saving
// it again, against copying the file and counting its lines.
struct ScenarioFileFigures {
  int ships = 0;
  std::size_t bytes = 0;
  std::size_t lines = 0;
  bool savedAsLoaded = false;  // the save gave the file back byte for byte
  Comparison loadAndSave;
};

// The million-block scene: built, captured and torn down once.
struct MillionFigures {
  int blocks = 0;
  double applySeconds = 0;
  double captureSeconds = 0;
  double teardownSeconds = 0;
  bool complete = false;  // every block came back in the capture
};

// A long run on the host's clock with the mirror committed on a remote
// display whose picture changes at every redraw (see clock_run.cpp).
struct ClockRunFigures {
  std::string line;  // of the host
  int frames = 0;
  int framesBehind = 0;      // frames after which the mirror showed an older picture than its remote
  int mostFramesBehind = 0;  // the longest of those stretches
  int remoteRedraws = 0;
  int mirrorRedraws = 0;
  std::vector<std::string> misuses;
  // The mirror's repaints per repaint of its remote display.
  double repaintRatio() const { return remoteRedraws > 0 ? double(mirrorRedraws) / remoteRedraws : 0; }
};

bool compareRepaint(int vessels, int rounds, int callsPerSample, RepaintFigures* result, std::string* error);
// One VESSEL line naming the last vessel, read by a mirror, at 3,000 vessels
// against 1,000.
bool compareVesselLine(int rounds, Comparison* result, std::string* error);
// Applying a scene of `blocks` MFD blocks and capturing it again, and the
// host's teardown after, against a tenth as many.
bool compareSceneScale(int rounds, int blocks, SceneScaleFigures* result, std::string* error);
bool loadMillionBlocks(MillionFigures* result, std::string* error);
bool compareNextVessel(int rounds, int vessels, NextVesselFigures* result, std::string* error);
bool compareScenarioFiles(int rounds, int ships, ScenarioFileFigures* result, std::string* error);
bool compareMirrorFrame(int rounds, int size, MirrorFrameFigures* result, std::string* error);
bool compareOpenings(int rounds, int framesPerSample, OpeningsFigures* result, std::string* error);
bool runOnTheClock(standin::HostLine line, int frames, ClockRunFigures* result, std::string* error);

// Every comparison, printed with its goal, what it compares and why, then
// the verdict. The exit status: 0 when every goal is met and every check
// holds, 1 when not or when a comparison cannot run (the reason on stderr).
struct Options {
  int rounds = 101;
  bool millionBlocks = true;
  // Each MFD takes two surfaces, and on Windows each surface two of the
  // 10,000 GDI objects a process may have: there the scene is smaller.
#ifdef _WIN32
  int sceneBlocks = 2000;
#else
  int sceneBlocks = 100000;
#endif
  int nextVesselList = 100000;
  int scenarioShips = 100000;
};
int runComparisons(const Options& options, std::FILE* out);

}  // namespace proxabench
