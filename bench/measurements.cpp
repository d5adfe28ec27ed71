#include "bench/measurements.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

#include "bench/allocation_count.h"
#include "bench/goal_verdict.h"
#include "bench/goals.h"
#include "platform/file_io.h"
#include "platform/surface.h"
#include "standin/scenario_block.h"
#include "standin/scenario_file.h"
#include "standin/scene_file.h"
#include "testsupport/call_recorder.h"
#include "testsupport/heap_in_use.h"
#include "testsupport/pilot_view.h"
#include "testsupport/standard_scene.h"
#include "testsupport/temp_folder.h"

#ifdef _WIN32
#include <windows.h>
#endif

namespace proxabench {
namespace {

using Clock = std::chrono::steady_clock;

// Windows may queue GDI calls; what is queued belongs to the timed calls.
void finishDrawing() {
#ifdef _WIN32
  GdiFlush();
#endif
}

double seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

template <class Work>
double nanosecondsPerCall(int calls, Work&& work) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) work();
  finishDrawing();
  return seconds(start) * 1e9 / calls;
}

// Runs each piece of work once a round, first one first in even rounds and
// last one first in odd ones, after one round that is not kept. Each returns
// its time, or a negative one when it failed.
bool interleave(int rounds, const std::vector<std::function<double()>>& work, std::vector<Series>& times) {
  times.assign(work.size(), {});
  for (int round = -1; round < rounds; ++round) {
    for (std::size_t k = 0; k < work.size(); ++k) {
      const std::size_t which = round % 2 == 0 ? k : work.size() - 1 - k;
      const double time = work[which]();
      if (time < 0) return false;
      if (round >= 0) times[which].push_back(time);
    }
  }
  return true;
}

std::string vesselName(int index) { return "Vessel " + std::to_string(index); }

// A host with the standard scene made up to `vessels` vessels and the module
// loaded; the next host is only made once this one is gone.
std::unique_ptr<standin::Host> sceneHost(int vessels, testsupport::StandardScene& scene, std::string* error,
                                         standin::HostObserver* observer = nullptr) {
  auto host = std::make_unique<standin::Host>(observer);
  // The frames timed redraw every display, as the shortest refresh interval
  // has it: a frame's cost is that of its drawing.
  host->setRefreshInterval(0.01);
  if (!testsupport::buildStandardScene(*host, scene, error)) return nullptr;
  for (int i = static_cast<int>(scene.vessels.size()); i < vessels; ++i) host->addVessel(vesselName(i + 1));
  return host;
}

// Opens a mirror of the given size on the second vessel, aimed at `target`.
int openMirror(standin::Host& host, const testsupport::StandardScene& scene, int size, const std::string& target) {
  const int panel = host.openPanel(scene.vessels[1], size, size);
  if (!host.selectMode(panel, scene.ownMode)) return 0;
  standin::ScenarioBlock block({"VESSEL " + target});
  host.loadState(panel, block);
  return panel;
}

}  // namespace

// --- the repaint -------------------------------------------------------------

std::unique_ptr<Scene> Scene::create(int openings, std::string* error, int vessels, standin::HostObserver* observer) {
  std::unique_ptr<Scene> scene(new Scene);
  testsupport::StandardScene standard;
  scene->host_ = sceneHost(vessels, standard, error, observer);
  if (!scene->host_) return nullptr;
  standin::Host& host = *scene->host_;
  // With more vessels the standard scene's last one moves to the end of the
  // list: the mirror aimed at the last vessel then writes the same name with
  // any number of vessels, and a repaint differs only in the vessels it has.
  if (vessels > static_cast<int>(standard.vessels.size())) {
    const std::string name = host.nameOf(standard.vessels.back());
    host.removeVessel(standard.vessels.back());
    host.addVessel(name);
  }
  scene->panel_ = host.openPanel(standard.vessels[1], kMirrorSize, kMirrorSize);
  for (int i = 0; i < openings; ++i) {
    host.selectMode(scene->panel_, standard.ownMode);
    host.leaveMode(scene->panel_);
  }
  if (!host.selectMode(scene->panel_, standard.ownMode) || host.externDisplays().empty()) {
    if (error) *error = "the mode gave no mirror with a remote display";
    return nullptr;
  }
  const std::string last = host.nameOf(host.vesselByIndex(static_cast<int>(host.vesselCount()) - 1));
  standin::ScenarioBlock aim({"VESSEL " + last});
  host.loadState(scene->panel_, aim);
  standin::PanelMfd* panel = host.panel(scene->panel_);
  scene->mirror_ = panel->display;
  scene->targetSurface_ = panel->surface.get();
  scene->target_ = panel->surface->dc();
  ExternMFD* remote = host.externDisplays().back();
  scene->remote_ = standin::externSurface(remote)->dc();
  scene->name_ = host.nameOf(remote->GetVessel());
  if (scene->name_ != last) {
    if (error) *error = "the mirror did not turn to the last vessel";
    return nullptr;
  }
  // The remote display gets its picture, so there is something to copy.
  host.frame();
  return scene;
}

Scene::~Scene() = default;

void Scene::repaintMirror() { mirror_->DrawDisplay(target_); }

const platform::Pixel* Scene::remotePixels() const {
  return standin::externSurface(host_->externDisplays().back())->pixels();
}

platform::Pixel* Scene::targetPixels() {
  // The panel's surface is ours to write; it only hands its pixels out read-only.
  return const_cast<platform::Pixel*>(host_->panel(panel_)->surface->pixels());
}

void Scene::copyBare() { BitBlt(target_, 0, 0, kMirrorSize, kMirrorSize, remote_, 0, 0, SRCCOPY); }

