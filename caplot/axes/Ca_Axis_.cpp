#include <caplot/axes/Ca_Axis_.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Object_.h>
#include <caplot/detail/plot_area.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>

#include <cstdio>

Ca_Axis_::Ca_Axis_(int x, int y, int w, int h, const char* label)
    : Fl_Box(x, y, w, h, label),
      scale_mode_(CA_LINEAR),
      min_pixel_(0),
      max_pixel_(0),
      pixel_scale_(0.0),
      pixel_offset_(0.0),
      range_min_(0.0),
      range_max_(0.0),
      range_set_(false),
      next_axis_(0),
      label_format_(0),
      minor_grid_color_(FL_BLACK),
      major_grid_color_(FL_BLACK),
      label_grid_color_(FL_BLACK),
      minor_grid_style_(FL_SOLID),
      major_grid_style_(FL_SOLID),
      label_grid_style_(FL_SOLID),
      minor_grid_width_(0),
      major_grid_width_(0),
      label_grid_width_(0),
      grid_mode_(0),
      tick_interval_(0.0),
      tick_spacing_(18),
      tick_length_(0),
      line_width_(0),
      major_step_(5),
      label_step_(10),
      canvas_(Ca_Canvas::current_canvas),
      tick_layout_(0),
      tick_label_font_(FL_HELVETICA),
      tick_label_size_(12),
      inset_(0),
      tick_color_(FL_BLACK),
      label_formatter_(nullptr),
      label_formatter_data_(nullptr),
      fitted_spacing_(0),
      fitted_label_factor_(1) {
  box(FL_NO_BOX);
  labelsize(12);
  if (canvas_) {
    join_canvas();
    return;
  }
#ifndef NDEBUG
  std::fputs("caplot: an axis was made while no canvas exists; it maps nothing until it is attach()ed\n", stderr);
#endif
}

Ca_Axis_::~Ca_Axis_() {
  if (!canvas_) return;
  Ca_Axis_** link = &canvas_->axis_list_;
  while (*link && *link != this) link = &(*link)->next_axis_;
  if (*link) *link = next_axis_;
}

void Ca_Axis_::join_canvas() {
  next_axis_ = canvas_->axis_list_;
  canvas_->axis_list_ = this;
}

// As the destructors of Ca_X_Axis and Ca_Y_Axis and of this class leave it.
void Ca_Axis_::leave_canvas() {
  delete_bound_objects(horizontal_);
  if (current_axis(horizontal_) == this) {
    Ca_Axis_* other = nullptr;
    for (Ca_Axis_* a = canvas_->axis_list_; a && !other; a = a->next_axis_)
      if (a != this && a->horizontal_ == horizontal_) other = a;
    current_axis(horizontal_, other);
  }
  Ca_Axis_** link = &canvas_->axis_list_;
  while (*link && *link != this) link = &(*link)->next_axis_;
  if (*link) *link = next_axis_;
  next_axis_ = nullptr;
  canvas_->damage(CA_REPAINT_FULL);
}

void Ca_Axis_::attach(Ca_Canvas* canvas) {
  if (canvas == canvas_) return;
  if (canvas_) leave_canvas();
  canvas_ = canvas;
  if (canvas_) {
    join_canvas();
    if (!current_axis(horizontal_)) current_axis(horizontal_, this);
  }
  repaint_axis_and_canvas();
  update_mapping();
}

Ca_Axis_* Ca_Axis_::current_axis(bool horizontal) const {
  return horizontal ? canvas_->current_x_axis_ : canvas_->current_y_axis_;
}

void Ca_Axis_::current_axis(bool horizontal, Ca_Axis_* a) {
  (horizontal ? canvas_->current_x_axis_ : canvas_->current_y_axis_) = a;
}

void Ca_Axis_::delete_bound_objects(bool horizontal) {
  if (!canvas_) return;
  // The walk's cursor steps past whatever a destructor deletes along with
  // its own object, so it never stands on a freed node; objects that a
  // destructor creates are visited too (bound to this axis while it is
  // current, they go as well).
  Ca_Canvas::Cursor walk(canvas_, canvas_->first_object_);
  while (Ca_ObjectNode* n = walk.node) {
    walk.node = n->next;
    Ca_Object_* o = n->object;
    if ((horizontal ? o->x_axis_ : o->y_axis_) == this) delete o;
  }
}

