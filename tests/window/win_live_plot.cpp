// What a window shows of a laid-out plot is what ca_save_png() writes of it,
// after every kind of change: data appended by a timer, a range the program
// sets, titles changed, a resize, a zoom and a pan with the explorer, and a
// program that runs the loop itself with Fl::check(). The plot sits in a
// plain toolkit window, as a newcomer's own program has it (a
// Ca_PlotWindow lays itself out in its flush besides). The screen is read
// back without painting anything first.
// GoogleTest before the toolkit, whose X11 headers define None.
#include <gtest/gtest.h>

#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_Series.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/ca_save.h>
#include <caplot/detail/tick_walk.h>
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <png.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// The window's pixels on the X server, read without a flush.
Snapshot screen_of(Fl_Window* w) {
  XSync(fl_display, False);
  Snapshot s;
  w->make_current();
  uchar* p = fl_read_image(nullptr, 0, 0, w->w(), w->h());
  if (!p) return s;
  s.w = w->w();
  s.h = w->h();
  s.rgb.assign(p, p + size_t(s.w) * s.h * 3);
  delete[] p;
  return s;
}

Snapshot read_png(const std::string& path) {
  Snapshot s;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return s;
  image.format = PNG_FORMAT_RGB;
  s.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, s.rgb.data(), 0, nullptr)) return Snapshot();
  s.w = int(image.width);
  s.h = int(image.height);
  return s;
}

// How many pixels of the screen and of the save differ (all of them when
// the sizes differ).
int differing(const Snapshot& a, const Snapshot& b) {
  if (a.w != b.w || a.h != b.h) return std::max(a.w * a.h, b.w * b.h);
  int n = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3)
    if (std::memcmp(&a.rgb[i], &b.rgb[i], 3) != 0) ++n;
  return n;
}

// A live plot of two series in a plain window, fed by a timer.
struct LivePlot {
  std::unique_ptr<Fl_Double_Window> window{new Fl_Double_Window(560, 360, "live")};
  Ca_Plot* plot;
  Ca_Series *a, *b;
  int samples = 0;
  Scratch_Folder scratch;

  LivePlot() {
    plot = new Ca_Plot(0, 0, 560, 360, "Two sensors");
    window->end();
    window->resizable(plot);
    plot->x_title("time (s)");
    a = new Ca_Series(FL_SOLID, 1, FL_BLUE);
    b = new Ca_Series(FL_SOLID, 1, FL_RED);
    plot->legend()->add(a, "sensor A");
    plot->legend()->add(b, "sensor B");
  }
  ~LivePlot() { Fl::remove_timeout(sample, this); }
  static void sample(void* p) {
    LivePlot& l = *static_cast<LivePlot*>(p);
    const double t = l.samples++ * 0.02;
    l.a->add(t, 40 * std::sin(t) + 4 * std::sin(17 * t));
    l.b->add(t, 20 * std::cos(0.4 * t));
    Fl::repeat_timeout(0.005, sample, p);
  }
  // Runs the loop for a while (the timer appending), then compares.
  void expect_screen_is_save(const char* moment, double seconds = 0.15) {
    SCOPED_TRACE(moment);
    run_until([] { return false; }, seconds);
    Fl::check();
    const Snapshot screen = screen_of(window.get());
    const std::string path = scratch / "live.png";
    std::string error;
    ASSERT_TRUE(ca_save_png(window.get(), path.c_str(), &error)) << error;
    EXPECT_EQ(differing(screen, read_png(path)), 0) << "after " << samples << " samples";
  }
};

}  // namespace