void Scene::textBare() { testsupport::drawTargetName(*targetSurface_, name_.c_str()); }

void Scene::repaintBare() {
  copyBare();
  textBare();
}

void Scene::frame() { host_->frame(); }

bool Scene::repaintsAgree() {
  platform::Surface& surface = *host_->panel(panel_)->surface;
  const std::size_t count = static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  surface.fill(0);
  repaintMirror();
  std::vector<platform::Pixel> byMirror(surface.pixels(), surface.pixels() + count);
  surface.fill(0);
  repaintBare();
  return std::memcmp(byMirror.data(), surface.pixels(), count * sizeof(platform::Pixel)) == 0;
}

int Scene::externDisplays() const { return static_cast<int>(host_->externDisplays().size()); }

bool compareRepaint(int vessels, int rounds, int callsPerSample, RepaintFigures* result, std::string* error) {
  std::unique_ptr<Scene> scene = Scene::create(0, error, vessels);
  if (!scene) return false;
  if (!scene->repaintsAgree()) {
    if (error) *error = "the mirror's repaint and the bare calls leave different pictures";
    return false;
  }
  // The very bytes the repaint copies, from the remote display's surface to
  // the panel's, moved by memcpy itself. (A copy between two buffers of our
  // own could be slower or faster only for where they happen to lie.)
  const std::size_t bytes = static_cast<std::size_t>(kMirrorSize) * kMirrorSize * sizeof(platform::Pixel);
  const platform::Pixel* from = scene->remotePixels();
  platform::Pixel* to = scene->targetPixels();
  void* (*volatile copy)(void*, const void*, std::size_t) = std::memcpy;
  auto timed = [&](auto work) { return [=] { return nanosecondsPerCall(callsPerSample, work); }; };
  std::vector<Series> times;
  if (!interleave(
          rounds,
          {timed([&] { scene->repaintMirror(); }), timed([&] { scene->repaintBare(); }),
           timed([&] { copy(to, from, bytes); }), timed([&] { scene->copyBare(); }), timed([&] { scene->textBare(); })},
          times)) {
    return false;
  }
  result->vessels = vessels;
  result->target = scene->targetName();
  result->againstBare = pairRounds(times[0], times[1]);
  result->againstMemcpy = pairRounds(times[0], times[2]);
  // Round by round, the repaint less what the bare calls took beyond the
  // copy of its pixels: the mirror's own share over the memcpy.
  Series own;
  for (std::size_t i = 0; i < times[0].size(); ++i) own.push_back(times[0][i] - times[1][i] + times[2][i]);
  result->ownAgainstMemcpy = pairRounds(own, times[2]);
  result->copyNs = median(times[3]);
  result->textNs = median(times[4]);
  return true;
}

// --- scale -------------------------------------------------------------------

bool compareVesselLine(int rounds, Comparison* result, std::string* error) {
  constexpr int lineReads = 200;
  auto reads = [&](int vessels) {
    return [=]() -> double {
      testsupport::StandardScene scene;
      std::unique_ptr<standin::Host> host = sceneHost(vessels, scene, error);
      if (!host) return -1;
      const std::string last = vesselName(vessels);
      const int panel = openMirror(*host, scene, 32, last);
      if (panel == 0) return -1;
      return nanosecondsPerCall(lineReads, [&] {
        standin::ScenarioBlock block({"VESSEL " + last});
        host->loadState(panel, block);
      });
    };
  };
  std::vector<Series> times;
  if (!interleave(rounds, {reads(3000), reads(1000)}, times)) return false;
  *result = pairRounds(times[0], times[1]);
  return true;
}

namespace {

standin::SceneFile sceneOfBlocks(int blocks) {
  standin::SceneFile scene;
  scene.vessels.assign(std::begin(testsupport::standardVessels), std::end(testsupport::standardVessels));
  scene.planets = {testsupport::standardPlanet};
  scene.mfds.assign(static_cast<std::size_t>(blocks),
                    standin::SceneMfd{"Borealis", 4, 4, testsupport::ownModeName, {"VESSEL Cygnus", "MODE 2"}, 0});
  return scene;
}

// Applies the scene to a fresh host and captures it again: the seconds each
// took, or false.
bool applyAndCapture(const standin::SceneFile& scene, double* applying, double* capturing, double* teardown,
                     bool* complete, std::string* error) {
  auto host = std::make_unique<standin::Host>();
  if (!testsupport::loadOwnModule(*host, nullptr, error)) return false;
  Clock::time_point start = Clock::now();
  if (!standin::applyScene(*host, scene, nullptr, error)) return false;
  *applying = seconds(start);
  start = Clock::now();
  const standin::SceneFile captured = standin::captureScene(*host);
  *capturing = seconds(start);
  if (complete)
    *complete = captured.mfds.size() == scene.mfds.size() && captured.mfds.back().lines == scene.mfds.back().lines;
  start = Clock::now();
  host.reset();
  if (teardown) *teardown = seconds(start);
  return true;
}

}  // namespace

