// Long lines on a real X server: a Ca_Line that draws a few vertices per
// pixel column leaves exactly the pixels that the toolkit draws through
// every vertex, read back from an offscreen image, for many kinds of data,
// both axis directions, a logarithmic axis, zoomed views and appends. And
// far-away points, which zoomed views of long lines meet: a segment to a
// point far outside the view is drawn toward it, on every drawing path.
// GoogleTest first: the toolkit's headers bring in Xlib's macros.
#include <gtest/gtest.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>
#include "support/long_series.h"

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <memory>
#include <sstream>
#include <vector>

namespace {

// Every vertex, drawn by plain toolkit calls as a line through all of them
// would be, with a pixel at every vertex when asked: a missing point (not
// finite, or off a logarithmic axis) breaks the line.
class EveryVertex : public Ca_Object_ {
public:
  // `backwards`: from the last point to the first, as a chain is drawn.
  EveryVertex(const Series& s, int width, bool pixels, Fl_Color c, bool backwards = false)
      : s_(s), width_(width), pixels_(pixels), c_(c), backwards_(backwards) {}
  void draw() override {
    fl_color(c_);
    fl_line_style(FL_SOLID, width_, 0);
    fl_begin_line();
    std::vector<std::pair<double, double>> drawn;
    const size_t n = s_.x.size();
    for (size_t k = 0; k < n; ++k) {
      const size_t i = backwards_ ? n - 1 - k : k;
      const double px = x_axis()->to_pixel(s_.x[i]), py = y_axis()->to_pixel(s_.y[i]);
      if (!std::isfinite(s_.x[i]) || !std::isfinite(s_.y[i]) || !std::isfinite(px) || !std::isfinite(py)) {
        fl_end_line();
        fl_begin_line();
        continue;
      }
      fl_vertex(px, py);
      drawn.emplace_back(px, py);
    }
    fl_end_line();
    fl_line_style(0, 0, 0);
    if (pixels_)
      for (const auto& p : drawn) fl_point(int(p.first + 0.5), int(p.second + 0.5));
  }

private:
  const Series& s_;
  int width_;
  bool pixels_;
  Fl_Color c_;
  bool backwards_;
};

// A canvas in a window that is never shown, painted into an offscreen image.
struct Bench {
  std::unique_ptr<Fl_Window> window;
  Ca_Canvas* canvas;
  Ca_X_Axis* x;
  Ca_Y_Axis* y;
  Fl_Offscreen image;
  static const int W = 720, H = 540;

  // The canvas that was current before, given back at the end, so that
  // later tests in this process attach where they expect.
  Ca_Canvas* before;

  Bench() : before(Ca_Canvas::current_canvas) {
    fl_open_display();
    window.reset(new Fl_Window(W, H));
    canvas = new Ca_Canvas(0, 0, W, H);
    canvas->box(FL_DOWN_BOX);
    canvas->color(FL_WHITE);
    canvas->margin(12);
    x = new Ca_X_Axis(0, 0, W, 10);
    y = new Ca_Y_Axis(0, 0, 10, H);
    window->end();
    image = fl_create_offscreen(W, H);
  }
  ~Bench() {
    fl_delete_offscreen(image);
    window.reset();
    Ca_Canvas::current_canvas = before;
  }
  // Paints the canvas whole, or only what was appended, and reads it back.
  std::vector<unsigned char> paint(bool whole = true) {
    fl_begin_offscreen(image);
    if (whole) canvas->damage(FL_DAMAGE_ALL);
    canvas->draw();
    canvas->clear_damage();
    uchar* p = fl_read_image(0, 0, 0, W, H);
    fl_end_offscreen();
    std::vector<unsigned char> rgb(p, p + size_t(W) * H * 3);
    delete[] p;
    return rgb;
  }
};

int differing(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 3)
    if (a[i] != b[i] || a[i + 1] != b[i + 1] || a[i + 2] != b[i + 2]) ++n;
  return n;
}

int ink(const std::vector<unsigned char>& a) {
  int n = 0;
  for (size_t i = 0; i < a.size(); i += 3)
    if (a[i] < 128 && a[i + 1] < 128) ++n;  // the line is blue or black
  return n;
}

