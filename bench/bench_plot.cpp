// Library overhead against plain toolkit calls, append repaints and clearing,
// all drawn into a driver that does nothing. Prints the usual benchmark
// table, then the ratios that matter, side by side from the same run.
#include "support/null_driver.h"
#include "support/scene.h"

#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Point.h>

#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include "append_paints.h"
#include "medians.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace {

std::vector<double> random_values(size_t n, unsigned seed) {
  std::mt19937 gen(seed);
  std::uniform_real_distribution<double> d(0, 5);
  std::vector<double> v(n);
  for (double& x : v) x = d(gen);
  return v;
}

// Full repaints of the canvas, `items` objects or vertices each.
void time_full_paints(benchmark::State& state, Ca_Canvas* canvas, int64_t items) {
  for (auto _ : state) {
    canvas->damage(CA_REPAINT_FULL);
    canvas->draw();
    canvas->clear_damage();
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * items);
}

// The plain calls' frame around each picture: the canvas's background and
// its clip, as the canvas draws them.
void plain_background_and_clip() {
  fl_color(FL_WHITE);
  fl_rectf(52, 122, 706, 536);
  fl_push_clip(52, 122, 706, 536);
}

// --- Point markers -------------------------------------------------------

void BM_PointsCanvas(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  const size_t n = size_t(state.range(0));
  std::vector<double> xs = random_values(n, 1), ys = random_values(n, 2);
  for (size_t i = 0; i < n; ++i) new Ca_Point(xs[i], ys[i], FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  time_full_paints(state, s.canvas, int64_t(n));
}

// The same pixels with plain toolkit calls: the box, the clip, and a disc per
// point mapped with the same arithmetic.
void BM_PointsFloor(benchmark::State& state) {
  NullSurface null;
  const size_t n = size_t(state.range(0));
  std::vector<double> xs = random_values(n, 1), ys = random_values(n, 2);
  const double sx = 135.2, sy = -101.2;
  for (auto _ : state) {
    plain_background_and_clip();
    for (size_t i = 0; i < n; ++i) {
      fl_color(FL_BLUE);
      fl_begin_polygon();
      fl_circle(sx * xs[i] + 67, sy * ys[i] + 643, 4);
      fl_end_polygon();
    }
    fl_pop_clip();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// --- Array lines -----------------------------------------------------------

const int kLineVertices = 100000;

void BM_LineCanvas(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  std::vector<double> xs = random_values(kLineVertices, 5), ys = random_values(kLineVertices, 6);
  new Ca_Line(kLineVertices, xs.data(), ys.data(), FL_DASH, 2, FL_BLUE, CA_MARK_SQUARE, 2, FL_BLACK, 0);
  time_full_paints(state, s.canvas, int64_t(kLineVertices));
}

void BM_LineFloor(benchmark::State& state) {
  NullSurface null;
  std::vector<double> xs = random_values(kLineVertices, 5), ys = random_values(kLineVertices, 6);
  const double sx = 135.2, sy = -101.2;
  for (auto _ : state) {
    plain_background_and_clip();
    fl_color(FL_BLUE);
    fl_line_style(FL_DASH, 2, 0);
    fl_begin_line();
    for (int i = 0; i < kLineVertices; ++i) fl_vertex(sx * xs[i] + 67, sy * ys[i] + 643);
    fl_end_line();
    fl_line_style(0, 0, 0);
    for (int i = 0; i < kLineVertices; ++i) {
      const double px = sx * xs[i] + 67, py = sy * ys[i] + 643;
      fl_color(FL_BLUE);
      fl_begin_polygon();
      fl_vertex(px - 2, py - 2);
      fl_vertex(px + 2, py - 2);
      fl_vertex(px + 2, py + 2);
      fl_vertex(px - 2, py + 2);
      fl_end_polygon();
    }
    fl_pop_clip();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kLineVertices));
}

// --- Polyline chain --------------------------------------------------------

void BM_PolyLineCanvas(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  const int kChainPoints = int(state.range(0));
  std::vector<double> xs = random_values(kChainPoints, 7), ys = random_values(kChainPoints, 8);
  Ca_PolyLine* p = nullptr;
  for (int i = 0; i < kChainPoints; ++i)
    p = new Ca_PolyLine(p, xs[i], ys[i], FL_SOLID, 1, FL_BLUE, CA_MARK_DISC, 3, FL_BLACK, 0);
  time_full_paints(state, s.canvas, int64_t(kChainPoints));
}

// The same picture by hand: a disc per point, then one line from the last
// point back to the first.
void BM_PolyLineFloor(benchmark::State& state) {
  NullSurface null;
  const int kChainPoints = int(state.range(0));
  std::vector<double> xs = random_values(kChainPoints, 7), ys = random_values(kChainPoints, 8);
  const double sx = 135.2, sy = -101.2;
  for (auto _ : state) {
    plain_background_and_clip();
    for (int i = 0; i < kChainPoints; ++i) {
      fl_color(FL_BLUE);
      fl_begin_polygon();
      fl_circle(sx * xs[i] + 67, sy * ys[i] + 643, 3);
      fl_end_polygon();
    }
    fl_color(FL_BLUE);
    fl_line_style(FL_SOLID, 1, 0);
    fl_begin_line();
    for (int i = kChainPoints - 1; i >= 0; --i) fl_vertex(sx * xs[i] + 67, sy * ys[i] + 643);
    fl_end_line();
    fl_line_style(0, 0, 0);
    fl_pop_clip();
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(int64_t(state.iterations() * kChainPoints));
}

// --- Ticks -----------------------------------------------------------------

// Draws the axis's scale and paints its grid once per iteration; reports
// the time per tick.
void time_scale_and_grid(benchmark::State& state, Ca_Y_Axis* axis) {
  axis->update_mapping();
  for (auto _ : state) {
    axis->damage(FL_DAMAGE_ALL);
    static_cast<Fl_Widget*>(axis)->draw();
    axis->paint_grid();
  }
  int ticks = 0, index = -1, exponent = 0;
  double value = 0, step = 0;
  while (axis->next_tick(index, value, exponent, step)) ++ticks;
  state.SetItemsProcessed(int64_t(state.iterations() * ticks));
  state.counters["ticks"] = ticks;
}

// The experiment's millimetre scale and its grid.
void BM_TicksExperimentAxis(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  s.y->tick_layout(CA_TICKS_RIGHT_TOP);
  s.y->grid_mode(CA_LABEL_GRID);
  time_scale_and_grid(state, s.y);
}

// A logarithmic axis over ten decades with every grid group on.
void BM_TicksLogTenDecades(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  s.y->scale_mode(CA_LOG);
  s.y->range_min(1e-5);
  s.y->range_max(1e5);
  s.y->tick_spacing(8);
  s.y->grid_mode(CA_MINOR_GRID | CA_MAJOR_GRID | CA_LABEL_GRID);
  time_scale_and_grid(state, s.y);
}

// An axis far denser than its pixels: a vertical axis 240 pixels long
// over 0..N with a tick at every unit, every tick major with a grid line
// across the canvas, and ten labels. Reports the time of one scale and one
// grid paint; a paint costs the walk over the N ticks and the drawing of
// what the pixels can show.
void BM_DenseTicks(benchmark::State& state) {
  NullSurface null;
  const int n = int(state.range(0));
  Fl_Window window(0, 0, 400, 300);
  Ca_Canvas* canvas = new Ca_Canvas(60, 10, 300, 240);
  canvas->box(FL_NO_BOX);
  Ca_Y_Axis* y = new Ca_Y_Axis(10, 10, 50, 240);
  window.end();
  y->tick_interval(-1);
  y->major_step(1);
  y->label_step(n / 10);
  y->grid_mode(CA_MAJOR_GRID);
  y->range_min(0);
  y->range_max(n);
  y->update_mapping();
  for (auto _ : state) {
    y->damage(FL_DAMAGE_ALL);
    static_cast<Fl_Widget*>(y)->draw();
    y->paint_grid();
  }
}

// --- Append repaint --------------------------------------------------------

// The paint after one new object on a canvas that already holds N painted
// objects. Only the paint is timed: creating the object allocates, and the
// allocator's cost depends on the heap, not on the canvas.
void BM_AppendRepaint(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  const size_t n = size_t(state.range(0));
  std::vector<double> xs = random_values(n, 3), ys = random_values(n, 4);
  for (size_t i = 0; i < n; ++i) new Ca_Point(xs[i], ys[i], FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  std::vector<Ca_Point*> added;
  time_append_paints(
      state, s.canvas, [&] { added.push_back(new Ca_Point(2.5, 2.5, FL_RED, CA_MARK_DISC, 4, FL_BLACK, 0)); },
      [&] {
        for (Ca_Point* p : added) delete p;
        added.clear();
      });
}

// --- Clearing ------------------------------------------------------------

void BM_ClearObjects(benchmark::State& state) {
  NullSurface null;
  AppScene s;
  const int n = int(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    for (int i = 0; i < n; ++i) new Ca_Point(1, 1, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
    state.ResumeTiming();
    s.canvas->clear_objects();
  }
  state.SetItemsProcessed(int64_t(state.iterations() * n));
}

// --- Deletion ----------------------------------------------------------------

// Deleting every object of the canvas one by one with `delete`, in the
// order `order` gives (indices into the creation order). Only the
// deletions are timed.
void time_deletions(benchmark::State& state, const std::vector<size_t>& order) {
  NullSurface null;
  AppScene s;
  const size_t n = order.size();
  std::vector<Ca_Point*> objects(n);
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < n; ++i) objects[i] = new Ca_Point(1, 1, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
    state.ResumeTiming();
    for (size_t i : order) delete objects[i];
  }
  state.SetItemsProcessed(int64_t(state.iterations() * n));
}

void BM_DeleteNewestFirst(benchmark::State& state) {
  std::vector<size_t> order(size_t(state.range(0)));
  for (size_t i = 0; i < order.size(); ++i) order[i] = order.size() - 1 - i;
  time_deletions(state, order);
}

void BM_DeleteRandomOrder(benchmark::State& state) {
  std::vector<size_t> order(size_t(state.range(0)));
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(13));
  time_deletions(state, order);
}

// The floor of a deletion: heap objects of a point marker's size with a
// virtual destructor, in no list, deleted in the same random order. What
// the canvas adds to this is its own cost; the rest is the allocator and
// the memory the order reaches (10^5 objects do not fit in the caches).
struct PlainObject {
  virtual ~PlainObject() = default;
  char bytes[sizeof(Ca_Point) - sizeof(void*)];
};

void BM_DeleteRandomOrderFloor(benchmark::State& state) {
  const size_t n = size_t(state.range(0));
  std::vector<size_t> order(n);
  for (size_t i = 0; i < n; ++i) order[i] = i;
  std::shuffle(order.begin(), order.end(), std::mt19937(13));
  std::vector<PlainObject*> objects(n);
  for (auto _ : state) {
    state.PauseTiming();
    for (size_t i = 0; i < n; ++i) objects[i] = new PlainObject;
    state.ResumeTiming();
    for (size_t i : order) delete objects[i];
  }
  state.SetItemsProcessed(int64_t(state.iterations() * n));
}

}  // namespace

BENCHMARK(BM_PointsCanvas)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_PointsFloor)->Arg(1000)->Arg(10000)->Arg(100000);
BENCHMARK(BM_LineCanvas);
BENCHMARK(BM_LineFloor);
BENCHMARK(BM_PolyLineCanvas)->Arg(1000)->Arg(10000);
BENCHMARK(BM_PolyLineFloor)->Arg(1000)->Arg(10000);
BENCHMARK(BM_TicksExperimentAxis);
BENCHMARK(BM_TicksLogTenDecades);
// 999999 units: the longest sequence the library delivers, 10^6 ticks.
BENCHMARK(BM_DenseTicks)->Arg(100)->Arg(10000)->Arg(999999)->Unit(benchmark::kMicrosecond);
// A fixed iteration count keeps the number of appended objects bounded.
BENCHMARK(BM_AppendRepaint)->Arg(10)->Arg(100000)->Iterations(200000)->UseManualTime();
BENCHMARK(BM_ClearObjects)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DeleteNewestFirst)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DeleteRandomOrder)->Arg(1000)->Arg(100000);
BENCHMARK(BM_DeleteRandomOrderFloor)->Arg(1000)->Arg(100000);

