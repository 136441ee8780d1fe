// Exploring a plot: Ca_Explorer.
//
// Contents
//   - the marks: the overlay that draws the tracker and the band
//   - the view changes: zoom, pan, zoom to a band, fit
//   - the tracker
//   - the events
#include <caplot/Ca_Explorer.h>

#include <caplot/Ca_Line.h>
#include <caplot/Ca_Object_.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/Ca_Series.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/ca_round.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

// --- The marks -------------------------------------------------------------------

namespace {

// A plot object of the canvas that only paints, as an overlay, what the
// explorer shows; it clears the explorer's pointer to it when it is
// deleted (by clear_objects(), say), so that the explorer makes a new one
// when needed.
class Marks : public Ca_Object_ {
public:
  Marks(Ca_Canvas* c, Ca_Object_** slot, void (*paint)(void*), void* data)
      : Ca_Object_(c), slot_(slot), paint_(paint), data_(data) {
    overlay(true);
  }
  ~Marks() override {
    if (slot_) *slot_ = nullptr;
  }
  void draw() override {}
  void draw_overlay() override {
    if (slot_) paint_(data_);
  }
  // The explorer goes first: nothing to tell it, nothing to paint.
  void orphan() { slot_ = nullptr; }

private:
  Ca_Object_** slot_;
  void (*paint_)(void*);
  void* data_;
};

}  // namespace

Ca_Explorer::Ca_Explorer(Ca_Canvas* canvas, int features) : Ca_EventHandler_(canvas), features_(features) {}

Ca_Explorer::~Ca_Explorer() {
  if (Marks* m = static_cast<Marks*>(marks_)) {
    m->orphan();
    delete m;
  }
}

void Ca_Explorer::paint_marks(void* explorer) { static_cast<Ca_Explorer*>(explorer)->draw_marks(); }

void Ca_Explorer::features(int f) {
  features_ = f;
  if (!(f & CA_EXPLORE_TRACK)) hide_tracker();
  if (!(f & CA_EXPLORE_BAND)) cancel_band();
}

void Ca_Explorer::zoom_factor(double f) {
  if (std::isfinite(f) && f > 1) zoom_factor_ = f;
}

void Ca_Explorer::track(const Ca_Object_* object) { tracked_.object(object); }

void Ca_Explorer::track(const Ca_Line* line) { track(line ? line->object() : nullptr); }
void Ca_Explorer::track(const Ca_Scatter* scatter) { track(scatter ? scatter->object() : nullptr); }
void Ca_Explorer::track(const Ca_Series* series) { track(series ? series->object() : nullptr); }

void Ca_Explorer::view_callback(Ca_ViewCallback cb, void* data) {
  callback_ = cb;
  callback_data_ = data;
}

// The marks are painted after everything else; every change of them asks
// for a full repaint, so that nothing of the old ones stays.
void Ca_Explorer::show_marks() {
  Ca_Canvas* c = canvas();
  if (!c) return;
  if (!marks_ && (tracking_ || banding_)) marks_ = new Marks(c, &marks_, paint_marks, this);
  c->damage(CA_REPAINT_FULL);
}

void Ca_Explorer::draw_marks() {
  if (banding_) {
    int x, y, w, h;
    band(x, y, w, h);
    fl_color(FL_BLACK);
    fl_line_style(FL_DOT, 0, 0);
    fl_rect(x, y, w, h);
    fl_line_style(0, 0, 0);
  }
  if (tracking_ && canvas()) {
    if (snapped_) {
      // A square around the point the tracker snapped to.
      fl_color(FL_BLACK);
      fl_rect(ca_round(snap_px_) - 4, ca_round(snap_py_) - 4, 9, 9);
    }
    // The text in a framed box below and right of the pointer, kept inside
    // the canvas where it can.
    const Ca_Canvas* c = canvas();
    fl_font(FL_HELVETICA, 12);
    int tw = 0, th = 0;
    fl_measure(text_.c_str(), tw, th, 0);
    const int w = tw + 8, h = th + 4;
    int x = pointer_x_ + 12, y = pointer_y_ + 12;
    if (x + w > c->x() + c->w()) x = pointer_x_ - 12 - w;
    if (y + h > c->y() + c->h()) y = pointer_y_ - 12 - h;
    fl_draw_box(FL_BORDER_BOX, x, y, w, h, FL_WHITE);
    fl_color(FL_BLACK);
    fl_draw(text_.c_str(), x + 4, y + 2, tw, th, FL_ALIGN_LEFT, nullptr, 0);
  }
}

