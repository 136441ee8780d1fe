// Growing lines: the paint after one vertex is appended to a Ca_Line of N
// vertices, drawn into a driver that does nothing. The append must cost the
// same whatever the line's length; a full repaint of the long line is
// timed beside it for scale. Prints the usual table, then the ratio.
#include "support/null_driver.h"
#include "support/scene.h"

#include <caplot/Ca_Line.h>

#include <FL/fl_draw.H>
#include "append_paints.h"
#include "medians.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

namespace {

const int kAppends = 200000;

// A line of n vertices, painted once, then told of one more vertex per
// iteration (and taken back to n now and then). The arrays hold every
// vertex from the start, so that only the paint is timed, not the caller's
// storage.
void BM_GrowingLineAppend(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  const int n = int(state.range(0));
  const int capacity = n + kAppends + 1;
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> d(0, 5);
  std::vector<double> xs(capacity), ys(capacity);
  for (int i = 0; i < capacity; ++i) xs[i] = 5.0 * i / capacity, ys[i] = d(gen);
  Ca_Line* line = new Ca_Line(n, xs.data(), ys.data(), FL_SOLID, 1, FL_BLUE, CA_MARK_DISC, 3);
  int count = n;
  time_append_paints(
      state, s.canvas, [&] { line->point_count(++count); }, [&] { line->point_count(count = n); });
}

// What the append saves: a full repaint of the same long line.
void BM_GrowingLineFullRepaint(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  const int n = int(state.range(0));
  std::mt19937 gen(7);
  std::uniform_real_distribution<double> d(0, 5);
  std::vector<double> xs(n), ys(n);
  for (int i = 0; i < n; ++i) xs[i] = 5.0 * i / n, ys[i] = d(gen);
  new Ca_Line(n, xs.data(), ys.data(), FL_SOLID, 1, FL_BLUE, CA_MARK_DISC, 3);
  for (auto _ : state) {
    s.canvas->damage(CA_REPAINT_FULL);
    s.canvas->draw();
    s.canvas->clear_damage();
  }
}

}  // namespace

BENCHMARK(BM_GrowingLineAppend)->Arg(10)->Arg(100000)->Iterations(kAppends)->UseManualTime();
BENCHMARK(BM_GrowingLineFullRepaint)->Arg(100000)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Medians c;
  benchmark::RunSpecifiedBenchmarks(&c);
  const std::string shortline = "BM_GrowingLineAppend/10/iterations:200000/manual_time";
  const std::string longline = "BM_GrowingLineAppend/100000/iterations:200000/manual_time";
  const std::string full = "BM_GrowingLineFullRepaint/100000";
  if (c.has(shortline) && c.has(longline)) {
    std::printf("\n%-52s %10s   %s\n", "growing line", "value", "target");
    std::printf("%-52s %10.1f   ns per paint\n", "append of one vertex, line of 10 vertices", c.ns(shortline));
    std::printf("%-52s %10.1f   ns per paint\n", "append of one vertex, line of 100000 vertices", c.ns(longline));
    std::printf("%-52s %10.2f   <= 1.1\n", "ratio: line of 100000 / line of 10", c.ns(longline) / c.ns(shortline));
    if (c.has(full))
      std::printf("%-52s %10.1f   us (what an append saves)\n", "full repaint of the line of 100000", c.ns(full) / 1e3);
  }
  benchmark::Shutdown();
  return 0;
}