TEST(LivePlotOnScreen, ShowsWhatASaveWritesAfterEveryKindOfChange) {
  LivePlot live;
  ASSERT_TRUE(show_and_wait(live.window.get()));
  Fl::add_timeout(0.005, LivePlot::sample, &live);
  live.expect_screen_is_save("appending");
  live.expect_screen_is_save("appending on, the ranges growing", 0.5);
  // The program sets a y range: the labels change, the scale's width too.
  live.plot->y_axis()->range_min(-1234.5);
  live.plot->y_axis()->range_max(98765);
  live.expect_screen_is_save("a range set by the program");
  live.plot->x_title("a much longer title of the time axis (s)");
  live.plot->y_title("volts");
  live.plot->copy_label("Renamed");
  live.plot->redraw();
  live.expect_screen_is_save("titles changed");
  live.window->resize(live.window->x(), live.window->y(), 700, 420);
  live.expect_screen_is_save("resized");
  Ca_Explorer* explorer = live.plot->explore();
  explorer->zoom(2, live.plot->canvas()->x() + 100, live.plot->canvas()->y() + 50, CA_ZOOM_BOTH);
  live.expect_screen_is_save("zoomed by the program");
  explorer->pan(40, -25);
  live.expect_screen_is_save("panned by the program");
  explorer->fit();
  live.expect_screen_is_save("fitted again");
}

TEST(LivePlotOnScreen, ShowsWhatASaveWritesWhenTheProgramRunsTheLoopItself) {
  LivePlot live;
  ASSERT_TRUE(show_and_wait(live.window.get()));
  // No timer: the program appends and calls Fl::check() itself, a few
  // points a turn, and the axes grow with the data.
  for (int turn = 0; turn < 60; ++turn) {
    for (int i = 0; i < 3; ++i) LivePlot::sample(&live);
    Fl::remove_timeout(LivePlot::sample, &live);
    Fl::check();
    if (turn % 20 == 19) {
      SCOPED_TRACE("turn " + std::to_string(turn));
      const Snapshot screen = screen_of(live.window.get());
      const std::string path = live.scratch / "polled.png";
      ASSERT_TRUE(ca_save_png(live.window.get(), path.c_str()));
      EXPECT_EQ(differing(screen, read_png(path)), 0);
    }
  }
}

// A plot's y axis of about 200 pixels, in the default font, shows labels
// that keep apart, with the decimals their spacing needs and no more:
// some label shows its last decimal as other than 0.
TEST(PlotLabels, ShowOnlyTheDigitsTheirSpacingNeeds) {
  struct Case {
    double lo, hi;
  } cases[] = {{-1.2, 1.2}, {0, 1}, {0, 7.3}, {-10, 12}, {-0.004, 0.0031}, {1000, 250000}, {3, 3.5}};
  std::unique_ptr<Fl_Double_Window> window(new Fl_Double_Window(420, 250));
  Ca_Plot* plot = new Ca_Plot(0, 0, 420, 250);
  window->end();
  static double x[2] = {0, 1}, y[2];
  new Ca_Line(2, x, y);
  ASSERT_TRUE(show_and_wait(window.get()));
  for (const Case& c : cases) {
    y[0] = c.lo;
    y[1] = c.hi;
    plot->canvas()->redraw();
    settle();
    Ca_Y_Axis& a = *plot->y_axis();
    SCOPED_TRACE("data " + std::to_string(c.lo) + " .. " + std::to_string(c.hi));
    ASSERT_GE(a.h(), 200);
    ASSERT_LE(a.h(), 240);
    a.update_mapping();
    fl_font(a.tick_label_font(), a.tick_label_size());
    std::vector<std::string> labels;
    std::vector<double> rows;
    OnePerPixel one;
    for_each_shown_tick(a, a.canvas()->margin(), [&](int index, double v, int exponent, double m, double step) {
      if (!is_multiple(index, a.label_step()) || !one.first_at(m) || m < a.y() || m > a.y() + a.h()) return;
      char text[CA_LABEL_BYTES];
      a.format_tick_label(text, sizeof text, index, v, exponent, step);
      labels.push_back(text);
      rows.push_back(m);
    });
    std::string all;
    for (const std::string& l : labels) all += " '" + l + "'";
    EXPECT_GE(labels.size(), 2u) << all;
    // Apart by more than a label's height.
    for (size_t i = 1; i < rows.size(); ++i) EXPECT_GT(std::fabs(rows[i] - rows[i - 1]), fl_height()) << all;
    bool decimals = false, needed = false;
    for (const std::string& l : labels) {
      const size_t point = l.find('.');
      if (point == std::string::npos) continue;
      decimals = true;
      if (l.back() != '0') needed = true;
    }
    EXPECT_TRUE(!decimals || needed) << all;
  }
}