// --- The view changes ------------------------------------------------------------

namespace {

bool is_x(const Ca_Axis_* a) { return dynamic_cast<const Ca_X_Axis*>(a) != nullptr; }

// Whether two ends make a range the axis can map.
bool usable(const Ca_Axis_* a, double lo, double hi) {
  if (!std::isfinite(lo) || !std::isfinite(hi) || lo == hi) return false;
  return !(a->scale_mode() & CA_LOG) || (lo > 0 && hi > 0);
}

void set_range(Ca_Axis_* a, double lo, double hi) {
  if (!usable(a, lo, hi)) return;
  a->range_min(lo);
  a->range_max(hi);
}

}  // namespace

void Ca_Explorer::changed() {
  if (callback_) callback_(this, callback_data_);
}

void Ca_Explorer::zoom_axis(Ca_Axis_* a, double factor, double p) {
  if (!a->range_set()) return;
  a->update_mapping();
  const double v = a->to_value(p), lo = a->range_min(), hi = a->range_max();
  if (a->scale_mode() & CA_LOG)
    set_range(a, v * std::pow(lo / v, 1 / factor), v * std::pow(hi / v, 1 / factor));
  else
    set_range(a, v + (lo - v) / factor, v + (hi - v) / factor);
}

void Ca_Explorer::zoom(double factor, double px, double py, int directions) {
  Ca_Canvas* c = canvas();
  if (!c || !std::isfinite(factor) || !(factor > 0)) return;
  for (Ca_Axis_* a = c->axis_list(); a; a = a->next_axis()) {
    const bool x = is_x(a);
    if (directions & (x ? CA_ZOOM_X : CA_ZOOM_Y)) zoom_axis(a, factor, x ? px : py);
  }
  changed();
}

void Ca_Explorer::pan(double dx, double dy) {
  Ca_Canvas* c = canvas();
  if (!c) return;
  for (Ca_Axis_* a = c->axis_list(); a; a = a->next_axis()) {
    if (!a->range_set()) continue;
    a->update_mapping();
    const double d = is_x(a) ? dx : dy;
    set_range(a, a->to_value(a->min_pixel() - d), a->to_value(a->max_pixel() - d));
  }
  changed();
}

void Ca_Explorer::zoom_to(double x1, double y1, double x2, double y2) {
  Ca_Canvas* c = canvas();
  if (!c) return;
  for (Ca_Axis_* a = c->axis_list(); a; a = a->next_axis()) {
    if (!a->range_set()) continue;
    a->update_mapping();
    const bool x = is_x(a);
    const double v1 = a->to_value(x ? x1 : y1), v2 = a->to_value(x ? x2 : y2);
    const double lo = std::min(v1, v2), hi = std::max(v1, v2);
    if (a->range_min() <= a->range_max())
      set_range(a, lo, hi);
    else
      set_range(a, hi, lo);
  }
  changed();
}

void Ca_Explorer::fit() {
  if (!canvas()) return;
  canvas()->fit_axes();
  changed();
}

// --- The tracker -----------------------------------------------------------------

namespace {

// The value as the axis labels it, with the decimals of a tenth of the
// values one pixel spans there.
std::string axis_text(const Ca_Axis_* a, double v) {
  const double scale = std::fabs(a->pixel_scale());
  double per_pixel = scale > 0 ? 1 / scale : 0;
  if (a->scale_mode() & CA_LOG) per_pixel *= std::fabs(v);
  int exponent = 0;
  if (per_pixel > 0 && std::isfinite(per_pixel)) exponent = int(std::floor(std::log10(per_pixel)));
  char text[CA_LABEL_BYTES];
  a->format_tick_label(text, sizeof text, 0, v, exponent, per_pixel);
  return text;
}

}  // namespace

