// Drawing of the scales: Ca_X_Axis::draw() and Ca_Y_Axis::draw().
//
// Contents
//   - geometry across the axis, per tick placement
//   - label texts: format, bounds, negative zero
//   - the scale: axis line, ticks, labels on their plates
//   - the two draw() operations
//
// Both classes share one drawing; they differ in orientation only. Along
// the axis lie the mapped tick pixels (rows of a vertical axis, columns of
// a horizontal one); across it lie the tick area's edges, read from the
// small geometry below.
//
// Choices the layout flags leave open:
//   - The placement value 2 names no edge: the axis then draws its
//     background only (no line, ticks or labels).
//   - Neither class draws its title itself: the title is the widget's
//     label, which the enclosing group draws outside the box by align().
//   - A label_format is used in place (it is borrowed and terminated), so
//     a long one is never cut into an invalid format. It is read as text
//     around one conversion of a double; the label text holds 31 bytes,
//     and what does not fit is shortened without cutting the number (see
//     format_label).
#include <caplot/axes/Ca_Axis.h>

#include <caplot/detail/tick_walk.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/band.h>
#include <caplot/detail/pen.h>

#include <FL/Fl.H>
#include <FL/Fl_Group.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace {

// --- Geometry across the axis ------------------------------------------------

// Which edge of the tick area carries the ticks.
enum Edge {
  NEAR_EDGE,  // left of a vertical axis, top of a horizontal one
  FAR_EDGE,   // right of a vertical axis, bottom of a horizontal one
  CENTRED     // across the whole area, labels on plates
};

// Placement 0 puts the ticks on the edge facing a canvas that stands right
// of a vertical axis or above a horizontal one: the far edge of the one,
// the near edge of the other.
Edge tick_edge(int placement, bool vertical) {
  if (placement == CA_TICKS_CENTERED) return CENTRED;
  return (placement == CA_TICKS_RIGHT_TOP) == vertical ? FAR_EDGE : NEAR_EDGE;
}

// Positions across the axis: x for a vertical axis, y for a horizontal one.
struct Across {
  int major_from, major_to;
  int minor_from, minor_to;
  int line;  // the axis line
};

// lo and hi are the tick area's edges (L and R, or T and B); len is the
// major tick length. Minor ticks are half as long, rounded toward the edge.
Across across_geometry(Edge edge, int lo, int hi, int len) {
  if (edge == NEAR_EDGE) return {lo, lo + len, lo, (2 * lo + len) / 2, lo};
  if (edge == FAR_EDGE) {
    const int e = hi - 1;  // the last column or row inside the area
    return {e - len, e, (2 * e - len) / 2, e, e};
  }
  const int mid = (lo + hi) / 2;
  return {lo, hi, (mid + lo) / 2, (mid + hi) / 2, mid};
}

// Where a label stands across the axis: its left edge on a vertical axis,
// its baseline on a horizontal one. Labels keep a third of the text height
// clear of the major ticks' free end; text hangs from its baseline, which
// is why the near edge of a horizontal axis adds a whole text height.
int label_across(Edge edge, bool vertical, const Across& g, int tw, int th) {
  if (vertical) {
    if (edge == NEAR_EDGE) return g.major_to + th / 3;
    if (edge == FAR_EDGE) return g.major_from - tw - th / 3;
    return g.line - tw / 2;
  }
  if (edge == NEAR_EDGE) return g.major_to + th;
  if (edge == FAR_EDGE) return g.major_from - th / 3;
  return g.line + th / 3;
}

// A tick at `along`, from one position across the axis to another, cut to
// the band the toolkit carries (band.h).
void tick(bool vertical, double along, int from, int to) {
  if (vertical)
    ca_draw_segment_loop(from, along, to, along);
  else
    ca_draw_segment_loop(along, from, along, to);
}

// --- Label texts -------------------------------------------------------------

// A label holds at most this many bytes, like the 32-byte buffer it is
// built in, terminator included.
const int kLabelBytes = 31;

// A printf format for one double, taken apart at its conversion: the text
// before it, the conversion (flags, width, precision, an optional l, one of
// f F e E g G a A) and the text after it. A format without such a
// conversion is all text.
//
// A width or precision above kLongest is taken as kLongest: printf would
// write every digit asked for before the label is found too long (a
// precision of 99999 took half a millisecond a label), and the label comes
// out the same. Any conversion that long gives more than a label holds and
// falls back to %g, except a %g whose output is short, and such an output
// has at most 29 significant digits, which a precision of kLongest shows
// alike.
const int kLongest = 40;

struct FormatParts {
  const char* before;
  size_t before_size;
  char conversion[16];  // empty when there is none
  const char* after;
};

