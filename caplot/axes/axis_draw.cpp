// Drawing of the scales: Ca_X_Axis::draw() and Ca_Y_Axis::draw().
//
// Contents
//   - geometry across the axis, per tick placement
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
//   - The label texts are the axis's format_tick_label() (tick_label.cpp).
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

void draw_label(const Ca_Axis_& a, bool vertical, Edge edge, const Across& g, double m, int index, double v,
                int exponent, double step) {
  // Kept inside the axis's box, a label near an end moves inwards; a tick
  // outside the box has none.
  const bool inside = a.tick_layout() & CA_FIT_LABELS;
  const Fl_Boxtype b = a.box();
  const double lo = vertical ? a.y() + Fl::box_dy(b) : a.x() + Fl::box_dx(b);
  const double hi = lo + (vertical ? a.h() - Fl::box_dh(b) : a.w() - Fl::box_dw(b));
  if (inside && !(m >= lo && m <= hi)) return;

  char text[CA_LABEL_BYTES];
  a.format_tick_label(text, sizeof text, index, v, exponent, step);
  int tw = 0, th = 0;
  fl_measure(text, tw, th);
  if (inside) m = label_inside(m, label_reach(vertical, tw, th, fl_descent()), lo, hi);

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

  // A label is at most CA_LABEL_BYTES characters, none wider than twice
  // the font's size; a tick reaches half the pen beyond its pixel.
  const double reach = 2.0 * CA_LABEL_BYTES * std::max(0, a.tick_label_size()) + std::abs(0.5 * a.line_width()) + 1;
  const AlongWindow shows = vertical ? along_window(y + dy, a.h() - dh, reach) : along_window(x + dx, a.w() - dw, reach);
  OnePerPixel major_ticks, minor_ticks, labels;
  MultipleTest is_major, is_labelled;
  for_each_shown_tick(a, a.canvas()->margin(), [&](int index, double v, int exponent, double m, double step) {
    if (!shows.holds(m)) return;
    if (!(layout & CA_NO_TICKS)) {
      const bool major = is_major(index, a.major_step());
      if ((major ? major_ticks : minor_ticks).first_at(m))
        tick(vertical, m, major ? g.major_from : g.minor_from, major ? g.major_to : g.minor_to);
    }
    if (!(layout & CA_NO_LABELS) && is_labelled(index, a.label_step()) && labels.first_at(m))
      draw_label(a, vertical, edge, g, m, index, v, exponent, step);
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
  if (range_set_ && canvas_) {
    fit_tick_labels(vertical);
    draw_scale(*this, vertical);
  }
}

void Ca_X_Axis::draw() { draw_axis(false); }
void Ca_Y_Axis::draw() { draw_axis(true); }