// The same within the columns x0..x1 and rows y0..y1 (inclusive) only.
int ink(const std::vector<unsigned char>& a, int x0, int x1, int y0, int y1) {
  int n = 0;
  for (int y = y0; y <= y1; ++y)
    for (int x = x0; x <= x1; ++x) {
      const size_t i = (size_t(y) * Bench::W + size_t(x)) * 3;
      if (a[i] < 128 && a[i + 1] < 128) ++n;
    }
  return n;
}

struct Case {
  SeriesKind kind;
  int n;
  int width;         // the line width: 0, the toolkit's thin line
  bool pixels;       // pixel markers, or markers that draw nothing
  int scale;         // the x and y axes' scale modes: CA_REVERSED on x, CA_LOG on y
  double x0, x1;     // the x range shown
  bool interleaved;  // the data in one array
};

std::string describe(const Case& c) {
  std::ostringstream s;
  s << series_name(c.kind) << ", n " << c.n << ", width " << c.width << (c.pixels ? ", pixel markers" : "")
    << (c.scale & CA_REVERSED ? ", reversed x" : "") << (c.scale & CA_LOG ? ", log y" : "") << ", x " << c.x0
    << ".." << c.x1 << (c.interleaved ? ", interleaved" : "");
  return s.str();
}

}  // namespace

TEST(LongLineWindow, ReducedLineLeavesThePixelsOfEveryVertex) {
  Bench b;
  const int M = 1000000;
  std::vector<Case> cases;
  for (SeriesKind k : {RANDOM_WALK, NOISE, STEPS, SPIKES, SINE, CONSTANT, ONE_COLUMN, GAPS, REPEATED_X})
    for (int n : {2, 3, 50, 1000, 100000}) cases.push_back({k, n, 0, false, 0, 0, 10, false});
  for (SeriesKind k : {RANDOM_WALK, NOISE, STEPS, SPIKES, SINE}) cases.push_back({k, M, 0, false, 0, 0, 10, false});
  for (SeriesKind k : {RANDOM_WALK, NOISE, SPIKES, GAPS}) {
    cases.push_back({k, 20000, 0, true, 0, 0, 10, false});      // pixel markers
    cases.push_back({k, 20000, 0, false, CA_REVERSED, 0, 10, false});
    cases.push_back({k, 20000, 0, true, CA_REVERSED, 0, 10, true});
    cases.push_back({k, 100000, 0, false, 0, 3.3, 3.9, false});  // zoomed in: most points out of view
    cases.push_back({k, 100000, 0, true, CA_REVERSED, 6.1, 9.5, true});
  }
  for (SeriesKind k : {POSITIVE, SPIKES}) {
    cases.push_back({k, 100000, 0, false, CA_LOG, 0, 10, false});
    cases.push_back({k, 3000, 0, true, CA_LOG | CA_REVERSED, 0, 10, false});
  }
  cases.push_back({RANDOM_WALK, M, 0, true, CA_LOG, 0, 10, false});

  for (const Case& c : cases) {
    Series s = make_series(c.kind, c.n);
    if (c.kind == SPIKES && (c.scale & CA_LOG))
      for (double& v : s.y) v += 1.5;  // positive, for the logarithmic axis
    b.x->scale_mode(c.scale & CA_REVERSED);
    b.y->scale_mode(c.scale & CA_LOG);
    b.x->range_min(c.x0);
    b.x->range_max(c.x1);
    b.y->range_min(c.scale & CA_LOG ? (c.kind == POSITIVE ? 0.04 : 0.4) : -1.1);
    b.y->range_max(c.scale & CA_LOG ? (c.kind == POSITIVE ? 25 : 2.6) : 1.1);
    std::vector<double> xy;
    for (size_t i = 0; i < s.x.size(); ++i) xy.push_back(s.x[i]), xy.push_back(s.y[i]);

    const int marker = c.pixels ? CA_MARK_PIXEL : 6;
    if (c.interleaved)
      new Ca_Line(c.n, xy.data(), FL_SOLID, c.width, FL_BLUE, marker, 0);
    else
      new Ca_Line(c.n, s.x.data(), s.y.data(), FL_SOLID, c.width, FL_BLUE, marker, 0);
    const std::vector<unsigned char> reduced = b.paint();
    b.canvas->clear_objects();
    new EveryVertex(s, c.width, c.pixels, FL_BLUE);
    const std::vector<unsigned char> full = b.paint();
    b.canvas->clear_objects();

    EXPECT_EQ(differing(reduced, full), 0) << describe(c);
    if (c.n >= 1000 && c.kind != ONE_COLUMN) {
      EXPECT_GT(ink(full), 100) << describe(c);  // something was drawn
    }
  }
}