// Copies the digits at `s` into `out` as a number of at most kLongest.
const char* copy_number(const char* s, char*& out) {
  long n = 0;
  bool any = false;
  for (; *s >= '0' && *s <= '9'; ++s) {
    n = std::min(10 * n + (*s - '0'), long(kLongest));
    any = true;
  }
  if (any) out += std::sprintf(out, "%ld", n);
  return s;
}

FormatParts split_format(const char* f) {
  FormatParts p = {f, std::strlen(f), "", ""};
  for (const char* c = f; *c; ++c) {
    if (*c != '%') continue;
    if (c[1] == '%') {
      ++c;
      continue;
    }
    // At most "%", 5 flags, "40", ".40", the conversion and the terminator.
    char conversion[sizeof p.conversion];
    char* out = conversion;
    *out++ = '%';
    const char* e = c + 1;
    for (; *e && std::strchr("-+ #0", *e); ++e)
      if (out < conversion + 6) *out++ = *e;
    e = copy_number(e, out);
    if (*e == '.') {
      *out++ = *e++;
      e = copy_number(e, out);
    }
    if (*e == 'l') ++e;  // no effect on a double
    if (!*e || !std::strchr("fFeEgGaA", *e)) return p;
    *out++ = *e;
    *out = '\0';
    p.before_size = size_t(c - f);
    std::memcpy(p.conversion, conversion, size_t(out - conversion) + 1);
    p.after = e + 1;
    return p;
  }
  return p;
}

// Appends the text of a format part ("%%" is "%"; nothing else is
// converted) to `out`, which holds `used` bytes, as far as it fits.
void append_text(char* out, int& used, const char* text, size_t size) {
  for (size_t i = 0; i < size && text[i] && used < kLabelBytes; ++i) {
    if (text[i] == '%' && text[i + 1] == '%') ++i;
    out[used++] = text[i];
  }
  out[used] = '\0';
}

// The number of a label: the conversion applied to v, where whatever
// formats like negative zero is shown as zero. Returns its length, which
// may exceed what `number` holds.
int print_number(char* number, size_t size, const char* conversion, double v) {
  int n = std::snprintf(number, size, conversion, v);
  if (std::signbit(v)) {
    char negative_zero[kLabelBytes + 1];
    const int z = std::snprintf(negative_zero, sizeof negative_zero, conversion, -0.0);
    if (z == n && n < int(sizeof negative_zero) && std::strcmp(number, negative_zero) == 0)
      n = std::snprintf(number, size, conversion, 0.0);
  }
  return n < 0 ? INT_MAX : n;
}

// The label of tick value v: label_format, or as many decimals as the tick
// spacing needs (none from exponent 0 up).
//
// A running sum can land a hair off zero (-1, -0.9, ... reaches about
// -1.4e-16). On a linear axis the ticks lie a step apart on the multiples
// of the step, so the one tick within half a step of zero is the zero tick,
// and it is labelled as zero. On a logarithmic axis no tick is a residue of
// zero, and the step is not the distance between ticks: nothing is snapped.
//
// A label never shows a number cut short. Text after the number is cut to
// fit; a number that does not fit after the text before it is written in
// printf's %g form instead (at most 13 characters); and if even that does
// not fit, the number stands alone.
void format_label(char* text, const char* label_format, double v, int exponent, double step, bool logarithmic) {
  if (!logarithmic && std::fabs(v) < std::fabs(step) / 2) v = 0.0;
  char automatic[16];
  const char* format = label_format;
  if (!format) {
    std::snprintf(automatic, sizeof automatic, "%%.%df", exponent < 0 ? -exponent : 0);
    format = automatic;
  }
  const FormatParts parts = split_format(format);
  int used = 0;
  text[0] = '\0';
  append_text(text, used, parts.before, parts.before_size);
  if (!parts.conversion[0]) return;  // no number to show

  char number[kLabelBytes + 1];
  int n = print_number(number, sizeof number, parts.conversion, v);
  if (used + n > kLabelBytes) n = print_number(number, sizeof number, "%g", v);
  if (used + n > kLabelBytes) used = 0;  // the number alone
  std::memcpy(text + used, number, size_t(n) + 1);
  used += n;
  append_text(text, used, parts.after, std::strlen(parts.after));
}

// --- The scale ---------------------------------------------------------------

// The axis line spans the inside of the canvas's frame, margin included,
// cut to the band the toolkit carries (band.h).
void draw_axis_line(Ca_Axis_& a, bool vertical, int line) {
  const Ca_Canvas* c = a.canvas();
  const Fl_Boxtype b = c->box();
  Ca_BandLine l;
  l.begin();
  if (vertical) {
    l.vertex(line, c->y() + Fl::box_dy(b));
    l.vertex(line, c->y() + c->h() + Fl::box_dy(b) - Fl::box_dh(b));
  } else {
    // Through the range's ends, then from the frame's inner left edge to
    // its inner right edge.
    l.vertex(a.first_pixel(), line);
    l.vertex(a.last_pixel(), line);
    l.vertex(c->x() + Fl::box_dx(b), line);
    l.vertex(c->x() + c->w() + Fl::box_dx(b) - Fl::box_dw(b), line);
  }
  l.end();
}