namespace {

// What a scene holds per MFD block on the heap once applied: blocks taken by
// operator new and bytes.
struct Footprint {
  double pieces = 0;
  double bytes = 0;
};

bool footprintOf(const standin::SceneFile& scene, Footprint* result, std::string* error) {
  auto host = std::make_unique<standin::Host>();
  if (!testsupport::loadOwnModule(*host, nullptr, error)) return false;
  const long long piecesBefore = liveAllocations();
  const long long bytesBefore = testsupport::heapInUse();
  if (!standin::applyScene(*host, scene, nullptr, error)) return false;
  const double blocks = static_cast<double>(scene.mfds.size());
  result->bytes = static_cast<double>(testsupport::heapInUse() - bytesBefore) / blocks;
  result->pieces = static_cast<double>(liveAllocations() - piecesBefore) / blocks;
  // A Windows program counts only its own: the host's blocks are told by
  // their bytes, in pieces of a size its objects have.
  constexpr double typicalPiece = 64;
  if (result->pieces < 1) result->pieces = std::max(1.0, result->bytes / typicalPiece);
  return true;
}

// The same heap traffic as a scene of `blocks` MFD blocks, on plain memory:
// as many pieces of the same mean size, each taken and written, all read
// back, then given back part by part, as the host's parts tear down.
// The seconds of the building and reading, and of the giving back.
bool plainScene(int blocks, const Footprint& footprint, double* building, double* teardown, std::string* error) {
  void* (*volatile fill)(void*, int, std::size_t) = std::memset;
  const std::size_t count = static_cast<std::size_t>(footprint.pieces * blocks + 0.5);
  // The heap's own header of each block is in the bytes it holds.
  constexpr std::size_t header = sizeof(void*);
  const std::size_t held = static_cast<std::size_t>(footprint.bytes / footprint.pieces);
  const std::size_t size = std::max<std::size_t>(held > header ? held - header : 1, 1);
  std::vector<unsigned char*> pieces;
  Clock::time_point start = Clock::now();
  pieces.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    auto* piece = static_cast<unsigned char*>(std::malloc(size));
    if (!piece) {
      if (error) *error = "the plain scene's memory could not be had";
      for (unsigned char* taken : pieces) std::free(taken);
      return false;
    }
    fill(piece, static_cast<int>(i), size);
    pieces.push_back(piece);
  }
  unsigned sum = 0;
  for (const unsigned char* piece : pieces) sum += piece[size - 1];
  *building = seconds(start);
  // The host's parts each own their state and are torn down one after the
  // other: the first piece of every block is given back, then the second of
  // every block, and so on, each step a block's length away from the last.
  const std::size_t perBlock = std::max<std::size_t>(1, count / static_cast<std::size_t>(std::max(blocks, 1)));
  start = Clock::now();
  for (std::size_t first = 0; first < perBlock; ++first) {
    for (std::size_t i = first; i < count; i += perBlock) std::free(pieces[i]);
  }
  pieces = {};
  *teardown = seconds(start);
  // Read back, so that the work cannot be dropped.
  if (count > 0 && sum == ~0u) {
    if (error) *error = "the plain scene read back what it never wrote";
    return false;
  }
  return true;
}

}  // namespace

bool compareSceneScale(int rounds, int blocks, SceneScaleFigures* result, std::string* error) {
  const int fewer = blocks / 10;
  const standin::SceneFile large = sceneOfBlocks(blocks);
  const standin::SceneFile small = sceneOfBlocks(fewer);
  Footprint footprint;
  if (!footprintOf(small, &footprint, error)) return false;
  result->piecesPerBlock = footprint.pieces;
  result->bytesPerBlock = footprint.bytes;
  // Each scene's teardown is kept beside its round's other time, per block.
  Series teardowns[4];
  auto timed = [&](const standin::SceneFile& scene, Series& teardown) {
    return [&]() -> double {
      double applying = 0, capturing = 0, tearingDown = 0;
      if (!applyAndCapture(scene, &applying, &capturing, &tearingDown, nullptr, error)) return -1;
      const double count = static_cast<double>(scene.mfds.size());
      teardown.push_back(tearingDown * 1e9 / count);
      return (applying + capturing) * 1e9 / count;
    };
  };
  auto plain = [&](int count, Series& teardown) {
    return [&, count]() -> double {
      double building = 0, tearingDown = 0;
      if (!plainScene(count, footprint, &building, &tearingDown, error)) return -1;
      teardown.push_back(tearingDown * 1e9 / count);
      return building * 1e9 / count;
    };
  };
  std::vector<Series> times;
  if (!interleave(rounds,
                  {timed(large, teardowns[0]), timed(small, teardowns[1]), plain(blocks, teardowns[2]),
                   plain(fewer, teardowns[3])},
                  times))
    return false;
  // The round that is not kept is dropped from the teardowns too.
  for (Series& teardown : teardowns) teardown.erase(teardown.begin());
  // Round by round, per block: the smaller scene with what the plain memory
  // took more per block at the larger size.
  auto overMemory = [](const Series& large, const Series& small, const Series& plainLarge, const Series& plainSmall) {
    Series baseline;
    for (std::size_t i = 0; i < small.size(); ++i) baseline.push_back(small[i] + plainLarge[i] - plainSmall[i]);
    return pairRounds(large, baseline);
  };
  result->applyAndCapture = overMemory(times[0], times[1], times[2], times[3]);
  result->teardown = overMemory(teardowns[0], teardowns[1], teardowns[2], teardowns[3]);
  result->applyAlone = pairRounds(times[0], times[1]);
  result->teardownAlone = pairRounds(teardowns[0], teardowns[1]);
  result->plainApply = pairRounds(times[2], times[3]);
  result->plainTeardown = pairRounds(teardowns[2], teardowns[3]);
  return true;
}

bool loadMillionBlocks(MillionFigures* result, std::string* error) {
  result->blocks = 1000000;
  const standin::SceneFile scene = sceneOfBlocks(result->blocks);
  return applyAndCapture(scene, &result->applySeconds, &result->captureSeconds, &result->teardownSeconds,
                         &result->complete, error);
}