// A line told of new points a few at a time paints only the columns they
// touch, and ends up with the picture of one full paint.
TEST(LongLineWindow, AppendsLeaveThePictureOfAFullPaint) {
  Bench b;
  b.x->range_min(0);
  b.x->range_max(10);
  b.y->range_min(-1.1);
  b.y->range_max(1.1);
  for (SeriesKind k : {RANDOM_WALK, GAPS, REPEATED_X}) {
    const Series s = make_series(k, 200000);
    Ca_Line* line = new Ca_Line(1, s.x.data(), s.y.data(), FL_SOLID, 0, FL_BLUE, CA_MARK_PIXEL, 0);
    b.paint();
    // Growth of one point, of a few, and of many at once.
    for (int n = 2, step = 1; n < 200000; n += step, step = step * 3 % 9973 + 1) {
      line->point_count(n);
      ASSERT_EQ(b.canvas->damage(), CA_REPAINT_APPEND);
      b.paint(false);
    }
    line->point_count(200000);
    ASSERT_EQ(b.canvas->damage(), CA_REPAINT_APPEND);
    const std::vector<unsigned char> appended = b.paint(false);
    const std::vector<unsigned char> whole = b.paint();
    EXPECT_EQ(differing(appended, whole), 0) << series_name(k);
    EXPECT_GT(ink(whole), 1000) << series_name(k);
    b.canvas->clear_objects();
  }
}

// A polyline chain of the thin solid kind keeps four points of each run in
// one pixel column, and its picture is the line through every point, drawn
// from the last point to the first.
TEST(LongLineWindow, ThinPolylineChainLeavesThePixelsOfEveryVertex) {
  Bench b;
  b.x->range_min(0);
  b.x->range_max(10);
  b.y->range_min(-1.1);
  b.y->range_max(1.1);
  for (SeriesKind k : {RANDOM_WALK, NOISE, GAPS, REPEATED_X, ONE_COLUMN}) {
    const Series s = make_series(k, 20000);
    Ca_PolyLine* last = nullptr;
    for (size_t i = 0; i < s.x.size(); ++i) last = new Ca_PolyLine(last, s.x[i], s.y[i], FL_SOLID, 0, FL_BLUE, 6, 0);
    const std::vector<unsigned char> chain = b.paint();
    b.canvas->clear_objects();
    new EveryVertex(s, 0, false, FL_BLUE, true);
    const std::vector<unsigned char> full = b.paint();
    b.canvas->clear_objects();
    EXPECT_EQ(differing(chain, full), 0) << series_name(k);
    EXPECT_GT(ink(full), 20) << series_name(k);
  }
}

