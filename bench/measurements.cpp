#include "bench/measurements.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <vector>

#include "standin/loader.h"
#include "standin/surface.h"

namespace proxabench {
namespace {

using Clock = std::chrono::steady_clock;

// Windows may queue GDI calls; what is queued belongs to the timed calls.
void finishDrawing() {
#ifdef _WIN32
  GdiFlush();
#endif
}

template <class Work>
double nanosecondsPerCall(int calls, Work&& work) {
  const Clock::time_point start = Clock::now();
  for (int i = 0; i < calls; ++i) work();
  finishDrawing();
  const Clock::time_point end = Clock::now();
  return std::chrono::duration<double, std::nano>(end - start).count() / calls;
}

double median(std::vector<double> values) {
  if (values.empty()) return 0;
  const std::size_t middle = values.size() / 2;
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle), values.end());
  double result = values[middle];
  if (values.size() % 2 == 0) {
    result = (*std::max_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(middle)) + result) / 2;
  }
  return result;
}

Comparison summarise(const std::vector<double>& measured, const std::vector<double>& baseline) {
  Comparison result;
  result.rounds = static_cast<int>(measured.size());
  result.measuredNs = median(measured);
  result.baselineNs = median(baseline);
  std::vector<double> ratios;
  for (std::size_t i = 0; i < measured.size(); ++i) ratios.push_back(measured[i] / baseline[i]);
  result.pairedRatio = median(ratios);
  return result;
}

}  // namespace

std::unique_ptr<Scene> Scene::create(int openings, std::string* error) {
  std::unique_ptr<Scene> scene(new Scene);
  scene->host_ = std::make_unique<standin::Host>();
  standin::Host& host = *scene->host_;
  std::vector<ObjectHandle> vessels;
  for (const char* name : {"Aurora", "Borealis", "Cygnus"}) vessels.push_back(host.addVessel(name));
  host.addPlanet("Earth");
  if (!host.loadModule(standin::moduleBesideExecutable(), error)) return nullptr;
  const int mode = host.modeByName("ProxaMFD");
  if (mode == 0) {
    if (error) *error = "the module registered no ProxaMFD mode";
    return nullptr;
  }
  scene->panel_ = host.openPanel(vessels[1], kMirrorSize, kMirrorSize);
  for (int i = 0; i < openings; ++i) {
    host.selectMode(scene->panel_, mode);
    host.leaveMode(scene->panel_);
  }
  if (!host.selectMode(scene->panel_, mode) || host.externDisplays().empty()) {
    if (error) *error = "the mode gave no mirror with a remote display";
    return nullptr;
  }
  standin::PanelMfd* panel = host.panel(scene->panel_);
  scene->mirror_ = panel->display;
  scene->target_ = panel->surface->dc();
  ExternMFD* remote = host.externDisplays().back();
  scene->remote_ = standin::externSurface(remote)->dc();
  scene->name_ = host.nameOf(remote->GetVessel());
  // The remote display gets its picture, so there is something to copy.
  host.frame();
  return scene;
}

Scene::~Scene() = default;

void Scene::repaintMirror() { mirror_->DrawDisplay(target_); }

void Scene::repaintBare() {
  BitBlt(target_, 0, 0, kMirrorSize, kMirrorSize, remote_, 0, 0, SRCCOPY);
  RECT area{0, 0, kMirrorSize, kMirrorSize};
  DrawTextA(target_, name_.c_str(), -1, &area, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
}

void Scene::frame() { host_->frame(); }

bool Scene::repaintsAgree() {
  standin::Surface& surface = *host_->panel(panel_)->surface;
  const std::size_t count = static_cast<std::size_t>(surface.width()) * static_cast<std::size_t>(surface.height());
  surface.fill(0);
  repaintMirror();
  std::vector<standin::Pixel> byMirror(surface.pixels(), surface.pixels() + count);
  surface.fill(0);
  repaintBare();
  return std::memcmp(byMirror.data(), surface.pixels(), count * sizeof(standin::Pixel)) == 0;
}

int Scene::externDisplays() const { return static_cast<int>(host_->externDisplays().size()); }

bool compareRepaint(int rounds, int callsPerSample, Comparison* result, std::string* error) {
  std::unique_ptr<Scene> scene = Scene::create(0, error);
  if (!scene) return false;
  if (!scene->repaintsAgree()) {
    if (error) *error = "the mirror's repaint and the bare calls leave different pictures";
    return false;
  }
  std::vector<double> measured, baseline;
  auto mirror = [&] { measured.push_back(nanosecondsPerCall(callsPerSample, [&] { scene->repaintMirror(); })); };
  auto bare = [&] { baseline.push_back(nanosecondsPerCall(callsPerSample, [&] { scene->repaintBare(); })); };
  mirror();  // warm-up, not counted
  bare();
  measured.clear();
  baseline.clear();
  for (int round = 0; round < rounds; ++round) {
    // Alternating which goes first cancels any advantage of going first.
    if (round % 2 == 0) {
      mirror();
      bare();
    } else {
      bare();
      mirror();
    }
  }
  *result = summarise(measured, baseline);
  return true;
}

bool compareFrame(int rounds, int framesPerSample, Comparison* result, std::string* error) {
  // Frames are timed after a few untimed ones, which bring both hosts'
  // memory back into the caches.
  constexpr int warmUpFrames = 3;
  std::unique_ptr<Scene> opened = Scene::create(kOpenings, error);
  if (!opened) return false;
  std::vector<double> measured, baseline;
  bool reported = false;
  auto afterOpenings = [&] {
    for (int i = 0; i < warmUpFrames; ++i) opened->frame();
    measured.push_back(nanosecondsPerCall(framesPerSample, [&] { opened->frame(); }));
  };
  auto fresh = [&]() -> bool {
    std::unique_ptr<Scene> scene = Scene::create(0, error);
    if (!scene) return false;
    if (!reported && scene->externDisplays() != opened->externDisplays()) {
      std::printf("note: the host after %d openings renders %d external displays, a fresh one %d\n", kOpenings,
                  opened->externDisplays(), scene->externDisplays());
      reported = true;
    }
    for (int i = 0; i < warmUpFrames; ++i) scene->frame();
    baseline.push_back(nanosecondsPerCall(framesPerSample, [&] { scene->frame(); }));
    return true;  // the fresh host goes before the older one is used again
  };
  for (int round = 0; round < rounds; ++round) {
    if (round % 2 == 0) {
      afterOpenings();
      if (!fresh()) return false;
    } else {
      if (!fresh()) return false;
      afterOpenings();
    }
  }
  *result = summarise(measured, baseline);
  return true;
}

void printComparison(const char* title, const char* ratioLabel, const Comparison& c, double goal) {
  std::printf("%s: %d interleaved rounds, medians %.0f ns against %.0f ns\n", title, c.rounds, c.measuredNs,
              c.baselineNs);
  std::printf("%s: %.3f (median of per-round ratios %.3f), goal <= %.2f: %s\n", ratioLabel, c.ratio(),
              c.pairedRatio, goal, c.ratio() <= goal ? "met" : "MISSED");
}

}  // namespace proxabench