namespace {

// Per mirror, the frame of `mirrors` mirrors of size x size in a fresh host.
double mirrorFrameNs(int mirrors, int size, std::string* error) {
  // About the same time for each: more frames of the single mirror.
  const int frames = std::max(10, 20000 / mirrors);
  testsupport::StandardScene scene;
  std::unique_ptr<standin::Host> host = sceneHost(3, scene, error);
  if (!host) return -1;
  for (int i = 0; i < mirrors; ++i) {
    if (openMirror(*host, scene, size, "Aurora") == 0) return -1;
  }
  host->frame();
  return nanosecondsPerCall(frames, [&] { host->frame(); }) / mirrors;
}

// Per pair of buffers, the pixel traffic of that frame on `mirrors` pairs of
// plain buffers of the same size: the remote display cleared, the panel
// cleared, the remote picture copied onto it. memset and memcpy, called
// through pointers the compiler cannot see through, are the fastest the
// machine writes and copies.
double memoryFrameNs(int mirrors, int size, std::string* error) {
  void* (*volatile fill)(void*, int, std::size_t) = std::memset;
  void* (*volatile copy)(void*, const void*, std::size_t) = std::memcpy;
  const int frames = std::max(10, 20000 / mirrors);
  const std::size_t pixels = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  const std::size_t bytes = pixels * sizeof(platform::Pixel);
  std::vector<std::vector<platform::Pixel>> remotes(mirrors, std::vector<platform::Pixel>(pixels));
  std::vector<std::vector<platform::Pixel>> panels(mirrors, std::vector<platform::Pixel>(pixels));
  unsigned char shade = 0;
  auto frame = [&] {
    ++shade;
    for (auto& remote : remotes) fill(remote.data(), shade, bytes);
    for (int i = 0; i < mirrors; ++i) {
      fill(panels[i].data(), static_cast<unsigned char>(~shade), bytes);
      copy(panels[i].data(), remotes[i].data(), bytes);
    }
  };
  frame();
  const double ns = nanosecondsPerCall(frames, frame) / mirrors;
  // Read back, so that the work cannot be dropped.
  const platform::Pixel written = 0x01010101u * shade;
  if (panels.back()[pixels - 1] != written) {
    if (error) *error = "the plain buffers' pixels were not written";
    return -1;
  }
  return ns;
}

}  // namespace

bool compareMirrorFrame(int rounds, int size, MirrorFrameFigures* result, std::string* error) {
  constexpr int many = 1000;
  auto frame = [&](int mirrors) { return [=] { return mirrorFrameNs(mirrors, size, error); }; };
  auto memory = [&](int mirrors) { return [=] { return memoryFrameNs(mirrors, size, error); }; };
  std::vector<Series> times;
  if (!interleave(rounds, {frame(many), frame(1), memory(many), memory(1)}, times)) return false;
  result->size = size;
  result->frame = pairRounds(times[0], times[1]);
  result->memory = pairRounds(times[2], times[3]);
  // Round by round: the one mirror's frame with what the memory took more
  // per buffer at 1,000 buffers in that round.
  Series oneMirrorAndMemory;
  for (std::size_t i = 0; i < times[1].size(); ++i)
    oneMirrorAndMemory.push_back(times[1][i] + times[2][i] - times[3][i]);
  result->overMemory = pairRounds(times[0], oneMirrorAndMemory);
  return true;
}

// --- many openings -----------------------------------------------------------

namespace {

// The heap in use and the blocks alive with a scene after `openings`
// openings and closings of the mode, measured while it lives.
bool heapWith(int openings, long long* bytes, long long* pieces, std::string* error) {
  std::unique_ptr<Scene> scene = Scene::create(openings, error);
  if (!scene) return false;
  *bytes = testsupport::heapInUse();
  *pieces = liveAllocations();
  return true;
}

}  // namespace

bool compareOpenings(int rounds, int framesPerSample, OpeningsFigures* result, std::string* error) {
  // Frames are timed after a few untimed ones, which bring the host's
  // memory back into the caches.
  constexpr int warmUpFrames = 3;
  // The heap with a fresh scene, and with one after the openings, each alone
  // (a module is loaded once in a process): what the openings left behind is
  // the difference. No one records the hosts' calls meanwhile.
  long long freshHeap = -1, freshPieces = 0, openedHeap = -1, openedPieces = 0;
  if (!heapWith(0, &freshHeap, &freshPieces, error) || !heapWith(kOpenings, &openedHeap, &openedPieces, error))
    return false;
  result->heapTold = freshHeap >= 0 && openedHeap >= 0;
  result->heapGrowth = openedHeap - freshHeap;
  result->piecesKept = openedPieces - freshPieces;
  // The same openings again, recorded, for what the host was asked.
  {
    testsupport::CallRecorder calls;  // outlives the host
    std::unique_ptr<Scene> opened = Scene::create(kOpenings, error, 3, &calls);
    if (!opened) return false;
    result->misuses = calls.misuses;
    // Every opening registered one remote display; all but the last were
    // withdrawn and deleted, and exactly one is registered.
    const int registrations = static_cast<int>(calls.registeredExternSpecs.size());
    result->recordsAddUp = registrations == kOpenings + 1 && calls.unregisteredExterns == kOpenings &&
                           calls.deletedExterns == kOpenings && opened->externDisplays() == 1;
  }
  // Each round builds both hosts anew, one after the other.
  auto frames = [&](int openings) {
    return [=]() -> double {
      std::unique_ptr<Scene> scene = Scene::create(openings, error);
      if (!scene) return -1;
      for (int i = 0; i < warmUpFrames; ++i) scene->frame();
      return nanosecondsPerCall(framesPerSample, [&] { scene->frame(); });
    };
  };
  std::vector<Series> times;
  if (!interleave(rounds, {frames(kOpenings), frames(0)}, times)) return false;
  result->frame = pairRounds(times[0], times[1]);
  return true;
}