bool Ca_Explorer::track_at(int px, int py) {
  Ca_Canvas* c = canvas();
  const bool was = tracking_;
  tracking_ = snapped_ = false;
  if (c) {
    const Fl_Boxtype b = c->box();
    const int left = c->x() + Fl::box_dx(b), top = c->y() + Fl::box_dy(b);
    const bool inside = px >= left && px < left + c->w() - Fl::box_dw(b) && py >= top && py < top + c->h() - Fl::box_dh(b);
    // The tracker forgets an object deleted since (tracked_ is then null).
    const Ca_Object_* tracked = tracked_.object();
    const Ca_Axis_* xa = tracked ? tracked->x_axis() : c->current_x_axis();
    const Ca_Axis_* ya = tracked ? tracked->y_axis() : c->current_y_axis();
    if (inside && xa && ya && xa->range_set() && ya->range_set()) {
      double x = xa->to_value(px), y = ya->to_value(py);
      if (tracked) {
        snapped_ = tracked->visible() && tracked->nearest_point(px, py, x, y) && ca_map(xa, ya, x, y, snap_px_, snap_py_);
        tracking_ = snapped_;
      } else {
        tracking_ = std::isfinite(x) && std::isfinite(y);
      }
      if (tracking_) {
        pointer_x_ = px;
        pointer_y_ = py;
        track_x_ = x;
        track_y_ = y;
        text_ = "x: " + axis_text(xa, x) + "  y: " + axis_text(ya, y);
      }
    }
  }
  if (tracking_ || was) show_marks();
  return tracking_;
}

void Ca_Explorer::hide_tracker() {
  if (!tracking_) return;
  tracking_ = false;
  show_marks();
}

bool Ca_Explorer::band(int& x, int& y, int& w, int& h) const {
  if (!banding_) return false;
  x = std::min(band_x0_, band_x1_);
  y = std::min(band_y0_, band_y1_);
  w = std::abs(band_x1_ - band_x0_) + 1;
  h = std::abs(band_y1_ - band_y0_) + 1;
  return true;
}

void Ca_Explorer::cancel_band() {
  if (!banding_) return;
  banding_ = false;
  show_marks();
}

// --- The events ------------------------------------------------------------------

int Ca_Explorer::handle_key() {
  Ca_Canvas* c = canvas();
  const int key = Fl::event_key();
  const char* text = Fl::event_text();
  const char ch = text && text[0] && !text[1] ? text[0] : 0;
  const int directions = Fl::event_shift() ? CA_ZOOM_X : Fl::event_ctrl() ? CA_ZOOM_Y : CA_ZOOM_BOTH;
  const Fl_Boxtype b = c->box();
  const double mid_x = c->x() + Fl::box_dx(b) + (c->w() - Fl::box_dw(b)) / 2.0;
  const double mid_y = c->y() + Fl::box_dy(b) + (c->h() - Fl::box_dh(b)) / 2.0;
  const double step_x = (c->w() - Fl::box_dw(b) - 2.0 * c->margin()) / 10;
  const double step_y = (c->h() - Fl::box_dh(b) - 2.0 * c->margin()) / 10;
  if (ch == '+' || ch == '=' || key == FL_KP + '+') return zoom(zoom_factor_, mid_x, mid_y, directions), 1;
  if (ch == '-' || key == FL_KP + '-') return zoom(1 / zoom_factor_, mid_x, mid_y, directions), 1;
  // An arrow looks further that way: the data moves the other way.
  if (key == FL_Left) return pan(step_x, 0), 1;
  if (key == FL_Right) return pan(-step_x, 0), 1;
  if (key == FL_Up) return pan(0, step_y), 1;
  if (key == FL_Down) return pan(0, -step_y), 1;
  if (key == FL_Home) return fit(), 1;
  if (key == FL_Escape && banding_) return cancel_band(), 1;
  return 0;
}