// A segment from the middle of a 0..100 view to a point far to its right:
// the X server keeps 16 bits of a coordinate, and without the cut to the
// band the segment wrapped round and ran to the left edge. On every path
// it now runs right, along its row, and nothing is drawn left of the middle.
TEST(FarAwayWindow, SegmentsToFarPointsRunTowardThem) {
  Bench b;
  b.x->range_min(0);
  b.x->range_max(100);
  b.y->range_min(0);
  b.y->range_max(100);
  using Make = void (*)(double far, std::vector<double>& keep);
  struct Path {
    const char* what;
    Make make;
  } paths[] = {
      {"wide array line",
       [](double far, std::vector<double>& k) {
         k = {50, far, 50, 50};
         new Ca_Line(2, &k[0], &k[2], FL_SOLID, 2, FL_BLUE, 6);
       }},
      {"dashed array line",
       [](double far, std::vector<double>& k) {
         k = {50, 50, far, 50};
         new Ca_Line(2, k.data(), FL_DASH, 0, FL_BLUE, 6);
       }},
      {"thin array line whose x turns back",
       [](double far, std::vector<double>& k) {
         k = {50, far, 45, 50, 50, 50};
         new Ca_Line(3, &k[0], &k[3], FL_SOLID, 0, FL_BLUE, 6);
       }},
      {"thin array line drawn a column at a time",
       [](double far, std::vector<double>& k) {
         k = {50, far, 50, 50};
         new Ca_Line(2, &k[0], &k[2], FL_SOLID, 0, FL_BLUE, 6);
       }},
      {"linked points",
       [](double far, std::vector<double>&) {
         new Ca_LinePoint(new Ca_LinePoint(nullptr, 50, 50, 0, FL_BLUE, 6, 0), far, 50);
       }},
      {"wide polyline",
       [](double far, std::vector<double>&) {
         new Ca_PolyLine(new Ca_PolyLine(nullptr, 50, 50, FL_SOLID, 3, FL_BLUE, 6, 0), far, 50);
       }},
      {"bar",
       [](double far, std::vector<double>&) {
         new Ca_Bar(50, far, 49, 51, FL_BLUE, FL_BLUE, 0, nullptr, FL_ALIGN_CENTER, FL_HELVETICA, 10, FL_BLUE);
       }},
  };
  for (const Path& p : paths)
    for (double far : {1e5, 1e6, 1e9}) {
      std::vector<double> keep;
      p.make(far, keep);
      const std::vector<unsigned char> image = b.paint();
      b.canvas->clear_objects();
      const int middle = int(b.x->to_pixel(50)), row = int(b.y->to_pixel(50)), edge = Bench::W - 3;
      const std::string what = std::string(p.what) + ", x " + std::to_string(far);
      // Ink all along the row to the right edge, none left of the middle.
      EXPECT_GT(ink(image, middle + 10, edge, row - 3, row + 3), (edge - middle - 10) / 2) << what;  // dashes: half at least
      EXPECT_EQ(ink(image, 3, int(b.x->to_pixel(44)), 3, Bench::H - 3), 0) << what;
    }
}

// A line drawn a column at a time, with interior vertices far above and
// below the view, leaves the pixels of the same line drawn through every
// vertex (the same data, made to turn back once out of sight, so that it is
// not reduced): each spike runs straight up or down to the canvas's edge.
TEST(FarAwayWindow, ReducedLineWithFarSpikesLeavesThePixelsOfEveryVertex) {
  Bench b;
  b.x->range_min(0);
  b.x->range_max(10);
  b.y->range_min(-1.1);
  b.y->range_max(1.1);
  Series s = make_series(RANDOM_WALK, 3000);
  s.y[1000] = 5e5;   // about 1e8 pixels above the view
  s.y[2000] = -3e4;  // about 7e6 pixels below it
  new Ca_Line(3000, s.x.data(), s.y.data(), FL_SOLID, 0, FL_BLUE, 6);
  const std::vector<unsigned char> reduced = b.paint();
  b.canvas->clear_objects();
  Series whole = s;
  whole.x.insert(whole.x.end(), {std::nan(""), -1});  // a lone point left of the canvas
  whole.y.insert(whole.y.end(), {std::nan(""), 0});
  new Ca_Line(3002, whole.x.data(), whole.y.data(), FL_SOLID, 0, FL_BLUE, 6);
  const std::vector<unsigned char> full = b.paint();
  b.canvas->clear_objects();
  EXPECT_EQ(differing(reduced, full), 0);
  // The spikes: a column of ink from the walk to the top edge, and to the bottom edge.
  const int up = int(b.x->to_pixel(s.x[1000])), down = int(b.x->to_pixel(s.x[2000]));
  const int up_from = int(b.y->to_pixel(s.y[999])), down_from = int(b.y->to_pixel(s.y[1999]));
  EXPECT_GE(ink(reduced, up - 1, up + 1, 3, up_from - 5), up_from - 8);
  EXPECT_GE(ink(reduced, down - 1, down + 1, down_from + 5, Bench::H - 4), Bench::H - 4 - down_from - 5);
}