// --- next vessel -------------------------------------------------------------

bool compareNextVessel(int rounds, int vessels, NextVesselFigures* result, std::string* error) {
  constexpr int presses = 100;
  testsupport::StandardScene scene;
  std::unique_ptr<standin::Host> host = sceneHost(vessels, scene, error);
  if (!host) return false;
  const int panel = openMirror(*host, scene, 32, vesselName(10));
  if (panel == 0 || host->label(panel, 0) != "SH+") {
    if (error) *error = "the mirror has no SH+ on its first button";
    return false;
  }
  // Each sample aims the mirror anew, untimed, and times the presses that
  // step it on from there.
  auto pressesFrom = [&](int first) {
    return [&, first]() -> double {
      standin::ScenarioBlock aim({"VESSEL " + vesselName(first)});
      host->loadState(panel, aim);
      const double ns = nanosecondsPerCall(presses, [&] { host->pressButton(panel, 0, BUTTON_EVENT_PRESS); });
      const ObjectHandle shown = host->externDisplays().back()->GetVessel();
      if (host->nameOf(shown) != vesselName(first + presses)) {
        if (error) *error = "SH+ did not step the mirror to the next vessel";
        return -1;
      }
      return ns;
    };
  };
  const int nearStart = 10;
  const int nearEnd = vessels - presses - 10;
  std::vector<Series> times;
  if (!interleave(rounds, {pressesFrom(nearEnd), pressesFrom(nearStart)}, times)) return false;
  result->vessels = vessels;
  result->nearEnd = pairRounds(times[0], times[1]);
  return true;
}

// --- a scenario's load and save ----------------------------------------------

namespace {

// A scenario's vessel names hold no blank.
std::string shipName(int index) { return "Ship" + std::to_string(index); }

// A scenario as the simulator writes one: the focus, a cockpit MFD on the
// mode, and `ships` vessels in orbit.
std::string scenarioOfShips(int ships) {
  std::string text =
      "BEGIN_DESC\r\n  A fleet\r\nEND_DESC\r\n\r\nBEGIN_ENVIRONMENT\r\n  System Sol\r\n  Date MJD 61400.5\r\n"
      "END_ENVIRONMENT\r\n\r\nBEGIN_FOCUS\r\n  Ship " +
      shipName(2) + "\r\nEND_FOCUS\r\n\r\nBEGIN_MFD Left\r\n  TYPE User\r\n  MODE " + testsupport::ownModeName +
      "\r\nVESSEL " + shipName(ships) + "\r\nMODE 1\r\nEND_MFD\r\n\r\nBEGIN_SHIPS\r\n";
  for (int i = 1; i <= ships; ++i) {
    text += shipName(i) +
            ":DeltaGlider\r\n  STATUS Orbiting Earth\r\n  RPOS -4321202.55 1203301.02 5012901.87\r\n"
            "  RVEL -5712.280 -987.140 -4321.801\r\n  AROT 10.00 -30.00 100.00\r\n  PRPLEVEL 0:1.000000\r\nEND\r\n";
  }
  return text + "END_SHIPS\r\n";
}

// A file written as cp writes one. A save replaces its file by a whole new
// one that it flushes to the disk first (platform/file_io.h): that is the
// disk's time, the same for any save of these bytes, and cp spends none, so
// both sides here leave it out.
bool writePlainly(const std::string& path, const std::string& text, std::string* error) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  const bool written = file && std::fwrite(text.data(), 1, text.size(), file) == text.size() && std::fclose(file) == 0;
  if (!written && error) *error = path + ": cannot be written";
  return written;
}

// Reads the file, builds it into a fresh host and saves it again: the
// seconds of that; the host is made and torn down untimed.
double loadAndSave(const std::string& path, const std::string& savedPath, std::string* error) {
  auto host = std::make_unique<standin::Host>();
  if (!testsupport::loadOwnModule(*host, nullptr, error)) return -1;
  const Clock::time_point start = Clock::now();
  std::string text, saved;
  standin::ScenarioFile scenario;
  if (!platform::readWholeFile(path, text, error) || !standin::parseScenarioFile(text, path, scenario, error) ||
      !standin::applyScenario(*host, scenario, nullptr, nullptr, error) ||
      !standin::formatScenarioFile(*host, &scenario, saved, nullptr, error) || !writePlainly(savedPath, saved, error))
    return -1;
  const double time = seconds(start);
  host.reset();
  return time * 1e9;
}

// What `cp FILE COPY; wc -l COPY` does, in the process and as they do it:
// the file copied through a buffer of 128 KiB, then the copy read through
// it and its lines counted.
double copyAndCount(const std::string& path, const std::string& copyPath, std::size_t* lines, std::string* error) {
  static std::vector<char> buffer(128 * 1024);
  const Clock::time_point start = Clock::now();
  std::FILE* from = std::fopen(path.c_str(), "rb");
  std::FILE* to = std::fopen(copyPath.c_str(), "wb");
  bool copied = from && to;
  while (copied) {
    const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), from);
    if (got == 0) break;
    copied = std::fwrite(buffer.data(), 1, got, to) == got;
  }
  if (from) std::fclose(from);
  if (to && std::fclose(to) != 0) copied = false;
  std::FILE* copy = copied ? std::fopen(copyPath.c_str(), "rb") : nullptr;
  if (!copy) {
    if (error) *error = "cannot copy " + path + " to " + copyPath;
    return -1;
  }
  std::size_t count = 0;
  while (const std::size_t got = std::fread(buffer.data(), 1, buffer.size(), copy))
    count += static_cast<std::size_t>(std::count(buffer.data(), buffer.data() + got, '\n'));
  std::fclose(copy);
  *lines = count;
  return seconds(start) * 1e9;
}

}  // namespace