namespace {

// Pixel positions are kept within +-2^29, so that sums and differences of
// two of them (the mapping's extent, its middle) always fit in an int, even
// for an absurd margin.
int clamp_pixel(long long v) {
  const long long limit = 1LL << 29;
  return int(v < -limit ? -limit : v > limit ? limit : v);
}

}  // namespace

bool Ca_Axis_::plot_area(int& left, int& right, int& top, int& bottom) const {
  if (!canvas_) return false;
  const Ca_PlotArea a = ca_plot_area(*canvas_);
  left = clamp_pixel(a.left);
  right = clamp_pixel(a.right);
  top = clamp_pixel(a.top);
  bottom = clamp_pixel(a.bottom);
  return true;
}

void Ca_Axis_::repaint_canvas() {
  if (canvas_) canvas_->damage(CA_REPAINT_FULL);
}

void Ca_Axis_::repaint_axis_and_canvas() {
  damage(CA_REPAINT_FULL);
  repaint_canvas();
}

// --- Range ---------------------------------------------------------------

bool Ca_Axis_::range_min(double v) {
  range_min_ = v;
  if (!range_set_) {
    range_max_ = v;
    range_set_ = true;
  }
  repaint_axis_and_canvas();
  return update_mapping();
}

bool Ca_Axis_::range_max(double v) {
  range_max_ = v;
  if (!range_set_) {
    range_min_ = v;
    range_set_ = true;
  }
  repaint_axis_and_canvas();
  return update_mapping();
}

void Ca_Axis_::extend_range(int ends, double x) {
  if (!range_set_) {
    range_min_ = range_max_ = x;
    repaint_axis_and_canvas();
    range_set_ = true;
    return;
  }
  if ((ends & CA_UPPER_END) && x > range_max_) {
    range_max_ = x;
    repaint_axis_and_canvas();
  }
  if ((ends & CA_LOWER_END) && x < range_min_) {
    range_min_ = x;
    repaint_axis_and_canvas();
  }
}

void Ca_Axis_::scroll_range(int ends, double x) {
  if ((ends & CA_UPPER_END) && x > range_max_) {
    if (scale_mode_ & CA_LOG)
      range_min_ = x / range_max_ * range_min_;
    else
      range_min_ = range_min_ + (x - range_max_);
    range_max_ = x;
    repaint_axis_and_canvas();
  }
  if ((ends & CA_LOWER_END) && x < range_min_) {
    if (scale_mode_ & CA_LOG)
      range_max_ = x / range_min_ * range_max_;
    else
      range_max_ = range_max_ - (range_min_ - x);
    range_min_ = x;
    repaint_axis_and_canvas();
  }
  range_set_ = true;
}

// --- Mapping -------------------------------------------------------------

// A range whose ends are not finite, or not positive on a logarithmic
// axis, or whose width overflows, has no mapping to pixels. It used to map
// every value to the middle of the extent (a scale of 0), which drew every
// point on one line across the canvas; a NaN scale and offset make
// to_pixel() give NaN instead, which every plot object takes for missing
// data, at no cost to the mapping of a usable range.
bool Ca_Axis_::update_mapping() {
  const double old_scale = pixel_scale_, old_offset = pixel_offset_;
  min_pixel_ = first_pixel();
  max_pixel_ = last_pixel();
  const bool log = scale_mode_ & CA_LOG;
  const bool usable = std::isfinite(range_min_) && std::isfinite(range_max_) &&
                      (log ? range_min_ > 0 && range_max_ > 0 : std::isfinite(range_max_ - range_min_));
  if (!usable) {
    pixel_scale_ = pixel_offset_ = NAN;
    return !std::isnan(old_scale);  // maps nothing still: no change
  }
  // The pixel difference is taken in integers, then converted.
  const double extent = double(max_pixel_ - min_pixel_);
  if (range_min_ == range_max_) {
    pixel_scale_ = 0;
    if (std::isnan(pixel_offset_)) pixel_offset_ = 0;  // after an unusable range
  } else if (log) {
    pixel_scale_ = extent / (std::log(range_max_) - std::log(range_min_));
    pixel_offset_ = min_pixel_ - std::log(range_min_) * pixel_scale_;
  } else {
    pixel_scale_ = extent / (range_max_ - range_min_);
    pixel_offset_ = min_pixel_;
  }
  // Written as negated equality so that a NaN counts as a change.
  return !(pixel_scale_ == old_scale) || !(pixel_offset_ == old_offset);
}

