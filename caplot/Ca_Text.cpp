#include <caplot/Ca_Text.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/marker.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <utility>

// --- Text ------------------------------------------------------------------

Ca_Text::Ca_Text(double x1, double x2, double y1, double y2, const char* label, Fl_Align align, Fl_Font font,
                 int size, Fl_Color color)
    : Ca_Object_(0),
      x1_(x1),
      x2_(x2),
      y1_(y1),
      y2_(y2),
      label_(label),
      align_(align),
      color_(color),
      font_(font),
      size_(size) {}

Ca_Text::Ca_Text(double x, double y, const char* label, Fl_Align align, Fl_Font font, int size, Fl_Color color)
    : Ca_Text(x, x, y, y, label, align, font, size, color) {}

void Ca_Text::repaint() {
  if (Ca_Canvas* c = canvas()) c->damage(CA_REPAINT_FULL);
}

void Ca_Text::x1(double v) { x1_ = v, repaint(); }
void Ca_Text::x2(double v) { x2_ = v, repaint(); }
void Ca_Text::y1(double v) { y1_ = v, repaint(); }
void Ca_Text::y2(double v) { y2_ = v, repaint(); }
void Ca_Text::position(double x, double y) {
  x1_ = x2_ = x;
  y1_ = y2_ = y;
  repaint();
}
void Ca_Text::align(Fl_Align a) { align_ = a, repaint(); }
void Ca_Text::color(Fl_Color c) { color_ = c, repaint(); }
void Ca_Text::font(Fl_Font f) { font_ = f, repaint(); }
void Ca_Text::size(int s) { size_ = s, repaint(); }

void Ca_Text::label(const char* text) {
  if (text && *text) {
    copied_label_ = text;  // text may point into the copy itself
    label_ = copied_label_.c_str();
  } else {
    label_ = nullptr;
  }
  repaint();
}

bool Ca_Text::pixel_box(double& left, double& top, double& width, double& height) const {
  double a, b, c, d;
  if (!ca_map(x_axis(), y_axis(), x1_, y1_, a, c) || !ca_map(x_axis(), y_axis(), x2_, y2_, b, d)) return false;
  left = a < b ? a : b;
  width = a < b ? b - a : a - b;
  top = c < d ? c : d;
  height = c < d ? d - c : c - d;
  return true;
}

void Ca_Text::draw_label(double left, double top, double width, double height, Fl_Align a) const {
  fl_color(color_);
  fl_font(font_, size_);
  if (!label_ || !*label_) return;
  fl_draw(label_, ca_round(left), ca_round(top), ca_round(width), ca_round(height), a, 0, 1);
}

void Ca_Text::draw() {
  if (!has_axes()) return;
  double left, top, width, height;
  if (!pixel_box(left, top, width, height)) return;
  draw_label(left, top, width, height, align_);
}

void Ca_Text::data_extent(Ca_Extent& xs, Ca_Extent& ys) const {
  // Both corners or neither: a box with a missing corner is not drawn.
  if (!xs.counts(x1_) || !xs.counts(x2_) || !ys.counts(y1_) || !ys.counts(y2_)) return;
  ca_add_point(xs, ys, x1_, y1_);
  ca_add_point(xs, ys, x2_, y2_);
}

// --- Bar -------------------------------------------------------------------

Ca_Bar::Ca_Bar(double x1, double x2, double y1, double y2, Fl_Color bar_color, Fl_Color border_color,
               int border_width, const char* label, Fl_Align align, Fl_Font font, int size, Fl_Color text_color)
    : Ca_Text(x1, x2, y1, y2, label, align, font, size, text_color),
      bar_color_(bar_color),
      border_color_(border_color),
      border_width_(border_width) {}

void Ca_Bar::bar_color(Fl_Color c) { bar_color_ = c, repaint(); }
void Ca_Bar::border_color(Fl_Color c) { border_color_ = c, repaint(); }
void Ca_Bar::border_width(int w) { border_width_ = w, repaint(); }