bool compareScenarioFiles(int rounds, int ships, ScenarioFileFigures* result, std::string* error) {
  const testsupport::TempFolder folder("proxa-bench-scenario");
  const std::string path = folder.file("fleet.scn");
  const std::string text = scenarioOfShips(ships);
  if (!platform::replaceFile(path, text, error)) return false;
  std::size_t lines = 0;
  std::vector<Series> times;
  if (!interleave(rounds,
                  {[&] { return loadAndSave(path, folder.file("saved.scn"), error); },
                   [&] { return copyAndCount(path, folder.file("copy.scn"), &lines, error); }},
                  times))
    return false;
  std::string saved;
  if (!platform::readWholeFile(folder.file("saved.scn"), saved, error)) return false;
  result->ships = ships;
  result->bytes = text.size();
  result->lines = lines;
  // Saved unchanged, the file comes back as it was: both did the same bytes.
  result->savedAsLoaded = saved == text;
  result->loadAndSave = pairRounds(times[0], times[1]);
  return true;
}

// --- the report --------------------------------------------------------------

namespace {

// A text of two lines: the second lines up under the first.
std::string underEachOther(std::string text) {
  for (std::size_t at = text.find('\n'); at != std::string::npos; at = text.find('\n', at + 1))
    text.insert(at + 1, 10, ' ');
  return text;
}

// Prints a ratio against its goal, what it compares and why the goal is
// where it is, and keeps the outcome for the verdict.
void printRatio(std::FILE* out, const char* what, const Comparison& c, const Goal& goal, const std::string& name,
                std::vector<GoalResult>& goals) {
  const GoalResult result = judged(name, c, goal.limit);
  std::fprintf(out,
               "  %s: %.3f (the median of %d rounds' own ratios; medians %.0f ns against %.0f ns, %.3f), goal <= %.2f: "
               "%s\n",
               what, c.pairedRatio, c.rounds, c.measuredNs, c.baselineNs, c.ratioOfMedians(), goal.limit,
               result.met() ? "met" : "MISSED");
  std::fprintf(out, "    what: %s\n    why:  %s\n", underEachOther(goal.measures).c_str(),
               underEachOther(goal.why).c_str());
  goals.push_back(result);
}

void printRepaint(std::FILE* out, const RepaintFigures& r, std::vector<GoalResult>& goals) {
  std::fprintf(out, "repaint of a 256x256 mirror, %d vessels, the target %s last (%d rounds):\n", r.vessels,
               r.target.c_str(), r.againstBare.rounds);
  const std::string name = "repaint at " + std::to_string(r.vessels) + " vessels, mirror / ";
  printRatio(out, "mirror / bare BitBlt+DrawTextA", r.againstBare, kRepaintAgainstBareGoal, name + "bare calls", goals);
#ifdef _WIN32
  // BitBlt and DrawTextA are the system's GDI here: what they take beyond
  // the copy of the pixels is the platform's share, told and not judged.
  const double platformNs = r.againstBare.baselineNs - r.againstMemcpy.baselineNs;
  std::fprintf(
      out,
      "  the platform's share: BitBlt+DrawTextA take %.0f ns beyond the memcpy, %.0f%% of the repaint (BitBlt\n"
      "         %.2f times the memcpy, DrawTextA %.0f ns); the repaint / memcpy whole: %.3f, no goal\n",
      platformNs, 100.0 * platformNs / r.againstMemcpy.measuredNs, r.copyNs / r.againstMemcpy.baselineNs, r.textNs,
      r.againstMemcpy.pairedRatio);
  printRatio(out, "the mirror's own share / memcpy of the same 256 KiB", r.ownAgainstMemcpy, kRepaintOwnShareGoal,
             name + "memcpy, its own share", goals);
#else
  printRatio(out, "mirror / memcpy of the same 256 KiB", r.againstMemcpy, kRepaintAgainstMemcpyGoal, name + "memcpy",
             goals);
#endif
  std::fprintf(out, "  split: memcpy %.0f ns, BitBlt %.0f ns, DrawTextA %.0f ns (text %.1f%% of the bare repaint)\n",
               r.againstMemcpy.baselineNs, r.copyNs, r.textNs, 100.0 * r.textNs / (r.copyNs + r.textNs));
}

void printMirrorFrame(std::FILE* out, const MirrorFrameFigures& f, const Goal& goal, std::vector<GoalResult>& goals) {
  const std::string size = std::to_string(f.size) + "x" + std::to_string(f.size);
  std::fprintf(out, "a frame with mirrors of %s (%d rounds), the same pixels on plain buffers in the same rounds:\n",
               size.c_str(), f.frame.rounds);
  printRatio(out, "per mirror, 1,000 mirrors / one and the memory's extra", f.overMemory, goal,
             "frame per mirror, 1,000 mirrors of " + size + " / one and the memory's extra", goals);
  // What the goal is made of, and the old figure against one mirror alone.
  std::fprintf(out,
               "  split: per mirror, 1,000 mirrors / one: %.3f (medians %.0f ns against %.0f ns), no goal: the memory\n"
               "         alone slows down too, on plain buffers by memset and memcpy, per buffer 1,000 / one:\n"
               "         %.3f (medians %.0f ns against %.0f ns), %.0f ns more per buffer where the frame takes %.0f ns "
               "more\n",
               f.frame.pairedRatio, f.frame.measuredNs, f.frame.baselineNs, f.memory.pairedRatio, f.memory.measuredNs,
               f.memory.baselineNs, f.memory.measuredNs - f.memory.baselineNs, f.frame.measuredNs - f.frame.baselineNs);
}

// The two lines' runs side by side, each figure against its goal.
void printClockRuns(std::FILE* out, const ClockRunFigures (&runs)[2], std::vector<GoalResult>& goals) {
  std::fprintf(out, "a run of %d frames on the host's clock, the mirror committed on a picture that changes:\n",
               runs[0].frames);
  std::fprintf(out, "  %-40s %12s %12s\n", "", (runs[0].line + " line").c_str(), (runs[1].line + " line").c_str());
  std::fprintf(out, "  %-40s %12d %12d\n", "remote display's redraws", runs[0].remoteRedraws, runs[1].remoteRedraws);
  std::fprintf(out, "  %-40s %12d %12d\n", "mirror's repaints", runs[0].mirrorRedraws, runs[1].mirrorRedraws);
  std::fprintf(out, "  %-40s %12d %12d\n", "frames with an older picture", runs[0].framesBehind, runs[1].framesBehind);
  const auto judged = [&](const char* what, double first, double second, const Goal& goal, const char* format) {
    const GoalResult a{std::string(what) + ", " + runs[0].line + " line", first, goal.limit};
    const GoalResult b{std::string(what) + ", " + runs[1].line + " line", second, goal.limit};
    char figures[64];
    std::snprintf(figures, sizeof figures, format, first, second);
    std::fprintf(out, "  %-40s %s, goal <= %.2f: %s\n", what, figures, goal.limit,
                 a.met() && b.met() ? "met" : "MISSED");
    std::fprintf(out, "    what: %s\n    why:  %s\n", underEachOther(goal.measures).c_str(),
                 underEachOther(goal.why).c_str());
    goals.push_back(a);
    goals.push_back(b);
  };
  judged("mirror's picture behind, frames at most", runs[0].mostFramesBehind, runs[1].mostFramesBehind, kMirrorAgeGoal,
         "%12.0f %12.0f");
  judged("mirror's repaints / remote's", runs[0].repaintRatio(), runs[1].repaintRatio(), kMirrorRepaintGoal,
         "%12.3f %12.3f");
}

}  // namespace

