// Fuzz target: turns its input into an axis configuration and plot objects,
// then runs the tick sequence, the scale drawing, the grid and canvas paints
// into a driver that draws nothing, deletes objects in random order (some
// from the destructors or the draw() of other objects) and axes, adds
// legends, shrinks and grows the lines back (an append), may fit the axes
// to the data, draws objects far outside the view and at non-finite
// coordinates, draws the canvas and its axes (some with fitted labels, a
// label formatter and a font of odd name) and drawing calls of every kind
// into SVG, and lets the window's destruction take the rest. Any sanitizer
// report fails it, and so do a tick sequence longer than the library's
// bound, a linear tick index that does not count up by one, a broken object
// list, and an object left alive or deleted twice, a fitted range that is
// not finite, a vertex, circle or pixel that reaches the driver outside the
// band of +-16384 pixels the X server carries, and an SVG document that an
// XML parser rejects. Scatters, error bars, time axes and an explorer
// that zooms, pans and tracks come last.
//
// Input bytes are read in a fixed order; everything added after the first
// version is read after what came before and treats a 0 (what an exhausted
// input gives) as "nothing new", so that the older seeds still decode to
// the configurations they were found for.
#include "support/null_driver.h"

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_ErrorBars.h>
#include <caplot/Ca_Explorer.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Point.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/Ca_SvgDriver.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/axes/ca_time.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <fuzzer/FuzzedDataProvider.h>
#include <libxml/parser.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

// The library's bound on a sequence, with the two ticks that rounding of
// the running sum may add to what the start counted.
const long kTickBound = long(CA_MAX_TICKS) + 2;

const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();

[[noreturn]] void fail(const char* what) {
  std::fprintf(stderr, "%s\n", what);
  std::abort();
}

// --- A driver that checks what reaches it ------------------------------------

// Every vertex, circle and pixel the library hands the toolkit lies within
// +-16384 pixels: the X server keeps 16 bits of a coordinate, and the
// library cuts whatever it draws to that band. (The coordinates are those
// the library passes: a symbol the toolkit draws in a text is scaled by the
// toolkit's own matrix, and is not the library's drawing.)
class BandDriver : public NullDriver {
public:
  void vertex(double x, double y) override { check("vertex", x, y, 0); }
  void transformed_vertex(double x, double y) override { check("vertex", x, y, 0); }
  void circle(double x, double y, double r) override { check("circle", x, y, r); }
  void point(int x, int y) override { check("point", x, y, 0); }

private:
  static void check(const char* what, double x, double y, double r) {
    const double band = 16384;
    if (std::fabs(x) + r <= band && std::fabs(y) + r <= band) return;
    std::fprintf(stderr, "%s %g %g (radius %g) outside the band\n", what, x, y, r);
    std::abort();
  }
};

class BandSurface : public Fl_Surface_Device {
public:
  BandSurface() : Fl_Surface_Device(&driver_), previous_(Fl_Surface_Device::surface()) { set_current(); }
  ~BandSurface() { previous_->set_current(); }

private:
  BandDriver driver_;
  Fl_Surface_Device* previous_;
};

// --- Objects that know whether they are alive ---------------------------------

// Every object the target makes is also a Life: it is in `alive` from its
// construction to its destruction, so that the target deletes only what is
// alive and can tell at the end that every object went exactly once.
struct Life;
std::unordered_set<Life*> alive;

struct Life {
  Life() { alive.insert(this); }
  virtual ~Life() {
    if (!alive.erase(this)) fail("an object was destroyed twice");
  }
  Life(const Life&) = delete;
  Life& operator=(const Life&) = delete;
};

void kill(Life* o) {
  if (alive.count(o)) delete o;
}

template <class T>
struct Tracked : T, Life {
  using T::T;
};

// A point that owns the objects made right after it (its labels, say) and
// deletes them in its destructor, wherever the walk that deletes it is.
struct Owner : Tracked<Ca_Point> {
  std::vector<Life*> owned;
  using Tracked<Ca_Point>::Tracked;
  ~Owner() override {
    for (Life* o : owned) kill(o);
  }
};

