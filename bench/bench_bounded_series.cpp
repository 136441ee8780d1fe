// Strip charts: one point added to a Ca_Series bounded to its newest N
// points (max_points), and the paint that follows, with N = 10^3 and
// 10^6, drawn into a driver that does nothing. The x range is fixed and
// the oldest points lie left of it, so each addition drops a point nobody
// sees and the paint is an append: it must cost the same whatever N is.
// Beside it, for scale, the same with an x range that scrolls with the
// newest point, where every paint draws the series whole. Prints the usual
// table, then the ratio.
#include "support/null_driver.h"
#include "support/scene.h"

#include <caplot/Ca_Series.h>

#include <FL/fl_draw.H>
#include "medians.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <string>

namespace {

// A series of n points at x < 0, left of the range 0..5; the additions go
// on from x = 0 in steps of a millionth, each dropping the oldest point.
// Both the addition and the paint are timed. Every 500 additions, untimed,
// the series starts again, so that what is dropped always lies left of
// the range.
void run(benchmark::State& state, bool scrolling) {
  NullSurface null;
  AppScene s;
  const int n = int(state.range(0));
  Ca_Series* series = new Ca_Series(FL_SOLID, 0, FL_BLUE);
  series->max_points(n);
  double x = 0;
  int k = 0, added = 500;
  for (auto _ : state) {
    if (added == 500) {
      series->clear();
      for (int i = 0; i < n; ++i) series->add(-10.0 + 10.0 * i / n, (i % 97) * 0.05);
      s.x->range_min(0);
      s.x->range_max(5);
      s.canvas->damage(CA_REPAINT_FULL);
      s.canvas->draw();
      s.canvas->clear_damage();
      x = 0;
      added = 0;
    }
    ++added;
    x += 1e-6;
    const auto start = std::chrono::steady_clock::now();
    series->add(x, (k++ % 89) * 0.05);
    if (scrolling) s.x->scroll_range(CA_UPPER_END, x + 5);
    s.canvas->draw();
    const auto end = std::chrono::steady_clock::now();
    s.canvas->clear_damage();
    state.SetIterationTime(std::chrono::duration<double>(end - start).count());
  }
}

void BM_BoundedSeriesFixedRange(benchmark::State& state) { run(state, false); }
void BM_BoundedSeriesScrolling(benchmark::State& state) { run(state, true); }

}  // namespace

BENCHMARK(BM_BoundedSeriesFixedRange)->Arg(1000)->Arg(1000000)->Iterations(20000)->UseManualTime();
BENCHMARK(BM_BoundedSeriesScrolling)->Arg(1000)->Iterations(2000)->UseManualTime();

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Medians c;
  benchmark::RunSpecifiedBenchmarks(&c);
  const std::string small = "BM_BoundedSeriesFixedRange/1000/iterations:20000/manual_time";
  const std::string large = "BM_BoundedSeriesFixedRange/1000000/iterations:20000/manual_time";
  const std::string scrolling = "BM_BoundedSeriesScrolling/1000/iterations:2000/manual_time";
  if (c.has(small) && c.has(large)) {
    std::printf("\n%-56s %10s   %s\n", "strip chart (bounded series)", "value", "target");
    std::printf("%-56s %10.1f   ns per point\n", "add and append paint, 1000 points kept", c.ns(small));
    std::printf("%-56s %10.1f   ns per point\n", "add and append paint, 1000000 points kept", c.ns(large));
    std::printf("%-56s %10.2f   <= 1.5\n", "ratio: 1000000 kept / 1000 kept", c.ns(large) / c.ns(small));
    if (c.has(scrolling))
      std::printf("%-56s %10.1f   us (a full repaint)\n", "add with a scrolling range, 1000 points kept",
                  c.ns(scrolling) / 1e3);
  }
  benchmark::Shutdown();
  return 0;
}