int runComparisons(const Options& options, std::FILE* out) {
  std::string error;
  auto fail = [&](const char* what) {
    std::fprintf(stderr, "%s: %s\n", what, error.c_str());
    return 1;
  };
  const int rounds = options.rounds;
  const int fewRounds = std::max(3, rounds / 10);
  RepaintFigures standard, crowded;
  if (!compareRepaint(3, rounds, 200, &standard, &error)) return fail("repaint");
  if (!compareRepaint(1000, rounds, 200, &crowded, &error)) return fail("repaint at 1,000 vessels");
  Comparison vesselLine;
  if (!compareVesselLine(fewRounds * 2 + 1, &vesselLine, &error)) return fail("VESSEL line");
  // The measurements of many small objects run before the scenes of 10^5
  // blocks: those leave the heap churned, which would scatter the next
  // host's objects over many more pages than a fresh process gives them.
  MirrorFrameFigures mirrorFrame, smallMirrorFrame;
  if (!compareMirrorFrame(fewRounds * 2 + 1, 32, &mirrorFrame, &error)) return fail("mirror frame");
  if (!compareMirrorFrame(fewRounds * 2 + 1, 8, &smallMirrorFrame, &error)) return fail("small mirror frame");
  OpeningsFigures openings;
  if (!compareOpenings(std::max(3, rounds / 5), 50, &openings, &error)) return fail("openings");
  SceneScaleFigures sceneScale;
  if (!compareSceneScale(std::max(11, fewRounds), options.sceneBlocks, &sceneScale, &error)) return fail("scene scale");
  NextVesselFigures nextVessel;
  if (!compareNextVessel(fewRounds * 2 + 1, options.nextVesselList, &nextVessel, &error)) return fail("SH+");
  ScenarioFileFigures scenarioFiles;
  if (!compareScenarioFiles(std::max(11, fewRounds), options.scenarioShips, &scenarioFiles, &error))
    return fail("a scenario's load and save");
  MillionFigures million;
  if (options.millionBlocks && !loadMillionBlocks(&million, &error)) return fail("a million blocks");
  ClockRunFigures clockRuns[2];
  if (!runOnTheClock(standin::HostLine::Line2016, kClockRunFrames, &clockRuns[0], &error) ||
      !runOnTheClock(standin::HostLine::Today, kClockRunFrames, &clockRuns[1], &error))
    return fail("the run on the host's clock");

  std::vector<GoalResult> goals;
  std::fprintf(out,
               "\nEach ratio is a measurement against a baseline timed in the same rounds; its goal is the most "
               "it may be.\n");
  printRepaint(out, standard, goals);
  std::fprintf(out, "the same goals with %d vessels: a repaint that looked through the vessels would miss them\n",
               crowded.vessels);
  printRepaint(out, crowded, goals);
  std::fprintf(out, "one VESSEL line naming the last vessel (%d rounds):\n", vesselLine.rounds);
  printRatio(out, "3,000 vessels / 1,000", vesselLine, kVesselLineGoal, "VESSEL line, 3,000 vessels / 1,000", goals);
  std::fprintf(
      out,
      "applying and capturing a scene of MFD blocks, then tearing the host down, and the same heap traffic on\n"
      "plain memory in the same rounds (%.1f pieces, %.0f bytes a block):\n",
      sceneScale.piecesPerBlock, sceneScale.bytesPerBlock);
  const std::string blocks =
      std::to_string(options.sceneBlocks) + " blocks / " + std::to_string(options.sceneBlocks / 10);
  printRatio(out, ("per block, " + blocks + " and the memory's extra").c_str(), sceneScale.applyAndCapture,
             kSceneScaleGoal, "scene per block, " + blocks + " and the memory's extra", goals);
  printRatio(out, ("teardown per block, " + blocks + " and the memory's extra").c_str(), sceneScale.teardown,
             kTeardownScaleGoal, "teardown per block, " + blocks + " and the memory's extra", goals);
  std::fprintf(
      out,
      "  split: per block, %s, no goal: applying and capturing %.3f, teardown %.3f; on plain memory\n"
      "         building and reading %.3f (%.0f ns against %.0f ns), giving back %.3f (%.0f ns against %.0f ns)\n",
      blocks.c_str(), sceneScale.applyAlone.pairedRatio, sceneScale.teardownAlone.pairedRatio,
      sceneScale.plainApply.pairedRatio, sceneScale.plainApply.measuredNs, sceneScale.plainApply.baselineNs,
      sceneScale.plainTeardown.pairedRatio, sceneScale.plainTeardown.measuredNs, sceneScale.plainTeardown.baselineNs);
  if (options.millionBlocks) {
    std::fprintf(out, "  1,000,000 blocks: applied in %.2f s, captured in %.2f s, torn down in %.2f s, %s\n",
                 million.applySeconds, million.captureSeconds, million.teardownSeconds,
                 million.complete ? "every block back" : "BLOCKS LOST");
  }
  printMirrorFrame(out, mirrorFrame, kMirrorFrameGoal, goals);
  // The same with pixels small enough to stay in the caches at 1,000
  // mirrors: what is left is the host's own cost per mirror.
  printMirrorFrame(out, smallMirrorFrame, kSmallMirrorFrameGoal, goals);
  std::fprintf(out, "a frame with one mirror open after %d openings (%d rounds):\n", kOpenings, openings.frame.rounds);
  printRatio(out, "after the openings / fresh", openings.frame, kOpeningsFrameGoal,
             "frame after " + std::to_string(kOpenings) + " openings / fresh", goals);
  {
    // No figure where the platform tells none: no number, which misses.
    const double kept = openings.heapTold ? static_cast<double>(openings.heapGrowth) : std::nan("");
    const GoalResult heap{"heap kept after " + std::to_string(kOpenings) + " openings, bytes", kept,
                          kOpeningsHeapGoal.limit};
    std::fprintf(out, "  heap kept: %.0f bytes (%.1f per opening, %lld blocks), goal <= %.0f bytes: %s\n", kept,
                 kept / kOpenings, openings.piecesKept, kOpeningsHeapGoal.limit, heap.met() ? "met" : "MISSED");
    std::fprintf(out, "    what: %s\n    why:  %s\n", underEachOther(kOpeningsHeapGoal.measures).c_str(),
                 underEachOther(kOpeningsHeapGoal.why).c_str());
    goals.push_back(heap);
  }
  std::fprintf(out, "  records: %s, %zu misuses%s%s\n",
               openings.recordsAddUp ? "every remote display registered once and deleted once"
                                     : "REGISTRATIONS AND DELETIONS DO NOT ADD UP",
               openings.misuses.size(), openings.misuses.empty() ? "" : ", the first: ",
               openings.misuses.empty() ? "" : openings.misuses.front().c_str());

  std::fprintf(out, "SH+ pressed 100 times from near either end of a list of %d vessels (%d rounds):\n",
               nextVessel.vessels, nextVessel.nearEnd.rounds);
  printRatio(out, "per press, near the end / near the start", nextVessel.nearEnd, kNextVesselGoal,
             "SH+ near the end / near the start of " + std::to_string(nextVessel.vessels) + " vessels", goals);
  std::fprintf(out,
               "a scenario of %d ships (%zu lines, %.1f MB) loaded and saved, and copied and counted (%d rounds):\n",
               scenarioFiles.ships, scenarioFiles.lines, static_cast<double>(scenarioFiles.bytes) / 1e6,
               scenarioFiles.loadAndSave.rounds);
  printRatio(out, "load and save / cp and wc -l", scenarioFiles.loadAndSave, kScenarioFileGoal,
             "scenario of " + std::to_string(scenarioFiles.ships) + " ships, load and save / cp and wc -l", goals);
  std::fprintf(out, "  saved: %s\n",
               scenarioFiles.savedAsLoaded ? "byte for byte the file loaded" : "NOT THE FILE LOADED");
  printClockRuns(out, clockRuns, goals);

  std::vector<std::string> failedChecks;
  for (const ClockRunFigures& run : clockRuns) {
    if (!run.misuses.empty()) {
      failedChecks.push_back(std::to_string(run.misuses.size()) + " misuses of the host on the clock, " + run.line +
                             " line, the first: " + run.misuses.front());
    }
  }
  if (!openings.recordsAddUp) failedChecks.push_back("after the openings, registrations and deletions do not add up");
  if (!openings.misuses.empty()) {
    failedChecks.push_back(std::to_string(openings.misuses.size()) +
                           " misuses of the host, the first: " + openings.misuses.front());
  }
  if (!scenarioFiles.savedAsLoaded) failedChecks.push_back("the scenario saved unchanged is not the file loaded");
  if (options.millionBlocks && !million.complete) failedChecks.push_back("blocks lost in the million-block scene");
  const Verdict verdict = judge(goals, failedChecks);
  std::fprintf(out, "\n%s", verdict.closing.c_str());
  return verdict.exitStatus;
}

}  // namespace proxabench
