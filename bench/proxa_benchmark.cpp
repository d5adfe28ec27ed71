// Google Benchmark timings of the mode, native only. The benchmarks give
// absolute times; runs one after another on a shared machine do not compare
// well, so the ratios printed at the end come from rounds in which each
// measurement and its baseline are interleaved.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

#include "bench/measurements.h"

namespace {

using proxabench::Scene;

// Each benchmark builds its own host and destroys it before the next is
// made: a module's library is initialised by its first load only.
std::unique_ptr<Scene> freshScene(benchmark::State& state, int vessels = 3, int openings = 0) {
  std::string error;
  std::unique_ptr<Scene> scene = Scene::create(openings, &error, vessels);
  if (!scene) state.SkipWithError(error.c_str());
  return scene;
}

void BM_RepaintMirror(benchmark::State& state) {
  std::unique_ptr<Scene> scene = freshScene(state, static_cast<int>(state.range(0)));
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
  std::unique_ptr<Scene> scene = freshScene(state, 3, proxabench::kOpenings);
  if (!scene) return;
  for (auto _ : state) scene->frame();
}

BENCHMARK(BM_RepaintMirror)->Arg(3)->Arg(1000);
BENCHMARK(BM_RepaintBare);
BENCHMARK(BM_FrameFresh);
BENCHMARK(BM_FrameAfterOpenings);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return proxabench::runComparisons(proxabench::Options{}, stdout);
}
