// Long array lines: a thin solid line whose x values run one way keeps at
// most four vertices per pixel column of each piece, and its pixel markers
// once per pixel; every other line draws every vertex. (That the pixels on
// screen stay the same is tested on an X server: win_long_line.cpp.)
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/detail/column_reducer.h>
#include "support/long_series.h"
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#ifdef _WIN32
#include <windows.h>
#else
#include <sys/mman.h>
#endif

#include <cmath>
#include <cstddef>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

struct Drawn {
  // Vertices of each begin_line .. end_line, as the index of the data point
  // drawn there.
  std::vector<std::vector<int>> pieces;
  std::vector<std::pair<int, int>> points;  // fl_point calls
};

// Records a paint of the line and finds the data point of every vertex:
// the vertices kept are some of the points, in data order. (The recorder
// prints 10 digits, too few to tell the column of a vertex a hair from a
// column's edge; the point's own mapping tells it exactly.)
Drawn record(Ca_Line* line, const Series& d, const Ca_Axis_* xa, const Ca_Axis_* ya) {
  Recording rec;
  line->draw();
  Drawn out;
  size_t next = 0;
  for (const std::string& c : rec.calls()) {
    double x, y;
    if (c == "begin_line") out.pieces.emplace_back();
    if (std::sscanf(c.c_str(), "vertex %lf %lf", &x, &y) == 2) {
      auto close_to = [](double a, double b) { return std::fabs(a - b) <= 1e-6 * std::max(1.0, std::fabs(a)); };
      while (next < d.x.size() && !(close_to(xa->to_pixel(d.x[next]), x) && close_to(ya->to_pixel(d.y[next]), y))) ++next;
      EXPECT_LT(next, d.x.size()) << c << " is no point of the data, or out of order";
      out.pieces.back().push_back(int(next++));
    }
    if (std::sscanf(c.c_str(), "point %lf %lf", &x, &y) == 2) out.points.emplace_back(int(x), int(y));
  }
  return out;
}

size_t vertex_count(const Drawn& d) {
  size_t n = 0;
  for (const auto& p : d.pieces) n += p.size();
  return n;
}

// The pixel column the toolkit gives a vertex: FLTK 1.3 truncates its
// coordinate toward zero, FLTK 1.4 makes it a float first (so a hair below
// a whole number lands on it).
int toolkit_column(double px) { return CA_FLTK_1_4 ? int(float(px)) : int(px); }

// The most vertices that one piece of the line has in one pixel column.
int most_per_column(const Drawn& d, const Series& s, const Ca_Axis_* xa) {
  int most = 0;
  for (const auto& piece : d.pieces) {
    std::map<int, int> per_column;
    for (int i : piece) most = std::max(most, ++per_column[toolkit_column(xa->to_pixel(s.x[size_t(i)]))]);
  }
  return most;
}

}  // namespace

TEST(LongLine, AtMostFourVerticesPerColumnAndEachMarkerPixelOnce) {
  struct Case {
    SeriesKind kind;
    int n;
    int scale;  // CA_REVERSED on x, CA_LOG on y
  } cases[] = {{RANDOM_WALK, 1000000, 0}, {NOISE, 1000000, 0},   {STEPS, 100000, 0},      {SPIKES, 100000, 0},
               {SINE, 100000, 0},         {CONSTANT, 100000, 0}, {ONE_COLUMN, 100000, 0}, {GAPS, 100000, 0},
               {REPEATED_X, 100000, 0},   {NOISE, 100000, CA_REVERSED}, {POSITIVE, 100000, CA_LOG},
               {GAPS, 100000, CA_REVERSED}, {NOISE, 2, 0},      {NOISE, 3, CA_REVERSED}};
  for (const Case& c : cases) {
    const std::string what = std::string(series_name(c.kind)) + ", n " + std::to_string(c.n) +
                             (c.scale & CA_REVERSED ? ", reversed" : "") + (c.scale & CA_LOG ? ", log" : "");
    AppScene s;
    s.x->scale_mode(c.scale & CA_REVERSED);
    s.y->scale_mode(c.scale & CA_LOG);
    s.x->range_min(0);
    s.x->range_max(10);
    s.y->range_min(c.scale & CA_LOG ? 0.05 : -1);
    s.y->range_max(c.scale & CA_LOG ? 20 : 1);
    s.x->update_mapping();
    s.y->update_mapping();
    const Series d = make_series(c.kind, c.n);
    Ca_Line* line = new Ca_Line(c.n, d.x.data(), d.y.data(), FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0);
    const Drawn drawn = record(line, d, s.x, s.y);

    EXPECT_LE(most_per_column(drawn, d, s.x), 4) << what;
    if (c.n <= 3) {
      EXPECT_EQ(vertex_count(drawn), size_t(c.n)) << what;
    } else if (c.kind != GAPS && c.kind != POSITIVE) {  // no missing points: one piece
      EXPECT_LE(vertex_count(drawn), 4u * 677) << what;  // 677 columns from x = 0 to 10
    }

    // The markers: every pixel that a marker at each point would colour,
    // once each.
    std::set<std::pair<int, int>> expected;
    for (int i = 0; i < c.n; ++i) {
      const double px = s.x->to_pixel(d.x[i]), py = s.y->to_pixel(d.y[i]);
      if (std::isfinite(d.x[i]) && std::isfinite(d.y[i]) && std::isfinite(px) && std::isfinite(py))
        expected.emplace(int(px + 0.5), int(py + 0.5));
    }
    const std::set<std::pair<int, int>> got(drawn.points.begin(), drawn.points.end());
    EXPECT_EQ(got.size(), drawn.points.size()) << what << ": a marker pixel drawn twice";
    EXPECT_EQ(got, expected) << what;
  }
}