// A point that deletes objects, maybe itself, while the canvas paints it.
struct Reaper : Tracked<Ca_Point> {
  std::vector<Life*> victims;
  bool itself = false;
  using Tracked<Ca_Point>::Tracked;
  void draw() override {
    Ca_Point::draw();
    std::vector<Life*> v;
    v.swap(victims);
    Life* self = this;
    for (Life* o : v) kill(o);
    if (!alive.count(self)) return;  // a victim that owned this reaper took it along
    if (itself) delete this;
  }
};

// --- Values ----------------------------------------------------------------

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
                                   kInf,
                                   -kInf,
                                   kNaN};
  switch (in.ConsumeIntegralInRange(0, 2)) {
    case 0: return in.PickValueInArray(special);
    case 1: return in.ConsumeFloatingPointInRange(-1e6, 1e6);
    default: return in.ConsumeFloatingPoint<double>();
  }
}

// Data of plot objects in the second round: NaN and infinities half the time.
double pick_data(FuzzedDataProvider& in) {
  static const double gaps[] = {kNaN, -kNaN, kInf, -kInf, std::numeric_limits<double>::max(), 1.7e9};
  return in.ConsumeBool() ? in.PickValueInArray(gaps) : pick_double(in);
}

int pick_int(FuzzedDataProvider& in, int lo, int hi) {
  static const int special[] = {0, 1, -1, 2, 3, 5, 10, std::numeric_limits<int>::max(), std::numeric_limits<int>::min()};
  return in.ConsumeBool() ? in.PickValueInArray(special) : in.ConsumeIntegralInRange(lo, hi);
}

