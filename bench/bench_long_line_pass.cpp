// The cost of a long line's own work, into a driver that does nothing: the
// full paint of a Ca_Line of 10^7 points (the column pass, reading every x
// and y once, then a few thousand vertices) against a plain loop that only
// reads the same two arrays once, the memory-bound floor; and the paint
// after one point is appended to a long and to a short line. Prints the
// usual table, then the ratios.
#include "support/long_series.h"
#include "support/null_driver.h"
#include "support/scene.h"

#include <caplot/Ca_Line.h>

#include <FL/fl_draw.H>
#include "append_paints.h"
#include "medians.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

const int kLong = 10000000;

const Series& long_series() {
  static const Series s = make_series(RANDOM_WALK, kLong);
  return s;
}

// Every x and y read once, summed so that the reads cannot be left out.
void BM_ReadFloor(benchmark::State& state) {
  const Series& s = long_series();
  for (auto _ : state) {
    double sx = 0, sy = 0;
    for (int i = 0; i < kLong; ++i) {
      sx += s.x[size_t(i)];
      sy += s.y[size_t(i)];
    }
    benchmark::DoNotOptimize(sx);
    benchmark::DoNotOptimize(sy);
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLong);
}

// A full paint of the canvas with the line: the pass and what it draws.
void BM_ReducedPaint(benchmark::State& state) {
  NullSurface null;
  AppScene scene;
  scene.x->range_max(10);
  scene.y->range_min(-1);
  scene.y->range_max(1);
  const Series& s = long_series();
  new Ca_Line(kLong, s.x.data(), s.y.data(), FL_SOLID, 0, FL_BLUE, 6, 0);
  for (auto _ : state) {
    scene.canvas->damage(CA_REPAINT_FULL);
    scene.canvas->draw();
    scene.canvas->clear_damage();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * kLong);
}

// The paint after one more point on a reduced line of N points.
void BM_ReducedAppend(benchmark::State& state) {
  NullSurface null;
  AppScene scene;
  const int n = int(state.range(0));
  const int appends = 200000;
  const Series s = make_series(RANDOM_WALK, n + appends + 1);
  scene.x->range_max(10);
  scene.y->range_min(-1);
  scene.y->range_max(1);
  Ca_Line* line = new Ca_Line(n, s.x.data(), s.y.data(), FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0);
  int count = n;
  time_append_paints(
      state, scene.canvas, [&] { line->point_count(++count); }, [&] { line->point_count(count = n); });
}

}  // namespace

BENCHMARK(BM_ReadFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducedPaint)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReducedAppend)->Arg(10)->Arg(1000000)->Iterations(200000)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Medians c;
  benchmark::RunSpecifiedBenchmarks(&c);
  const std::string floor = "BM_ReadFloor", paint = "BM_ReducedPaint";
  const std::string shortline = "BM_ReducedAppend/10/iterations:200000/manual_time";
  const std::string longline = "BM_ReducedAppend/1000000/iterations:200000/manual_time";
  std::printf("\n%-52s %10s   %s\n", "long line", "value", "target");
  if (c.has(floor) && c.has(paint)) {
    std::printf("%-52s %10.2f   ns per point\n", "pass over 10^7 points (full paint)", c.ns(paint) / kLong);
    std::printf("%-52s %10.2f   ns per point\n", "plain loop reading x and y once", c.ns(floor) / kLong);
    std::printf("%-52s %10.2f   <= 3\n", "ratio: pass / reading floor", c.ns(paint) / c.ns(floor));
  }
  if (c.has(shortline) && c.has(longline)) {
    std::printf("%-52s %10.1f   ns per paint\n", "append of one point, reduced line of 10", c.ns(shortline));
    std::printf("%-52s %10.1f   ns per paint\n", "append of one point, reduced line of 10^6", c.ns(longline));
    std::printf("%-52s %10.2f   <= 1.1\n", "ratio: line of 10^6 / line of 10", c.ns(longline) / c.ns(shortline));
  }
  benchmark::Shutdown();
  return 0;
}