TEST(LongLine, EveryVertexIsDrawnWhenTheLineIsNotThinSolidOrTheDataTurnsBack) {
  const Series walk = make_series(RANDOM_WALK, 5000);
  Series back = walk;
  back.x[4000] = 1;  // the x values turn back once, near the end
  struct Case {
    const char* what;
    const Series& data;
    int line_style, line_width, marker;
  } cases[] = {
      {"dashed", walk, FL_DASH, 0, CA_MARK_PIXEL},
      {"one pixel wide (a wide line to the X server)", walk, FL_SOLID, 1, 6},
      {"disc markers", walk, FL_SOLID, 0, CA_MARK_DISC},
      {"x turning back", back, FL_SOLID, 0, 6},
  };
  for (const Case& c : cases) {
    AppScene s;
    Ca_Line* line = new Ca_Line(5000, c.data.x.data(), c.data.y.data(), c.line_style, c.line_width, FL_BLUE,
                                c.marker, 2);
    EXPECT_EQ(vertex_count(record(line, c.data, s.x, s.y)), 5000u) << c.what;
  }
  // The thin solid line of the same walk, for contrast.
  AppScene s;
  Ca_Line* line = new Ca_Line(5000, walk.x.data(), walk.y.data(), FL_SOLID, 0, FL_BLUE, 6, 0);
  EXPECT_LT(vertex_count(record(line, walk, s.x, s.y)), 4000u);
}

// A vertex far beyond the pixel coordinates the X server can take (16
// bits) is moved along its segment, so that the part in view still points
// where the data says instead of wrapping around.
TEST(LongLine, FarEndsAreBroughtAlongTheirSegmentWithinReach) {
  AppScene s;
  // x 0..5 is 706 pixels wide: x = -1e6 lies about 1.4e8 pixels away.
  double x[] = {-1e6, 2, 2.5, 1e6};
  double y[] = {0, 1, 4, 5};
  Ca_Line* line = new Ca_Line(4, x, y, FL_SOLID, 0, FL_BLUE, 6, 0);
  Recording rec;
  line->draw();
  std::vector<std::pair<double, double>> v;
  for (const std::string& c : rec.calls()) {
    double px, py;
    if (std::sscanf(c.c_str(), "vertex %lf %lf", &px, &py) == 2) v.emplace_back(px, py);
  }
  ASSERT_EQ(v.size(), 4u);
  for (const auto& p : v) {
    EXPECT_LE(std::fabs(p.first), 16384) << p.first;
    EXPECT_LE(std::fabs(p.second), 16384) << p.second;
  }
  // Each moved end stays on the line through its neighbour and its own
  // mapped position.
  auto on_line = [](std::pair<double, double> p, double ax, double ay, double bx, double by) {
    return std::fabs((bx - ax) * (p.second - ay) - (by - ay) * (p.first - ax)) / std::hypot(bx - ax, by - ay);
  };
  EXPECT_LT(on_line(v[0], s.x->to_pixel(-1e6), s.y->to_pixel(0), v[1].first, v[1].second), 1e-6);
  EXPECT_LT(on_line(v[3], s.x->to_pixel(1e6), s.y->to_pixel(5), v[2].first, v[2].second), 1e-6);
  EXPECT_EQ(num(v[1].first) + " " + num(v[1].second), num(s.x->to_pixel(2)) + " " + num(s.y->to_pixel(1)));
}

