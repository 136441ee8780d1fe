// Grid lines across the canvas: Ca_X_Axis::paint_grid() and
// Ca_Y_Axis::paint_grid().
//
// The canvas calls paint_grid() while it paints, behind or in front of its
// plot objects as grid_mode asks, with every axis mapping current. The
// lines span the inside of the canvas's frame, margin included; the canvas
// has no clip active then, so the grid keeps inside the frame by its own
// geometry. A vertical axis paints horizontal lines, a horizontal axis
// vertical ones.
#include <caplot/axes/Ca_Axis.h>

#include <caplot/detail/band.h>
#include <caplot/detail/pen.h>
#include <caplot/detail/tick_walk.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cstdlib>

namespace {

// One tick kind's group of four grid_mode bits and its pen.
struct GridGroup {
  int shift;  // the group's bits are (grid_mode >> shift) & 0xF
  Fl_Color color;
  int style, width;
  int stub;  // stub length
  OnePerPixel* drawn;  // the lines of this kind drawn so far
};

enum { STUB_LEFT_TOP = 0x1, STUB_RIGHT_BOTTOM = 0x2, FULL_LINE = 0xF };

// Cut to the band the toolkit carries (band.h): a canvas wider than it, or
// a tick far out in an absurd margin, would wrap round into the window.
void grid_line(bool vertical, double m, int from, int to) {
  if (vertical)
    ca_draw_segment_loop(from, m, to, m);
  else
    ca_draw_segment_loop(m, from, m, to);
}

void paint_grid_lines(Ca_Axis_& a, bool vertical) {
  const Ca_Canvas* c = a.canvas();
  const int mode = a.grid_mode();
  // No group bit, no line: the tick sequence is not even run.
  if (!a.range_set() || !c || !(mode & 0xFFF)) return;

  // The inside of the canvas's frame, across the lines.
  const Fl_Boxtype b = c->box();
  const long long x = c->x(), y = c->y();
  const int lo = clamp_across(vertical ? x + Fl::box_dx(b) : y + Fl::box_dy(b));
  const int hi = clamp_across(vertical ? x + c->w() + Fl::box_dx(b) - Fl::box_dw(b)
                                       : y + c->h() + Fl::box_dy(b) - Fl::box_dh(b));
  const int len = major_tick_length(a);

  OnePerPixel label_lines, major_lines, minor_lines;
  const GridGroup label = {8, a.label_grid_color(), a.label_grid_style(), a.label_grid_width(), len, &label_lines};
  const GridGroup major = {4, a.major_grid_color(), a.major_grid_style(), a.major_grid_width(), len, &major_lines};
  const GridGroup minor = {0, a.minor_grid_color(), a.minor_grid_style(), a.minor_grid_width(), len / 2, &minor_lines};

  // Along the axis, a line shows within the canvas's box, or half its pen beyond.
  const double pen = std::max({std::abs(0.5 * a.minor_grid_width()), std::abs(0.5 * a.major_grid_width()),
                               std::abs(0.5 * a.label_grid_width())}) + 1;
  const AlongWindow shows = vertical ? along_window(y + Fl::box_dy(b), c->h() - Fl::box_dh(b), pen)
                                     : along_window(x + Fl::box_dx(b), c->w() - Fl::box_dw(b), pen);

  MultipleTest is_major, is_labelled;
  for_each_shown_tick(a, c->margin(), [&](int index, double, int, double m, double) {
    if (!shows.holds(m)) return;
    // A group is chosen by which groups have any bit set, labelled first,
    // before it is known whether its bits draw anything: a labelled tick
    // under a labelled group that draws nothing gets no line at all.
    const GridGroup* g = 0;
    if ((mode & 0xF00) && is_labelled(index, a.label_step()))
      g = &label;
    else if ((mode & 0x0F0) && is_major(index, a.major_step()))
      g = &major;
    else if (mode & 0x00F)
      g = &minor;
    if (!g || !g->drawn->first_at(m)) return;

    fl_color(g->color);
    fl_line_style(g->style, ca_pen_width(g->width));
    const int bits = (mode >> g->shift) & 0xF;
    if (bits == FULL_LINE) {
      grid_line(vertical, m, lo, hi);
      return;
    }
    if (bits & STUB_LEFT_TOP) grid_line(vertical, m, lo, lo + g->stub);
    if (bits & STUB_RIGHT_BOTTOM) grid_line(vertical, m, hi - g->stub, hi);
  });

  fl_line_style(0);
  fl_color(FL_BLACK);
}

}  // namespace

// The grid lines lie on the ticks the scale draws: with CA_FIT_LABELS, as
// spaced for its labels.
void Ca_X_Axis::paint_grid() {
  if (grid_mode_ & 0xFFF) fit_tick_labels(false);
  paint_grid_lines(*this, false);
}
void Ca_Y_Axis::paint_grid() {
  if (grid_mode_ & 0xFFF) fit_tick_labels(true);
  paint_grid_lines(*this, true);
}