void draw_label(const Ca_Axis_& a, bool vertical, Edge edge, const Across& g, double m, double v, int exponent,
                double step) {
  char text[kLabelBytes + 1];
  format_label(text, a.label_format(), v, exponent, step, a.scale_mode() & CA_LOG);
  int tw = 0, th = 0;
  fl_measure(text, tw, th);

  // The text's left edge and baseline; vertically it is centred on m or on
  // the middle of the area.
  double left, base, middle;
  if (vertical) {
    left = label_across(edge, vertical, g, tw, th);
    base = m + th / 3;
    middle = m;
  } else {
    left = m - tw / 2.0;
    base = label_across(edge, vertical, g, tw, th);
    middle = g.line;
  }

  // A label anchored beyond the band the toolkit carries lies beyond the
  // axis widget, and would wrap round into it (band.h).
  if (!ca_in_band(left, base)) return;
  if (edge == CENTRED) {
    // A plate in the axis's own colour hides the ticks behind the text.
    const Fl_Color ink = fl_color();
    fl_color(a.color());
    double l = left - th / 6, r = l + tw + th / 3, t = middle - th / 2, btm = t + th;
    if (ca_clip_rect(l, t, r, btm)) {
      fl_begin_polygon();
      fl_vertex(l, t);
      fl_vertex(r, t);
      fl_vertex(r, btm);
      fl_vertex(l, btm);
      fl_end_polygon();
    }
    fl_color(ink);
  }
  fl_draw(text, ca_round(left), ca_round(base));
}

// Everything after the background, once the range is set.
void draw_scale(Ca_Axis_& a, bool vertical) {
  const uchar layout = a.tick_layout();
  const int placement = layout & 3;
  if (placement == 2) return;
  const Edge edge = tick_edge(placement, vertical);

  const Fl_Boxtype b = a.box();
  const int dx = Fl::box_dx(b), dy = Fl::box_dy(b), dw = Fl::box_dw(b), dh = Fl::box_dh(b);
  fl_font(a.tick_label_font(), a.tick_label_size());
  fl_push_clip(a.x() + dx, a.y() + dy, a.w() - dw, a.h() - dh);
  fl_color(a.tick_color());

  int len = major_tick_length(a);
  // Without ticks, labels move up to the edge that would carry them.
  if ((layout & CA_NO_TICKS) && edge != CENTRED) len = 0;
  const long long x = a.x(), y = a.y(), inset = a.inset();
  const int lo = clamp_across(vertical ? x + dx + inset : y + dy + inset);
  const int hi = clamp_across(vertical ? x + dx + a.w() - dw - inset : y + dy + a.h() - dh - inset);
  const Across g = across_geometry(edge, lo, hi, len);

  fl_line_style(FL_CAP_FLAT, ca_pen_width(a.line_width()));
  if (layout & CA_AXIS_LINE) draw_axis_line(a, vertical, g.line);

  for_each_shown_tick(a, a.canvas()->margin(), [&](int index, double v, int exponent, double m, double step) {
    if (!(layout & CA_NO_TICKS)) {
      const bool major = is_multiple(index, a.major_step());
      tick(vertical, m, major ? g.major_from : g.minor_from, major ? g.major_to : g.minor_to);
    }
    if (!(layout & CA_NO_LABELS) && is_multiple(index, a.label_step()))
      draw_label(a, vertical, edge, g, m, v, exponent, step);
  });

  fl_line_style(0);
  fl_pop_clip();
}

// The axis box, or with no box the parent's colour over the whole rectangle
// (an axis outside any group takes its own colour).
void fill_background(const Fl_Widget& w) {
  fl_color(w.parent() ? w.parent()->color() : w.color());
  fl_rectf(w.x(), w.y(), w.w(), w.h());
}

bool needs_paint(const Fl_Widget& w) { return w.damage() & (FL_DAMAGE_ALL | CA_REPAINT_FULL); }

}  // namespace

// Background, then the scale once there is a range and a canvas to take
// the geometry from.
void Ca_Axis_::draw_axis(bool vertical) {
  if (!needs_paint(*this)) return;
  update_mapping();
  if (box() != FL_NO_BOX)
    draw_box();
  else
    fill_background(*this);
  if (range_set_ && canvas_) draw_scale(*this, vertical);
}

void Ca_X_Axis::draw() { draw_axis(false); }
void Ca_Y_Axis::draw() { draw_axis(true); }