namespace {

void rectangle_vertices(double left, double top, double right, double bottom) {
  fl_vertex(left, top);
  fl_vertex(right, top);
  fl_vertex(right, bottom);
  fl_vertex(left, bottom);
}

const Fl_Align SIDES = FL_ALIGN_TOP | FL_ALIGN_BOTTOM | FL_ALIGN_LEFT | FL_ALIGN_RIGHT;

}  // namespace

// A bar that reaches beyond the band is cut to it, and one wholly outside
// is not drawn (band.h): its 16-bit coordinates would wrap round into the
// window. The outline's pieces on the band's edge lie far outside any
// window.
void ca_draw_bar(double left, double top, double width, double height, Fl_Color color, Fl_Color border_color,
                 int border_width) {
  double l = left, t = top, r = left + width, b = top + height;
  bool drawn = ca_in_band(l, t) && ca_in_band(r, b);
  if (!drawn) {
    if (l > r) std::swap(l, r);
    if (t > b) std::swap(t, b);
    drawn = ca_clip_rect(l, t, r, b);
  }
  if (drawn) {
    fl_color(color);
    fl_begin_polygon();
    rectangle_vertices(l, t, r, b);
    fl_end_polygon();
    if (border_width >= 0) {
      // Square caps close the corners of a wide outline.
      fl_color(border_color);
      fl_line_style(FL_SOLID | FL_CAP_SQUARE, border_width, 0);
      fl_begin_loop();
      rectangle_vertices(l, t, r, b);
      fl_end_loop();
    }
  }
  fl_line_style(0, 0, 0);
}

void Ca_Bar::draw() {
  if (!has_axes()) return;
  double L, T, W, H;
  if (!pixel_box(L, T, W, H)) return;

  ca_draw_bar(L, T, W, H, bar_color_, border_color_, border_width_);

  // The outline is centred on the bar's edge, so half of it (in whole
  // pixels) lies inside the bar and half outside. A negative width is used
  // as it is: the inside text box then grows instead.
  const int bw = border_width_, half = bw / 2;
  const Fl_Align a = align_;
  if (!(a & SIDES) || (a & FL_ALIGN_INSIDE)) {
    draw_label(L + half, T + half, W - bw, H - bw, a);
    return;
  }

  // Outside: the free space between the bar's outer edge and the inside of
  // the canvas's frame. The side bit is toggled to its opposite so that the
  // text sits against the bar; the other bits pass through.
  const double Lo = L - half, To = T - half, Wo = W + bw, Ho = H + bw;
  const double Ro = Lo + Wo, Bo = To + Ho;
  const Ca_Canvas* c = canvas();
  const Fl_Boxtype b = c->box();
  const double cx = c->x() + Fl::box_dx(b), cy = c->y() + Fl::box_dy(b);
  const double cr = c->x() + c->w() + Fl::box_dx(b) - Fl::box_dw(b);
  const double cb = c->y() + c->h() + Fl::box_dy(b) - Fl::box_dh(b);
  const int gap = 3;  // beside the bar only; above and below the text touches it
  if (a & FL_ALIGN_TOP)
    draw_label(Lo, cy, Wo, To - cy, a ^ (FL_ALIGN_TOP | FL_ALIGN_BOTTOM));
  else if (a & FL_ALIGN_BOTTOM)
    draw_label(Lo, Bo, Wo, cb - Bo, a ^ (FL_ALIGN_TOP | FL_ALIGN_BOTTOM));
  else if (a & FL_ALIGN_LEFT)
    draw_label(cx, To, Lo - cx - gap, Ho, a ^ (FL_ALIGN_LEFT | FL_ALIGN_RIGHT));
  else
    draw_label(Ro + gap, To, cr - (Ro + gap), Ho, a ^ (FL_ALIGN_LEFT | FL_ALIGN_RIGHT));
}