// A range of times: seconds (or milliseconds) since 1970 and nearby, over
// spans from a microsecond to a year, either way round.
void time_range(Ca_Axis_* a, FuzzedDataProvider& in) {
  static const double epochs[] = {1e9, 1.7e9, 1.7e12, 214748364.0, 2147483647.0, 4294967296.0, -1.7e9, 1e15, 9.2e18};
  static const double spans[] = {1e-6, 1e-4, 1e-3, 0.1, 1, 10, 60, 3600, 86400, 3.15e7};
  const double lo = in.PickValueInArray(epochs) + in.ConsumeFloatingPointInRange(-1e5, 1e5);
  const double span = in.PickValueInArray(spans) * in.ConsumeFloatingPointInRange(0.5, 2.0);
  a->range_min(lo);
  a->range_max(in.ConsumeBool() ? lo + span : lo - span);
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

// Read after both axes are configured (see the top of the file).
void configure_more(Ca_Axis_* a, FuzzedDataProvider& in) {
  if (in.ConsumeIntegralInRange(0, 3) == 3) time_range(a, in);
  if (in.ConsumeIntegralInRange(0, 3) == 3) {
    static const char* formats[] = {"%d", "%s %g", "%g %g", "%*g", "%Lf", "%lf", "%'.2f", "abc", "%", "%%", "%.99999f"};
    a->label_format(in.PickValueInArray(formats));
  }
}

void run_ticks(Ca_Axis_* a) {
  int index = -1, exponent = 0;
  double value = 0, step = 0;
  long n = 0;
  int last_index = 0;
  while (a->next_tick(index, value, exponent, step)) {
    if (++n > kTickBound) {
      std::fprintf(stderr, "tick sequence did not end: range %g..%g, interval %g, spacing %d, mode %d\n",
                   a->range_min(), a->range_max(), a->tick_interval(), a->tick_spacing(), a->scale_mode());
      std::abort();
    }
    if (!(a->scale_mode() & CA_LOG) && n > 1 && index != last_index + 1) fail("linear tick index skipped");
    if (!std::isfinite(value)) fail("a tick that is not finite");
    last_index = index;
  }
}

// The list's links agree both ways, and its ends are right.
void check_list(Ca_Canvas* c) {
  Ca_ObjectNode* before = nullptr;
  for (Ca_ObjectNode* n = c->first_object(); n; n = n->next) {
    if (n->prev != before) fail("object list: prev link wrong");
    before = n;
  }
  if (c->last_object() != before) fail("object list: wrong last node");
}

// --- Plot objects ------------------------------------------------------------

// A plot object as made, with its Life: aliveness is always asked of the
// Life, converted while the object was alive, never of a dangling pointer.
template <class T>
struct Handle {
  T* object = nullptr;
  Life* life = nullptr;
  bool alive() const { return life && ::alive.count(life); }
};

struct Made {
  std::vector<Life*> all;  // every object made, dead ones too
  std::vector<double> values;  // the lines' borrowed arrays
  std::vector<Handle<Tracked<Ca_Line>>> lines;
  std::vector<Handle<Tracked<Ca_PolyLine>>> chain;
  Handle<Tracked<Ca_LinePoint>> last_linked;
};

// The texts of labels and legend rows: none, empty, plain, the toolkit's
// symbol prefix, two lines and UTF-8.
const char* const labels[] = {nullptr, "", "a", "label", "@->", "multi\nline", "\xC3\xB3leo"};

// Marker style, size and border width, read before the kind.
struct Attributes {
  int style, size, border;
};

Attributes read_attributes(FuzzedDataProvider& in) {
  Attributes a;
  a.style = in.ConsumeIntegral<int>();
  a.size = pick_int(in, -20, 50);
  a.border = in.ConsumeIntegralInRange(-1, 10);
  return a;
}

// One object of the plain kinds 0..5 (point, line, linked point, polyline
// point, text, bar), its data from `pick`; null when the line arrays are full.
Life* make_plain(FuzzedDataProvider& in, Made& m, int kind, Attributes at, double (*pick)(FuzzedDataProvider&)) {
  const int style = at.style, size = at.size, border = at.border;
  switch (kind) {
    case 0:
      return new Tracked<Ca_Point>(pick(in), pick(in), FL_BLUE, style, size, FL_BLACK, border);
    case 1: {
      const int n = in.ConsumeIntegralInRange(0, 16);
      if (m.values.size() + 2 * n > m.values.capacity()) return nullptr;
      const size_t i = m.values.size();
      for (int k = 0; k < 2 * n; ++k) m.values.push_back(pick(in));
      auto* l = in.ConsumeBool() ? new Tracked<Ca_Line>(n, &m.values[i], in.ConsumeIntegral<int>(), border, FL_RED,
                                                        style, size, FL_BLACK, border)
                                 : new Tracked<Ca_Line>(n, &m.values[i], &m.values[i + n], in.ConsumeIntegral<int>(),
                                                        border, FL_RED, style, size, FL_BLACK, border);
      m.lines.push_back({l, l});
      return l;
    }
    case 2: {
      // Only the newest linked point is continued, while it is alive.
      auto* previous = m.last_linked.alive() ? m.last_linked.object : nullptr;
      auto* p = new Tracked<Ca_LinePoint>(previous, pick(in), pick(in), border, FL_GREEN, style, size);
      m.last_linked = {p, p};
      return p;
    }
    case 3: {
      std::vector<Tracked<Ca_PolyLine>*> live;
      for (const auto& h : m.chain)
        if (h.alive()) live.push_back(h.object);
      Tracked<Ca_PolyLine>* previous =
          live.empty() ? nullptr : live[in.ConsumeIntegralInRange<size_t>(0, live.size() - 1)];
      auto* p = in.ConsumeBool() ? new Tracked<Ca_PolyLine>(previous)
                                 : new Tracked<Ca_PolyLine>(previous, pick(in), pick(in), in.ConsumeIntegral<int>(),
                                                            border, FL_MAGENTA, style, size);
      m.chain.push_back({p, p});
      return p;
    }
    case 4:
      return new Tracked<Ca_Text>(pick(in), pick(in), pick(in), pick(in), in.PickValueInArray(labels),
                                  Fl_Align(in.ConsumeIntegral<unsigned>()), FL_HELVETICA,
                                  in.ConsumeIntegralInRange(0, 40), FL_BLACK);
    default:
      return new Tracked<Ca_Bar>(pick(in), pick(in), pick(in), pick(in), FL_CYAN, FL_BLACK, pick_int(in, -5, 20),
                                 in.PickValueInArray(labels), Fl_Align(in.ConsumeIntegral<unsigned>()), FL_HELVETICA,
                                 in.ConsumeIntegralInRange(0, 40), FL_BLACK);
  }
}

// The axes whose ranges the far-away values of the fourth round are
// measured by.
const Ca_Axis_* far_axes[2];

// A value some widths of an axis's range away from it, or not finite: far
// outside the view, wherever the toolkit's 16 bits would wrap it round.
double pick_far(FuzzedDataProvider& in) {
  static const double widths[] = {0.5, 2, -2, 1e3, -1e3, 1e4 + 0.37, -9.7e3, 1e5, -1e5, 1e9, -1e9, 1e15, -1e300};
  static const double missing[] = {kNaN, kInf, -kInf};
  if (in.ConsumeIntegralInRange(0, 7) == 7) return in.PickValueInArray(missing);
  const Ca_Axis_* a = far_axes[in.ConsumeBool()];
  const double lo = a->range_min(), hi = a->range_max();
  double w = hi - lo;
  if (!(w != 0 && std::isfinite(w))) w = 1;
  return (std::isfinite(lo) ? lo : 0) + (in.PickValueInArray(widths) + in.ConsumeFloatingPointInRange(-1.0, 1.0)) * w;
}

// One object of any kind: 0..5 the plain kinds; 6 an owner of the next few
// objects; 7 a reaper of earlier ones.
Life* make_object(FuzzedDataProvider& in, Made& m, int kind, double (*pick)(FuzzedDataProvider&), int depth = 0) {
  Life* made = nullptr;
  if (kind == 6) {
    Owner* o = new Owner(pick(in), pick(in), FL_BLACK, CA_MARK_DISC, 3, FL_BLACK, 0);
    m.all.push_back(o);
    const int n = depth < 3 ? in.ConsumeIntegralInRange(0, 4) : 0;
    for (int k = 0; k < n; ++k)
      if (Life* owned = make_object(in, m, in.ConsumeIntegralInRange(0, 7), pick, depth + 1)) o->owned.push_back(owned);
    return o;
  }
  if (kind == 7) {
    Reaper* r = new Reaper(pick(in), pick(in), FL_RED, CA_MARK_SQUARE, 3, FL_BLACK, 0);
    const int n = in.ConsumeIntegralInRange(0, 3);
    for (int k = 0; k < n && !m.all.empty(); ++k)
      r->victims.push_back(m.all[in.ConsumeIntegralInRange<size_t>(0, m.all.size() - 1)]);
    r->itself = in.ConsumeBool();
    made = r;
  } else {
    made = make_plain(in, m, kind, read_attributes(in), pick);
  }
  if (made) m.all.push_back(made);
  return made;
}

// A legend at a corner or at a data point, with rows of every kind.
Life* make_legend(FuzzedDataProvider& in) {
  Tracked<Ca_Legend>* legend =
      in.ConsumeBool() ? new Tracked<Ca_Legend>(Fl_Align(in.ConsumeIntegral<unsigned>()))
                       : new Tracked<Ca_Legend>(pick_double(in), pick_double(in), Fl_Align(in.ConsumeIntegral<unsigned>()));
  legend->text_size(pick_int(in, -5, 60));
  legend->sample_width(pick_int(in, -10, 100));
  if (in.ConsumeBool()) legend->box(FL_NO_BOX);
  for (int rows = in.ConsumeIntegralInRange(0, 4); rows > 0; --rows) {
    const Attributes at = read_attributes(in);
    const char* text = in.PickValueInArray(labels);
    switch (in.ConsumeIntegralInRange(0, 2)) {
      case 0: legend->add_marker(text, FL_RED, at.style, at.size, FL_BLACK, at.border); break;
      case 1: legend->add_line(text, in.ConsumeIntegral<int>(), pick_int(in, -5, 20), FL_RED, at.style, at.size); break;
      default: legend->add_bar(text, FL_CYAN, FL_BLACK, pick_int(in, -5, 20)); break;
    }
  }
  return legend;
}

// --- SVG ----------------------------------------------------------------------

// The document must parse as XML, whatever was drawn.
void check_svg(const Ca_SvgDriver& svg) {
  const std::string doc = svg.svg();
  xmlDocPtr parsed = xmlReadMemory(doc.data(), int(doc.size()), "fuzz.svg", nullptr, XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!parsed) {
    std::fprintf(stderr, "%s\n", doc.c_str());
    fail("the SVG document is not well-formed XML");
  }
  xmlFreeDoc(parsed);
}

// A text from the input: any bytes, stray and control ones included.
std::string pick_text(FuzzedDataProvider& in) { return in.ConsumeRandomLengthString(24); }

// Adds "/unit" to the default label: a formatter that keeps the text.
void with_unit(const Ca_TickLabel& tick, char* out, int size, void*) { std::snprintf(out, size_t(size), "%s/u", tick.text); }

// The axes' label options that only the drawing reads: fitted labels, a
// label formatter, and a font whose name the program chose.
// The names FL_FREE_FONT has had, once the input has given one (the
// toolkit's font table has no such entry before). The toolkit keeps the
// pointer and compares the old name with the new one: two buffers take
// turns, so that the old name is alive while the new one is set.
char free_font_names[2][32];
int free_font_turn = 0;
bool free_font_named = false;

void configure_labels(Ca_Axis_* a, FuzzedDataProvider& in) {
  if (in.ConsumeBool()) a->tick_layout(a->tick_layout() | CA_FIT_LABELS);
  if (in.ConsumeBool()) a->label_formatter(with_unit);
  if (in.ConsumeBool()) {
    char* name = free_font_names[free_font_turn ^= 1];
    std::snprintf(name, sizeof free_font_names[0], "%s", pick_text(in).c_str());
    Fl::set_font(FL_FREE_FONT, name);
    free_font_named = true;
    a->tick_label_font(FL_FREE_FONT);
  }
}

// The canvas and its axes drawn into SVG, as ca_save_svg draws them.
void save_plot_svg(Ca_Canvas* canvas, const std::vector<Ca_Axis_*>& axes) {
  NullDriver metrics;
  Ca_SvgDriver svg(0, 0, 800, 700, &metrics);
  {
    Ca_SvgSurface surface(&svg);
    for (Ca_Axis_* a : axes) {
      a->damage(FL_DAMAGE_ALL);
      static_cast<Fl_Widget*>(a)->draw();
    }
    canvas->damage(FL_DAMAGE_ALL);
    canvas->draw();
    canvas->clear_damage();
  }
  check_svg(svg);
}

// Drawing calls straight into the driver, with coordinates, pens, angles
// and texts from the whole range of their types.
void draw_svg_calls(FuzzedDataProvider& in) {
  NullDriver metrics;
  Ca_SvgDriver svg(in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>(), in.ConsumeIntegralInRange(-10, 2000),
                   in.ConsumeIntegralInRange(-10, 2000), &metrics);
  {
    Ca_SvgSurface surface(&svg);
    svg.origin(in.ConsumeIntegral<int>(), in.ConsumeIntegral<int>());
    std::string dashes;
    for (int calls = in.ConsumeIntegralInRange(0, 24); calls > 0; --calls) {
      const int x = in.ConsumeIntegral<int>(), y = in.ConsumeIntegral<int>();
      const int w = pick_int(in, -10, 1000), h = pick_int(in, -10, 1000);
      switch (in.ConsumeIntegralInRange(0, 11)) {
        case 0:
          dashes = in.ConsumeBool() ? pick_text(in) : "";
          fl_line_style(in.ConsumeIntegral<int>(), pick_int(in, -5, 50), dashes.empty() ? nullptr : &dashes[0]);
          break;
        case 1: fl_color(in.ConsumeIntegral<Fl_Color>()); break;
        case 2: fl_rectf(x, y, w, h); break;
        case 3: fl_rect(x, y, w, h); break;
        case 4: fl_line(x, y, w, h); break;
        case 5:
        case 6: {
          static const int kinds[] = {0, 1, 2, 3, 4};
          const int kind = in.PickValueInArray(kinds);
          kind == 0 ? fl_begin_points() : kind == 1 ? fl_begin_line() : kind == 2 ? fl_begin_loop()
                    : kind == 3 ? fl_begin_polygon() : fl_begin_complex_polygon();
          for (int n = in.ConsumeIntegralInRange(0, 6); n > 0; --n) {
            fl_vertex(pick_double(in), pick_double(in));
            if (kind == 4 && in.ConsumeBool()) fl_gap();
          }
          kind == 0 ? fl_end_points() : kind == 1 ? fl_end_line() : kind == 2 ? fl_end_loop()
                    : kind == 3 ? fl_end_polygon() : fl_end_complex_polygon();
          break;
        }
        case 7: fl_circle(pick_double(in), pick_double(in), pick_double(in)); break;
        case 8: fl_arc(x, y, w, h, pick_double(in), pick_double(in)); break;
        case 9: fl_push_clip(x, y, w, h); break;
        case 10: fl_pop_clip(); break;
        default: {
          const std::string text = pick_text(in);
          // Sizes the metrics driver can multiply (it measures n * size / 2).
          fl_font(in.ConsumeBool() && free_font_named ? FL_FREE_FONT : FL_HELVETICA, in.ConsumeIntegralInRange(-100, 100));
          if (text.empty()) break;
          switch (in.ConsumeIntegralInRange(0, 2)) {
            case 0: fl_draw(text.c_str(), int(text.size()), x, y); break;
            case 1: fl_draw(in.ConsumeIntegral<int>(), text.c_str(), int(text.size()), x, y); break;
            default: fl_rtl_draw(text.c_str(), int(text.size()), x, y); break;
          }
        }
      }
    }
    fl_line_style(0);
  }
  check_svg(svg);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzedDataProvider in(data, size);
  BandSurface band;
  Made m;
  m.values.reserve(256);  // never reallocated: the lines borrow it
  std::vector<double> arrays;
  arrays.reserve(512);  // the same for the scatters and error bars
  {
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

    // Plot objects of every kind, with data from the whole double range.
    const int objects = in.ConsumeIntegralInRange(0, 12);
    for (int i = 0; i < objects; ++i) {
      const Attributes at = read_attributes(in);
      if (Life* o = make_plain(in, m, in.ConsumeIntegralInRange(0, 5), at, pick_double)) m.all.push_back(o);
    }
    // Deleting one point from the middle of a chain leaves the chain whole.
    if (m.chain.size() > 2 && in.ConsumeBool()) kill(m.chain[m.chain.size() / 2].life);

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
    new Tracked<Ca_Point>(1, 1, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3, FL_BLACK, 1);
    canvas->draw();  // an append paint
    check_list(canvas);

    // --- Second round: everything read from here on is new -----------------
    configure_more(x, in);
    configure_more(y, in);
    const int more = in.ConsumeIntegralInRange(0, 10);
    for (int i = 0; i < more; ++i) make_object(in, m, in.ConsumeIntegralInRange(0, 7), pick_data);
    for (Ca_Axis_* a : {static_cast<Ca_Axis_*>(x), static_cast<Ca_Axis_*>(y)}) {
      a->update_mapping();
      run_ticks(a);
      a->damage(FL_DAMAGE_ALL);
      static_cast<Fl_Widget*>(a)->draw();
    }
    canvas->damage(CA_REPAINT_FULL);
    canvas->draw();  // reapers delete here
    canvas->clear_damage();
    check_list(canvas);

    // Deletion in random order.
    const int deletions = m.all.empty() ? 0 : in.ConsumeIntegralInRange(0, 24);
    for (int i = 0; i < deletions; ++i) kill(m.all[in.ConsumeIntegralInRange<size_t>(0, m.all.size() - 1)]);
    check_list(canvas);
    new Tracked<Ca_Point>(pick_data(in), pick_data(in), FL_RED, CA_MARK_DISC, 3, FL_BLACK, 0);
    canvas->draw();
    canvas->clear_damage();

    // An axis that goes deletes the objects bound to it, owners among them.
    std::vector<Ca_Axis_*> axes = {x, y};
    switch (in.ConsumeIntegralInRange(0, 4)) {
      case 3:
        window.remove(x);
        delete x;
        axes = {y};
        break;
      case 4:
        window.remove(y);
        delete y;
        axes = {x};
        break;
      default:
        break;
    }
    check_list(canvas);
    new Tracked<Ca_Point>(1, 1, FL_RED, CA_MARK_DISC, 3, FL_BLACK, 0);
    canvas->damage(CA_REPAINT_FULL);
    canvas->draw();
    canvas->clear_damage();

    // --- Third round: legends, lines that shrink and grow, fitted axes -----
    for (int legends = in.ConsumeIntegralInRange(0, 2); legends > 0; --legends) m.all.push_back(make_legend(in));
    std::vector<std::pair<Ca_Line*, int>> counts;
    for (const auto& h : m.lines)
      if (h.alive()) {
        counts.push_back({h.object, h.object->point_count()});
        h.object->point_count(h.object->point_count() / 2);
      }
    canvas->draw();  // the lines shrank: a full repaint
    canvas->clear_damage();
    for (const auto& c : counts) c.first->point_count(c.second);
    canvas->draw();  // they grew back: an append of their second halves
    canvas->clear_damage();
    if (in.ConsumeBool()) {
      for (Ca_Axis_* a : axes) {
        if (a->fit_range() && !(std::isfinite(a->range_min()) && std::isfinite(a->range_max()) &&
                                a->range_min() <= a->range_max())) {
          std::fprintf(stderr, "fitted range %g..%g\n", a->range_min(), a->range_max());
          std::abort();
        }
        run_ticks(a);
      }
      canvas->draw();
      canvas->clear_damage();
    }
    check_list(canvas);
    const bool clear = in.ConsumeBool();

    // --- Fourth round: labels fitted and formatted, and SVG ----------------
    for (Ca_Axis_* a : axes) configure_labels(a, in);
    save_plot_svg(canvas, axes);
    draw_svg_calls(in);

    if (clear) {
      canvas->clear_objects();
      if (canvas->first_object()) fail("clear_objects left objects");
    }

    // --- Fourth round: far away and missing --------------------------------
    // Objects of every plain kind, and legends, at points far outside the
    // view or not finite, drawn with the scales and grids.
    far_axes[0] = axes.front();
    far_axes[1] = axes.back();
    const int far = in.ConsumeIntegralInRange(0, 8);
    for (int i = 0; i < far; ++i) {
      const int kind = in.ConsumeIntegralInRange(0, 6);
      if (kind == 6) {
        auto* legend = new Tracked<Ca_Legend>(pick_far(in), pick_far(in), Fl_Align(in.ConsumeIntegral<unsigned>()));
        legend->add_line("far", FL_DASH, pick_int(in, -5, 20), FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 3);
        legend->add_bar("far", FL_CYAN);
        m.all.push_back(legend);
      } else if (Life* o = make_plain(in, m, kind, read_attributes(in), pick_far)) {
        m.all.push_back(o);
      }
    }
    if (far > 0) {
      for (Ca_Axis_* a : axes) {
        a->damage(FL_DAMAGE_ALL);
        static_cast<Fl_Widget*>(a)->draw();
      }
      canvas->damage(CA_REPAINT_FULL);
      canvas->draw();
      canvas->clear_damage();
      check_list(canvas);
    }

    // --- Fifth round: scatters, error bars, time axes, the explorer --------
    // Scatters and error bars over data near or far from the view; axes of
    // times of every kind; an explorer that zooms, pans and tracks by odd
    // amounts and at odd pixels; then everything drawn, also into SVG.
    for (int i = in.ConsumeIntegralInRange(0, 6); i > 0; --i) {
      const int n = in.ConsumeIntegralInRange(0, 16);
      if (arrays.size() + 4 * size_t(n) > arrays.capacity()) break;
      const size_t at = arrays.size();
      const bool far_away = in.ConsumeBool();
      for (int k = 0; k < 4 * n; ++k) arrays.push_back(far_away ? pick_far(in) : pick_data(in));
      const double* v = arrays.data() + at;
      const Attributes a = read_attributes(in);
      if (in.ConsumeBool()) {
        m.all.push_back(in.ConsumeBool() ? new Tracked<Ca_Scatter>(n, v, v + n, FL_BLUE, a.style, a.size, FL_BLACK,
                                                                   a.border)
                                         : new Tracked<Ca_Scatter>(n, v, FL_BLUE, a.style, a.size, FL_BLACK, a.border));
      } else {
        auto* e = new Tracked<Ca_ErrorBars>(n, v, v + n, in.ConsumeBool() ? v + 2 * n : nullptr, pick_int(in, -5, 20),
                                            FL_RED, pick_int(in, -20, 50));
        if (in.ConsumeBool()) e->y_error(v + 2 * n, in.ConsumeBool() ? v + 3 * n : nullptr);
        if (in.ConsumeBool()) e->x_error(v + 3 * n, in.ConsumeBool() ? v + 2 * n : nullptr);
        m.all.push_back(e);
      }
    }
    for (Ca_Axis_* a : axes)
      if (in.ConsumeIntegralInRange(0, 3) == 3) {
        ca_time_axis(a, in.ConsumeIntegralInRange(0, 3));
        if (in.ConsumeBool()) time_range(a, in);
        a->update_mapping();
        run_ticks(a);
      }
    if (in.ConsumeBool()) {
      Ca_Explorer* e = new Ca_Explorer(canvas, in.ConsumeIntegral<int>());  // the canvas owns it
      for (int k = in.ConsumeIntegralInRange(0, 8); k > 0; --k) {
        const int px = pick_int(in, -100, 1000), py = pick_int(in, -100, 1000);
        switch (in.ConsumeIntegralInRange(0, 4)) {
          case 0: e->zoom(pick_double(in), px, py, in.ConsumeIntegralInRange(0, 3)); break;
          case 1: e->pan(pick_double(in), pick_double(in)); break;
          case 2: e->zoom_to(px, py, pick_double(in), pick_double(in)); break;
          case 3: e->track_at(px, py); break;
          default: {
            // Only a live object is named; the explorer forgets one deleted later.
            Life* l = m.all.empty() ? nullptr : m.all[in.ConsumeIntegralInRange<size_t>(0, m.all.size() - 1)];
            e->track(l && alive.count(l) ? dynamic_cast<const Ca_Object_*>(l) : nullptr);
            e->track_at(px, py);
          }
        }
      }
      if (in.ConsumeBool() && !m.all.empty()) kill(m.all[in.ConsumeIntegralInRange<size_t>(0, m.all.size() - 1)]);
      e->track_at(pick_int(in, -100, 1000), pick_int(in, -100, 1000));
    }
    for (Ca_Axis_* a : axes) {
      a->damage(FL_DAMAGE_ALL);
      static_cast<Fl_Widget*>(a)->draw();
      run_ticks(a);
    }
    canvas->damage(CA_REPAINT_FULL);
    canvas->draw();
    canvas->clear_damage();
    check_list(canvas);
    if (in.ConsumeBool()) save_plot_svg(canvas, axes);
  }  // the window deletes the canvas, which deletes the rest
  if (!alive.empty()) {
    alive.clear();
    fail("objects left alive after the canvas was destroyed");
  }
  return 0;
}