double Ca_Axis_::to_value(double p) const {
  if (range_min_ == range_max_) return range_min_;
  if (scale_mode_ & CA_LOG) return std::exp((p - pixel_offset_) / pixel_scale_);
  return range_min_ + (p - min_pixel_) / pixel_scale_;
}

// --- Configuration -------------------------------------------------------

void Ca_Axis_::scale_mode(int mode) {
  if (mode != scale_mode_) {
    redraw();
    if (canvas_) canvas_->redraw();
  }
  scale_mode_ = mode;
}

// The scale's own look: only the axis widget repaints.
void Ca_Axis_::label_format(const char* f) { label_format_ = f; damage(CA_REPAINT_FULL); }
void Ca_Axis_::label_formatter(Ca_LabelFormatter f, void* data) {
  label_formatter_ = f;
  label_formatter_data_ = data;
  damage(CA_REPAINT_FULL);
}
void Ca_Axis_::tick_source(Ca_TickSource f, void* data) {
  tick_source_ = f;
  tick_source_data_ = data;
  repaint_axis_and_canvas();
}
void Ca_Axis_::line_width(int w) { line_width_ = w; damage(CA_REPAINT_FULL); }
void Ca_Axis_::tick_layout(uchar layout) { tick_layout_ = layout; damage(CA_REPAINT_FULL); }
void Ca_Axis_::tick_label_font(Fl_Font f) { tick_label_font_ = f; damage(CA_REPAINT_FULL); }
void Ca_Axis_::inset(int i) { inset_ = i; damage(CA_REPAINT_FULL); }
void Ca_Axis_::tick_color(Fl_Color c) { tick_color_ = c; damage(CA_REPAINT_FULL); }

// The grid's look: only the canvas repaints.
void Ca_Axis_::minor_grid_color(Fl_Color c) { minor_grid_color_ = c; repaint_canvas(); }
void Ca_Axis_::major_grid_color(Fl_Color c) { major_grid_color_ = c; repaint_canvas(); }
void Ca_Axis_::label_grid_color(Fl_Color c) { label_grid_color_ = c; repaint_canvas(); }
void Ca_Axis_::minor_grid_style(int s) { minor_grid_style_ = s; repaint_canvas(); }
void Ca_Axis_::major_grid_style(int s) { major_grid_style_ = s; repaint_canvas(); }
void Ca_Axis_::label_grid_style(int s) { label_grid_style_ = s; repaint_canvas(); }
void Ca_Axis_::minor_grid_width(int w) { minor_grid_width_ = w; repaint_canvas(); }
void Ca_Axis_::major_grid_width(int w) { major_grid_width_ = w; repaint_canvas(); }
void Ca_Axis_::label_grid_width(int w) { label_grid_width_ = w; repaint_canvas(); }
void Ca_Axis_::grid_mode(int mode) { grid_mode_ = mode; repaint_canvas(); }

// Where the ticks fall, or how long they are: both the scale and the grid.
void Ca_Axis_::tick_interval(double t) { tick_interval_ = t; repaint_axis_and_canvas(); }
void Ca_Axis_::tick_spacing(int s) { tick_spacing_ = s; repaint_axis_and_canvas(); }
void Ca_Axis_::tick_length(int l) { tick_length_ = l; repaint_axis_and_canvas(); }
void Ca_Axis_::major_step(int s) { major_step_ = s; repaint_axis_and_canvas(); }
void Ca_Axis_::label_step(int s) { label_step_ = s; repaint_axis_and_canvas(); }
void Ca_Axis_::tick_label_size(int s) { tick_label_size_ = s; repaint_axis_and_canvas(); }
