#include <caplot/Ca_RefLine.h>

#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/pen.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cmath>

Ca_RefLine::Ca_RefLine(bool horizontal, double value, const char* label, Fl_Color color, int line_style,
                       int line_width)
    : horizontal_(horizontal),
      value_(value),
      label_(label ? label : ""),
      color_(color),
      line_style_(line_style),
      line_width_(line_width) {}

Ca_HLine::Ca_HLine(double y, const char* label, Fl_Color color, int line_style, int line_width)
    : Ca_RefLine(true, y, label, color, line_style, line_width) {}

Ca_VLine::Ca_VLine(double x, const char* label, Fl_Color color, int line_style, int line_width)
    : Ca_RefLine(false, x, label, color, line_style, line_width) {}

void Ca_RefLine::changed() {
  if (canvas()) canvas()->damage(CA_REPAINT_FULL);
}

void Ca_RefLine::value(double v) {
  value_ = v;
  changed();
}
void Ca_RefLine::label(const char* text) {
  label_ = text ? text : "";
  changed();
}
void Ca_RefLine::color(Fl_Color c) {
  color_ = c;
  changed();
}
void Ca_RefLine::line_style(int s) {
  line_style_ = s;
  changed();
}
void Ca_RefLine::line_width(int w) {
  line_width_ = w;
  changed();
}
void Ca_RefLine::label_align(Fl_Align a) {
  label_align_ = a;
  changed();
}
void Ca_RefLine::label_font(Fl_Font f) {
  label_font_ = f;
  changed();
}
void Ca_RefLine::label_size(int s) {
  label_size_ = s;
  changed();
}

// The line runs a pixel beyond the inside of the frame at both ends, so
// that neither end (nor a platform that leaves out a line's last pixel)
// shows: the canvas's clip cuts it at the frame.
void Ca_RefLine::draw() {
  const Ca_Axis_* axis = horizontal_ ? y_axis() : x_axis();
  const Ca_Canvas* c = canvas();
  if (!axis || !c) return;
  const double p = axis->to_pixel(value_);
  // A value off the band of coordinates the toolkit carries is off the canvas.
  if (!std::isfinite(value_) || !(std::fabs(p) <= CA_BAND)) return;
  const int at = ca_round(p);
  const Fl_Boxtype b = c->box();
  const int left = c->x() + Fl::box_dx(b), top = c->y() + Fl::box_dy(b);
  const int right = left + c->w() - Fl::box_dw(b) - 1, bottom = top + c->h() - Fl::box_dh(b) - 1;
  const int width = ca_pen_width(line_width_);

  fl_color(color_);
  fl_line_style(line_style_, width, 0);
  if (horizontal_)
    fl_line(left - 1, at, right + 1, at);
  else
    fl_line(at, top - 1, at, bottom + 1);
  fl_line_style(0, 0, 0);

  if (label_.empty()) return;
  // The label keeps a gap of a quarter of its size from the line (beyond
  // half the pen), and as much from the frame.
  const int size = label_size_ < 1 ? 1 : label_size_;
  fl_font(label_font_, size);
  const int tw = int(std::ceil(fl_width(label_.c_str()))), th = fl_height(), descent = fl_descent();
  const int gap = size / 4 + 1, half = width / 2;
  const Fl_Align a = label_align_;
  int tx, baseline;
  if (horizontal_) {
    tx = (a & FL_ALIGN_LEFT) ? left + gap : (a & FL_ALIGN_RIGHT) ? right - gap - tw : (left + right - tw) / 2;
    baseline = (a & FL_ALIGN_BOTTOM) ? at + half + gap + th - descent : at - half - gap - descent;
  } else {
    tx = (a & FL_ALIGN_LEFT) ? at - half - gap - tw : at + half + gap + 1;
    baseline = (a & FL_ALIGN_BOTTOM) ? bottom - gap - descent
               : (a & FL_ALIGN_TOP)  ? top + gap + th - descent
                                     : (top + bottom + th) / 2 - descent;
  }
  fl_draw(label_.c_str(), tx, baseline);
}
