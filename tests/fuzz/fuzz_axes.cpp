// Fuzz target: turns its input into an axis configuration and a few plot
// objects (legends among them), then runs the tick sequence, the scale
// drawing, the grid and a full canvas paint into a driver that draws
// nothing, then shrinks and grows the lines back (an append) and may fit
// the axes to the data. Any
// sanitizer report fails it, and so do a tick sequence that runs past a
// generous bound and a fitted range that is not finite.
#include "support/null_driver.h"

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Point.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl_Window.H>
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>
#include <vector>

namespace {

// Far more ticks than any axis can show: a sequence this long has not ended.
const long kTickBound = 1000000;

double pick_double(FuzzedDataProvider& in) {
  static const double special[] = {0.0,
                                   -0.0,
                                   1.0,
                                   5.0,
                                   -1.0,
                                   1e-300,
                                   -1e-300,
                                   1e300,
                                   -1e300,
                                   1e13,
                                   1 + 0x1p-52,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::lowest(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity(),
                                   std::numeric_limits<double>::quiet_NaN()};
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return in.PickValueInArray(special);
    case 1: return in.ConsumeFloatingPointInRange(-1e6, 1e6);
    default: return in.ConsumeFloatingPoint<double>();
  }
}

int pick_int(FuzzedDataProvider& in, int lo, int hi) {
  static const int special[] = {0, 1, -1, 2, 3, 5, 10, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  return in.ConsumeBool() ? in.PickValueInArray(special) : in.ConsumeIntegralInRange(lo, hi);
}

void configure(Ca_Axis_* a, FuzzedDataProvider& in) {
  static const char* formats[] = {nullptr, "%g", "%.2f", "%e", "%.0f", "%10.3g", "%.30f", "%.300f", "x=%g mm",
                                  "%%%g%%", "%-40.20e", "%+.1f", "%.3f millimetres past the mark"};
  a->scale_mode(in.ConsumeIntegralInRange(0, 3));
  const double lo = pick_double(in);
  a->range_min(lo);
  a->range_max(in.ConsumeBool() ? lo : pick_double(in));
  a->tick_interval(in.ConsumeBool() ? 0.0 : pick_double(in));
  a->tick_spacing(in.ConsumeBool() ? 18 : pick_int(in, -100, 1000));
  a->tick_layout(in.ConsumeIntegral<unsigned char>());
  a->grid_mode(in.ConsumeIntegralInRange(0, 0x3FFF));
  a->major_step(pick_int(in, -10, 100));
  a->label_step(pick_int(in, -10, 100));
  a->label_format(in.PickValueInArray(formats));
  a->tick_length(pick_int(in, -50, 200));
  a->tick_label_size(in.ConsumeIntegralInRange(0, 64));
  a->line_width(in.ConsumeIntegralInRange(0, 10));
  a->inset(pick_int(in, -50, 200));
  a->box(in.ConsumeBool() ? FL_NO_BOX : FL_DOWN_BOX);
}

void run_ticks(Ca_Axis_* a) {
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  long n = 0;
  while (a->next_tick(index, value, exponent, step)) {
    if (++n > kTickBound) {
      std::fprintf(stderr, "tick sequence did not end: range %g..%g, interval %g, spacing %d, mode %d\n",
                   a->range_min(), a->range_max(), a->tick_interval(), a->tick_spacing(), a->scale_mode());
      std::abort();
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  NullSurface null;
  Fl_Window window(0, 0, 800, 700);
  Ca_Canvas* canvas = new Ca_Canvas(in.ConsumeIntegralInRange(-20, 200), in.ConsumeIntegralInRange(-20, 200),
                                    in.ConsumeIntegralInRange(0, 800), in.ConsumeIntegralInRange(0, 700));
  canvas->box(in.ConsumeBool() ? FL_DOWN_BOX : FL_NO_BOX);
  canvas->margin(pick_int(in, -20, 400));
  Ca_X_Axis* x = new Ca_X_Axis(0, 650, 800, 40);
  Ca_Y_Axis* y = new Ca_Y_Axis(0, 0, 50, 700);
  window.end();
  configure(x, in);
  configure(y, in);
  if (in.ConsumeBool()) x->hide();

  // Plot objects of every kind. The line's arrays are borrowed, so they
  // live until the end of this run.
  static const char* labels[] = {nullptr, "", "a", "label", "@->", "multi\nline", "\xC3\xB3leo"};
  std::vector<double> values;
  std::vector<Ca_PolyLine*> chain;
  std::vector<Ca_Line*> lines;
  Ca_LinePoint* last_linked = nullptr;
  const int objects = in.ConsumeIntegralInRange(0, 12);
  values.reserve(64);
  for (int i = 0; i < objects; ++i) {
    const int style = in.ConsumeIntegral<int>(), size = pick_int(in, -20, 50), border = in.ConsumeIntegralInRange(-1, 10);
    switch (in.ConsumeIntegralInRange(0, 6)) {
      case 0:
        new Ca_Point(pick_double(in), pick_double(in), FL_BLUE, style, size, FL_BLACK, border);
        break;
      case 1: {
        const int n = in.ConsumeIntegralInRange(0, 16);
        if (values.size() + 2 * n > values.capacity()) break;
        const size_t at = values.size();
        for (int k = 0; k < 2 * n; ++k) values.push_back(pick_double(in));
        if (in.ConsumeBool())
          lines.push_back(
              new Ca_Line(n, &values[at], in.ConsumeIntegral<int>(), border, FL_RED, style, size, FL_BLACK, border));
        else
          lines.push_back(new Ca_Line(n, &values[at], &values[at + n], in.ConsumeIntegral<int>(), border, FL_RED,
                                      style, size, FL_BLACK, border));
        break;
      }
      case 2:
        last_linked = new Ca_LinePoint(last_linked, pick_double(in), pick_double(in), border, FL_GREEN, style, size);
        break;
      case 3: {
        Ca_PolyLine* previous = chain.empty() ? nullptr : chain[in.ConsumeIntegralInRange<size_t>(0, chain.size() - 1)];
        chain.push_back(in.ConsumeBool() ? new Ca_PolyLine(previous)
                                         : new Ca_PolyLine(previous, pick_double(in), pick_double(in),
                                                           in.ConsumeIntegral<int>(), border, FL_MAGENTA, style, size));
        break;
      }
      case 4:
        new Ca_Text(pick_double(in), pick_double(in), pick_double(in), pick_double(in), in.PickValueInArray(labels),
                    Fl_Align(in.ConsumeIntegral<unsigned>()), FL_HELVETICA, in.ConsumeIntegralInRange(0, 40), FL_BLACK);
        break;
      case 6: {
        // A legend at a corner or a data point, with rows of every kind.
        Ca_Legend* legend = in.ConsumeBool()
                                ? new Ca_Legend(Fl_Align(in.ConsumeIntegral<unsigned>()))
                                : new Ca_Legend(pick_double(in), pick_double(in), Fl_Align(in.ConsumeIntegral<unsigned>()));
        legend->text_size(pick_int(in, -5, 60));
        legend->sample_width(pick_int(in, -10, 100));
        if (in.ConsumeBool()) legend->box(FL_NO_BOX);
        for (int rows = in.ConsumeIntegralInRange(0, 4); rows > 0; --rows) {
          const char* text = in.PickValueInArray(labels);
          switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: legend->add_marker(text, FL_RED, style, size, FL_BLACK, border); break;
            case 1: legend->add_line(text, in.ConsumeIntegral<int>(), pick_int(in, -5, 20), FL_RED, style, size); break;
            default: legend->add_bar(text, FL_CYAN, FL_BLACK, pick_int(in, -5, 20)); break;
          }
        }
        break;
      }
      default:
        new Ca_Bar(pick_double(in), pick_double(in), pick_double(in), pick_double(in), FL_CYAN, FL_BLACK,
                   pick_int(in, -5, 20), in.PickValueInArray(labels), Fl_Align(in.ConsumeIntegral<unsigned>()),
                   FL_HELVETICA, in.ConsumeIntegralInRange(0, 40), FL_BLACK);
        break;
    }
  }
  // Deleting one point from the middle of a chain leaves the chain whole.
  if (chain.size() > 2 && in.ConsumeBool()) delete chain[chain.size() / 2];

  x->update_mapping();
  y->update_mapping();
  for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(x), static_cast<Ca_Axis_*>(y)}) {
    run_ticks(a);
    a->damage(FL_DAMAGE_ALL);
    static_cast<Fl_Widget*>(a)->draw();
    a->paint_grid();
    for (double v : {0.0, 1.0, -1.0, 1e300}) (void)a->to_value(a->to_pixel(v));
  }
  canvas->damage(FL_DAMAGE_ALL);
  canvas->draw();
  canvas->clear_damage();
  new Ca_Point(1, 1, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3, FL_BLACK, 1);
  canvas->draw();  // an append paint
  canvas->clear_damage();

  // The lines shrink (a full repaint) and grow back (an append of their
  // second halves), maybe with the axes fitted to the data in between.
  std::vector<int> counts;
  for (Ca_Line* l : lines) {
    counts.push_back(l->point_count());
    l->point_count(l->point_count() / 2);
  }
  canvas->draw();
  canvas->clear_damage();
  for (size_t i = 0; i < lines.size(); ++i) lines[i]->point_count(counts[i]);
  if (in.ConsumeBool()) {
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(x), static_cast<Ca_Axis_*>(y)}) {
      if (a->fit_range() && !(std::isfinite(a->range_min()) && std::isfinite(a->range_max()) &&
                              a->range_min() <= a->range_max())) {
        std::fprintf(stderr, "fitted range %g..%g\n", a->range_min(), a->range_max());
        std::abort();
      }
      run_ticks(a);
    }
  }
  canvas->draw();
  return 0;
}
