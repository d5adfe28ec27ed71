// Google Benchmark timings of the mode, native only. The four benchmarks
// give absolute times; runs one after another on a shared machine do not
// compare well, so the ratios printed at the end come from rounds in which
// each measurement and its baseline are interleaved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/measurements.h"

namespace {

using proxabench::Scene;

// Built once: ten thousand openings take a while. Fresh hosts are built on
// top of it and destroyed before it is used again.
std::unique_ptr<Scene> afterOpenings;

std::unique_ptr<Scene> freshScene(benchmark::State& state) {
  std::string error;
  std::unique_ptr<Scene> scene = Scene::create(0, &error);
  if (!scene) state.SkipWithError(error.c_str());
  return scene;
}

void BM_RepaintMirror(benchmark::State& state) {
  std::unique_ptr<Scene> scene = freshScene(state);
  if (!scene) return;
  for (auto _ : state) scene->repaintMirror();
}

void BM_RepaintBare(benchmark::State& state) {
  std::unique_ptr<Scene> scene = freshScene(state);
  if (!scene) return;
  for (auto _ : state) scene->repaintBare();
}

void BM_FrameFresh(benchmark::State& state) {
  std::unique_ptr<Scene> scene = freshScene(state);
  if (!scene) return;
  for (auto _ : state) scene->frame();
}

void BM_FrameAfterOpenings(benchmark::State& state) {
  if (!afterOpenings) {
    std::string error;
    afterOpenings = Scene::create(proxabench::kOpenings, &error);
    if (!afterOpenings) {
      state.SkipWithError(error.c_str());
      return;
    }
  }
  for (auto _ : state) afterOpenings->frame();
}

BENCHMARK(BM_RepaintMirror);
BENCHMARK(BM_RepaintBare);
BENCHMARK(BM_FrameFresh);
BENCHMARK(BM_FrameAfterOpenings);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  afterOpenings.reset();  // before compareFrame builds its own

  std::string error;
  proxabench::Comparison repaint, frame;
  if (!proxabench::compareRepaint(101, 200, &repaint, &error) ||
      !proxabench::compareFrame(101, 20, &frame, &error)) {
    std::fprintf(stderr, "proxa_benchmark: %s\n", error.c_str());
    return 1;
  }
  std::printf("\n");
  proxabench::printComparison("repaint of a 256x256 mirror", "repaint ratio (mirror / bare BitBlt+DrawTextA)",
                              repaint, proxabench::kRepaintGoal);
  proxabench::printComparison("frame with one mirror open", "frame ratio (after 10000 openings / fresh)", frame,
                              proxabench::kFrameGoal);
  return 0;
}