namespace {

void ratio(const Medians& c, const char* what, const std::string& a, const std::string& b, const char* target) {
  if (c.has(a) && c.has(b)) std::printf("%-46s %8.2f   %s\n", what, c.ns(a) / c.ns(b), target);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  Medians c(true);  // per item: marker, vertex, object or tick
  benchmark::RunSpecifiedBenchmarks(&c);
  std::printf("\n%-46s %8s   %s\n", "ratio", "value", "target");
  for (const char* n : {"1000", "10000", "100000"})
    ratio(c, (std::string("points: canvas / plain calls, N=") + n).c_str(), std::string("BM_PointsCanvas/") + n,
          std::string("BM_PointsFloor/") + n, "<= 1.5");
  ratio(c, "array line, 100000 vertices: canvas / plain", "BM_LineCanvas", "BM_LineFloor", "<= 1.5");
  for (const char* n : {"1000", "10000"})
    ratio(c, (std::string("polyline chain: canvas / plain calls, N=") + n).c_str(),
          std::string("BM_PolyLineCanvas/") + n, std::string("BM_PolyLineFloor/") + n, "<= 1.5");
  ratio(c, "append repaint: N=100000 / N=10", "BM_AppendRepaint/100000/iterations:200000/manual_time",
        "BM_AppendRepaint/10/iterations:200000/manual_time", "<= 1.1");
  ratio(c, "clear_objects per object: N=100000 / N=1000", "BM_ClearObjects/100000", "BM_ClearObjects/1000",
        "<= 1.2");
  ratio(c, "delete newest first, per object: N=1e5 / N=1e3", "BM_DeleteNewestFirst/100000",
        "BM_DeleteNewestFirst/1000", "<= 1.2");
  ratio(c, "delete in random order, per object: N=1e5 / 1e3", "BM_DeleteRandomOrder/100000",
        "BM_DeleteRandomOrder/1000", "<= 1.2");
  ratio(c, "  the same, plain delete of unlisted objects", "BM_DeleteRandomOrderFloor/100000",
        "BM_DeleteRandomOrderFloor/1000", "(floor)");
  // What the list itself adds per object, at both sizes, and its growth.
  const char* random_runs[] = {"BM_DeleteRandomOrder/1000", "BM_DeleteRandomOrderFloor/1000",
                               "BM_DeleteRandomOrder/100000", "BM_DeleteRandomOrderFloor/100000"};
  if (std::all_of(std::begin(random_runs), std::end(random_runs), [&](const char* k) { return c.has(k); })) {
    const double small = c.ns(random_runs[0]) / c.ns(random_runs[1]);
    const double large = c.ns(random_runs[2]) / c.ns(random_runs[3]);
    std::printf("%-46s %8.2f   %s\n", "delete in random order, canvas / plain, N=1e3", small, "");
    std::printf("%-46s %8.2f   %s\n", "delete in random order, canvas / plain, N=1e5", large, "");
    std::printf("%-46s %8.2f   %s\n", "  the list's own share: N=1e5 / N=1e3", large / small, "<= 1.2");
  }
  for (const char* t : {"BM_ClearObjects/100000", "BM_DeleteNewestFirst/100000", "BM_DeleteRandomOrder/100000",
                        "BM_DeleteRandomOrderFloor/100000"}) {
    if (c.has(t)) std::printf("%-46s %8.1f   ns per object\n", t + 3, c.ns(t));
  }
  for (const char* t : {"BM_TicksExperimentAxis", "BM_TicksLogTenDecades"}) {
    if (c.has(t)) std::printf("%-46s %8.1f   ns per tick (scale + grid)\n", t + 3, c.ns(t));
  }
  ratio(c, "dense ticks on 240 px, a paint: 10^4 / 10^2 ticks", "BM_DenseTicks/10000", "BM_DenseTicks/100", "<= 20");
  if (c.has("BM_DenseTicks/999999"))
    std::printf("%-46s %8.1f   ms per paint (scale + grid)\n", "dense ticks on 240 px, 10^6 ticks", c.ns("BM_DenseTicks/999999") / 1e6);
  benchmark::Shutdown();
  return 0;
}
