/*
 * Gives each axis direction its pixel ends and its share of the canvas's current-axis bookkeeping.
 * A new axis becomes current only when its direction has none. A dying axis deletes its bound
 * objects, then hands the current role to the newest other axis of its class. first_pixel() and
 * last_pixel() swap the plot area's ends under CA_REVERSED.
 */
#include <caplot/axes/Ca_Axis.h>

#include <caplot/Ca_Canvas.h>

namespace {

// The newest axis of the list, other than `gone`, that is of class T.
template <class T>
Ca_Axis_* newest_other(Ca_Axis_* list, const Ca_Axis_* gone) {
  // Joining pushes at the front of the list, so the first match found is the newest axis.
  for (Ca_Axis_* a = list; a; a = a->next_axis())
    if (a != gone && dynamic_cast<T*>(a)) return a;
  // No other axis of that class exists: the caller then sets the current axis to null.
  return 0;
}

}  // namespace

// --- Horizontal axis -------------------------------------------------------

Ca_X_Axis::Ca_X_Axis(int x, int y, int w, int h, const char* label) : Ca_Axis_(x, y, w, h, label) {
  horizontal_ = true;
  if (canvas_ && !current_axis(true)) current_axis(true, this);
}

Ca_X_Axis::~Ca_X_Axis() {
  delete_bound_objects(true);
  // Plot objects made later must not bind a destroyed axis.
  if (canvas_ && current_axis(true) == this) current_axis(true, newest_other<Ca_X_Axis>(canvas_->axis_list(), this));
}

int Ca_X_Axis::first_pixel() const {
  int left, right, top, bottom;
  if (!plot_area(left, right, top, bottom)) return 0;
  return (scale_mode_ & CA_REVERSED) ? right : left;
}

int Ca_X_Axis::last_pixel() const {
  int left, right, top, bottom;
  if (!plot_area(left, right, top, bottom)) return 0;
  return (scale_mode_ & CA_REVERSED) ? left : right;
}

void Ca_X_Axis::make_current() {
  if (canvas_) current_axis(true, this);
}

// --- Vertical axis ---------------------------------------------------------

Ca_Y_Axis::Ca_Y_Axis(int x, int y, int w, int h, const char* label) : Ca_Axis_(x, y, w, h, label) {
  if (canvas_ && !current_axis(false)) current_axis(false, this);
  tick_layout_ = CA_AXIS_LINE;
  damage(CA_REPAINT_FULL);
}

Ca_Y_Axis::~Ca_Y_Axis() {
  delete_bound_objects(false);
  if (canvas_ && current_axis(false) == this)
    current_axis(false, newest_other<Ca_Y_Axis>(canvas_->axis_list(), this));
}

int Ca_Y_Axis::first_pixel() const {
  int left, right, top, bottom;
  if (!plot_area(left, right, top, bottom)) return 0;
  // Rows grow downwards, so range_min sits on the bottom row. With top 10 and bottom 210,
  // update_mapping() gets an extent of 10 - 210 = -200 and a negative scale.
  return (scale_mode_ & CA_REVERSED) ? top : bottom;
}

int Ca_Y_Axis::last_pixel() const {
  int left, right, top, bottom;
  if (!plot_area(left, right, top, bottom)) return 0;
  return (scale_mode_ & CA_REVERSED) ? bottom : top;
}

void Ca_Y_Axis::make_current() {
  if (canvas_) current_axis(false, this);
}