int Ca_Explorer::handle(int event) {
  if (!canvas()) return 0;
  const bool track = features_ & CA_EXPLORE_TRACK;
  switch (event) {
    case FL_ENTER:
    case FL_MOVE:
      if (track) track_at(Fl::event_x(), Fl::event_y());
      return track ? 1 : 0;
    case FL_LEAVE:
      hide_tracker();
      return track ? 1 : 0;
    case FL_FOCUS:
    case FL_UNFOCUS:
      return features_ & CA_EXPLORE_KEYS ? 1 : 0;
    case FL_KEYBOARD:
      return features_ & CA_EXPLORE_KEYS ? handle_key() : 0;
    case FL_MOUSEWHEEL:
      return handle_wheel();
    case FL_PUSH:
      return handle_push();
    case FL_DRAG:
      return handle_drag();
    case FL_RELEASE:
      return handle_release();
    default:
      return 0;
  }
}

int Ca_Explorer::handle_wheel() {
  if (!(features_ & CA_EXPLORE_ZOOM)) return 0;
  const int dy = Fl::event_dy(), dx = Fl::event_dx();
  const int notches = dy ? dy : dx;
  if (!notches) return 0;
  int directions = Fl::event_shift() ? CA_ZOOM_X : Fl::event_ctrl() ? CA_ZOOM_Y : CA_ZOOM_BOTH;
  if (!dy && !Fl::event_ctrl()) directions = CA_ZOOM_X;
  const int ex = Fl::event_x(), ey = Fl::event_y();
  zoom(std::pow(zoom_factor_, -notches), ex, ey, directions);
  if (features_ & CA_EXPLORE_TRACK) track_at(ex, ey);
  return 1;
}

int Ca_Explorer::handle_push() {
  Ca_Canvas* c = canvas();
  const int ex = Fl::event_x(), ey = Fl::event_y();
  int used = 0;
  if (features_ & CA_EXPLORE_KEYS) {
    // The keys go to the canvas from now on (a window on screen only:
    // the focus is the window system's).
    if (c->window() && c->window()->shown()) Fl::focus(c);
    used = 1;
  }
  const int button = Fl::event_button();
  if (button == FL_LEFT_MOUSE && Fl::event_clicks() && (features_ & CA_EXPLORE_FIT)) {
    fit();
    return 1;
  }
  if ((button == FL_RIGHT_MOUSE || (button == FL_LEFT_MOUSE && Fl::event_shift())) &&
      (features_ & CA_EXPLORE_BAND)) {
    banding_ = true;
    band_x0_ = band_x1_ = ex;
    band_y0_ = band_y1_ = ey;
    show_marks();
    return 1;
  }
  if (button == FL_LEFT_MOUSE && (features_ & CA_EXPLORE_PAN)) {
    panning_ = true;
    drag_x_ = ex;
    drag_y_ = ey;
    return 1;
  }
  // A click that does nothing else still lets a double click fit.
  return used || (features_ & CA_EXPLORE_FIT) ? 1 : 0;
}

int Ca_Explorer::handle_drag() {
  const int ex = Fl::event_x(), ey = Fl::event_y();
  if (banding_) {
    band_x1_ = ex;
    band_y1_ = ey;
    show_marks();
    return 1;
  }
  if (!panning_) return 0;
  const int dx = ex - drag_x_, dy = ey - drag_y_;
  drag_x_ = ex;
  drag_y_ = ey;
  if (dx || dy) pan(dx, dy);
  if (features_ & CA_EXPLORE_TRACK) track_at(ex, ey);
  return 1;
}

int Ca_Explorer::handle_release() {
  if (banding_) {
    banding_ = false;
    if (std::abs(band_x1_ - band_x0_) >= 3 && std::abs(band_y1_ - band_y0_) >= 3)
      zoom_to(band_x0_, band_y0_, band_x1_, band_y1_);
    show_marks();
    return 1;
  }
  if (!panning_) return 0;
  panning_ = false;
  return 1;
}