// A chain of linked polyline points: a thin solid run keeps at most four
// vertices of each run of points in one pixel column; a dashed run keeps
// them all.
TEST(LongLine, ThinPolylineChainKeepsFourVerticesOfEachColumnRun) {
  const Series d = make_series(NOISE, 20000);
  for (int style : {FL_SOLID, FL_DASH}) {
    AppScene s;
    s.x->range_max(10);
    s.y->range_min(-1);
    s.y->range_max(1);
    s.x->update_mapping();
    s.y->update_mapping();
    Ca_PolyLine* last = nullptr;
    for (size_t i = 0; i < d.x.size(); ++i) last = new Ca_PolyLine(last, d.x[i], d.y[i], style, 0, FL_BLUE, 6, 0);
    Recording rec;
    last->draw();
    std::map<int, int> per_column;
    int vertices = 0, most = 0;
    for (const std::string& c : rec.calls()) {
      double x, y;
      if (std::sscanf(c.c_str(), "vertex %lf %lf", &x, &y) != 2) continue;
      ++vertices;
      most = std::max(most, ++per_column[int(std::floor(x + 1e-6))]);
    }
    if (style == FL_SOLID) {
      EXPECT_LE(most, 4);
      EXPECT_LE(vertices, 4 * 678);
    } else {
      EXPECT_EQ(vertices, 20000);
    }
  }
}

namespace {

// `bytes` of address space of which only the last `used` bytes are backed
// by memory; null when the system refuses.
double* reserve_end(size_t bytes, size_t used) {
#ifdef _WIN32
  char* m = static_cast<char*>(VirtualAlloc(nullptr, bytes, MEM_RESERVE, PAGE_NOACCESS));
  if (m && !VirtualAlloc(m + bytes - used, used, MEM_COMMIT, PAGE_READWRITE)) return nullptr;
  return reinterpret_cast<double*>(m);
#else
  (void)used;  // pages are backed as they are touched
  void* m = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
  return m == MAP_FAILED ? nullptr : static_cast<double*>(m);
#endif
}

void release(double* m, size_t bytes) {
#ifdef _WIN32
  (void)bytes;
  VirtualFree(m, 0, MEM_RELEASE);
#else
  munmap(m, bytes);
#endif
}

}  // namespace

// Interleaved data of 2^30 points or more holds more values than an int
// counts: point i lies 2i values in. The pass is given the last points of
// such a line, in a mapping of 16 GiB that is reserved but never touched
// except where those points lie, so the test needs no memory to speak of.
TEST(LongLine, PointsBeyondTwoToThe30thAreReadWhereTheyLie) {
  const ptrdiff_t first = ptrdiff_t(1) << 30, n = first + 4;
  const size_t bytes = size_t(2 * n) * sizeof(double);
  double* xy = reserve_end(bytes, 8 * sizeof(double));
  ASSERT_NE(xy, nullptr);
  const double x[] = {1, 2, 4, 3}, y[] = {1, 3, 2, 4};
  for (ptrdiff_t k = 0; k < 4; ++k) {
    xy[2 * (first + k)] = x[k];
    xy[2 * (first + k) + 1] = y[k];
  }
  AppScene s;
  Ca_ColumnReducer reducer;
  Recording rec;
  // x turns back at the last point: the pass says so, having read them all.
  EXPECT_FALSE(reducer.reduce(s.x, s.y, {xy, xy + 1, 2}, first, first, n, true));
  ASSERT_TRUE(reducer.reduce(s.x, s.y, {xy, xy + 1, 2}, first, first, n - 1, true));
  reducer.draw_line();
  reducer.draw_markers();
  release(xy, bytes);
  EXPECT_EQ(rec.only({"vertex", "point"}),
            (Calls{"vertex 202.2 541.8", "vertex 337.4 339.4", "vertex 607.8 440.6", "point 202 542", "point 337 339",
                   "point 608 441"}));
}
