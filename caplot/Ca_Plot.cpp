// A laid-out figure: Ca_Plot.
//
// Contents
//   - the plot's explorer, which resumes the fitting on a fit
//   - construction and the parts
//   - fitting
//   - measuring: the extents of titles and tick labels
//   - placing the parts
//   - drawing
#include <caplot/Ca_Plot.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Legend.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/detail/tick_walk.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_utf8.h>
#include <FL/fl_draw.H>

#include <algorithm>
#include <cmath>

namespace {

// An explorer whose fit (a double click, Home) also hands every axis back
// to the plot's fitting, so that a live plot follows its data again.
class PlotExplorer : public Ca_Explorer {
public:
  PlotExplorer(Ca_Plot* plot, int features) : Ca_Explorer(plot->canvas(), features), plot_(plot) {}
  // The fitted ranges count as the plot's: it goes on fitting them.
  void fit() override {
    Ca_Explorer::fit();
    plot_->auto_fit(true);
  }

private:
  Ca_Plot* plot_;
};

// The tick placements of the plot's axes: towards the canvas.
const int BELOW_OR_LEFT = CA_TICKS_RIGHT_TOP;   // x below the canvas, y left of it
const int ABOVE_OR_RIGHT = CA_TICKS_LEFT_BOTTOM;  // x above, y right

bool has_text(const char* s) { return s && *s; }

}  // namespace

// What the layout needs to know, in pixels: how thick each scale and each
// axis title is across its axis, and how far the tick labels reach beyond
// the inside of the canvas's frame along the axes.
struct Ca_Plot::Extents {
  int title = 0;                  // the plot title's row, padding included
  std::vector<int> x_scale, x_title;  // heights, per x axis
  std::vector<int> y_scale, y_title;  // widths, per y axis
  int left = 0, right = 0;        // x labels beyond the canvas's inner ends
  int top = 0;                    // y labels above the canvas's inner top
};

// --- Construction and the parts -----------------------------------------------------

Ca_Plot::Ca_Plot(int x, int y, int w, int h, const char* title) : Fl_Group(x, y, w, h), extents_(new Extents) {
  copy_label(title);
  box(FL_FLAT_BOX);
  color(FL_WHITE);
  labelfont(FL_HELVETICA_BOLD);
  labelsize(14);
  align(FL_ALIGN_TOP | FL_ALIGN_INSIDE);
  canvas_ = new Ca_Canvas(x, y, w, h);
  canvas_->box(FL_BORDER_BOX);
  canvas_->color(FL_WHITE);
  canvas_watch_.reset(new Fl_Widget_Tracker(canvas_));
  end();
  add_axis(true, nullptr, BELOW_OR_LEFT);
  add_axis(false, nullptr, BELOW_OR_LEFT);
  // About half a label's height, until a paint measures them (keep_margin()).
  canvas_->margin(margin_ = y_axes_[0]->tick_label_size() / 2 + 1);
  Ca_Canvas::current_canvas = canvas_;
  Fl::add_check(before_flush, this);

  // A first layout from the font sizes, until a paint measures the texts.
  Extents& e = *extents_;
  const int size = y_axes_[0]->tick_label_size();
  e.title = has_text(title) ? labelsize() * 5 / 4 + padding_ : 0;
  e.x_scale = {size * 2 + 1};
  e.x_title = {0};
  e.y_scale = {size * 4};
  e.y_title = {0};
  place(e);
}

Ca_Plot::~Ca_Plot() {
  Fl::remove_check(before_flush, this);
  Fl::remove_timeout(repaint_later, this);
  delete extents_;
}

void Ca_Plot::forget_deleted_parts() {
  if (canvas_ && canvas_watch_->deleted()) canvas_ = nullptr;
  for (size_t i = 0; i < x_axes_.size(); ++i)
    if (x_watch_[i]->deleted()) x_axes_[i] = nullptr;
  for (size_t i = 0; i < y_axes_.size(); ++i)
    if (y_watch_[i]->deleted()) y_axes_[i] = nullptr;
}

Ca_Canvas* Ca_Plot::canvas() const { return canvas_watch_->deleted() ? nullptr : canvas_; }

Ca_Axis_* Ca_Plot::add_axis(bool horizontal, const char* title, int placement) {
  forget_deleted_parts();
  Fl_Group* group = Fl_Group::current();
  // Without its canvas the plot still keeps the axis, which maps nothing.
  Ca_CurrentCanvas use(canvas_);
  begin();
  Ca_Axis_* a;
  if (horizontal) {
    Ca_X_Axis* axis = new Ca_X_Axis(x(), y(), 1, 1);
    x_axes_.push_back(axis);
    x_fits_.push_back(Fit());
    x_watch_.emplace_back(new Fl_Widget_Tracker(axis));
    a = axis;
  } else {
    Ca_Y_Axis* axis = new Ca_Y_Axis(x(), y(), 1, 1);
    y_axes_.push_back(axis);
    y_fits_.push_back(Fit());
    y_watch_.emplace_back(new Fl_Widget_Tracker(axis));
    a = axis;
  }
  Fl_Group::current(group);
  a->tick_layout(uchar(placement | CA_FIT_LABELS));
  if (has_text(title)) a->copy_label(title);
  if (extents_->x_scale.size() < x_axes_.size()) extents_->x_scale.push_back(0), extents_->x_title.push_back(0);
  if (extents_->y_scale.size() < y_axes_.size()) extents_->y_scale.push_back(0), extents_->y_title.push_back(0);
  redraw();
  return a;
}

Ca_X_Axis* Ca_Plot::x_axis(int i) const {
  return i >= 0 && i < x_axes() && !x_watch_[size_t(i)]->deleted() ? x_axes_[size_t(i)] : nullptr;
}
Ca_Y_Axis* Ca_Plot::y_axis(int i) const {
  return i >= 0 && i < y_axes() && !y_watch_[size_t(i)]->deleted() ? y_axes_[size_t(i)] : nullptr;
}

Ca_X_Axis* Ca_Plot::add_x_axis(const char* title) {
  return static_cast<Ca_X_Axis*>(add_axis(true, title, ABOVE_OR_RIGHT));
}
Ca_Y_Axis* Ca_Plot::add_y_axis(const char* title) {
  return static_cast<Ca_Y_Axis*>(add_axis(false, title, ABOVE_OR_RIGHT));
}

void Ca_Plot::title(const char* t) {
  copy_label(has_text(t) ? t : nullptr);
  redraw();
}
const char* Ca_Plot::title() const { return label(); }

void Ca_Plot::x_title(const char* t) {
  if (Ca_X_Axis* a = x_axis()) a->copy_label(has_text(t) ? t : nullptr);
  redraw();
}
const char* Ca_Plot::x_title() const { return x_axis() ? x_axis()->label() : nullptr; }

void Ca_Plot::y_title(const char* t) {
  if (Ca_Y_Axis* a = y_axis()) a->copy_label(has_text(t) ? t : nullptr);
  redraw();
}
const char* Ca_Plot::y_title() const { return y_axis() ? y_axis()->label() : nullptr; }

Ca_Legend* Ca_Plot::legend() {
  forget_deleted_parts();
  if (!canvas_) return nullptr;
  for (Ca_ObjectNode* n = canvas_->first_object(); n; n = n->next)
    if (Ca_Legend* l = dynamic_cast<Ca_Legend*>(n->object)) return l;
  Ca_CurrentCanvas use(canvas_);
  return new Ca_Legend(FL_ALIGN_TOP_RIGHT);
}

Ca_Legend* Ca_Plot::legend(Fl_Align corner) {
  Ca_Legend* l = legend();
  if (l && (l->corner() != corner || l->at_position())) l->corner(corner);
  return l;
}

void Ca_Plot::make_current() {
  forget_deleted_parts();
  if (canvas_) Ca_Canvas::current_canvas = canvas_;
}

void Ca_Plot::padding(int p) {
  padding_ = p < 0 ? 0 : p;
  redraw();
}

Ca_Explorer* Ca_Plot::explorer() const {
  const Ca_Canvas* c = canvas();
  return c ? dynamic_cast<Ca_Explorer*>(c->event_handler()) : nullptr;
}

Ca_Explorer* Ca_Plot::explore(int features) {
  forget_deleted_parts();
  if (!canvas_) return nullptr;
  if (Ca_Explorer* e = explorer()) {
    e->features(features);
    return e;
  }
  return new PlotExplorer(this, features);
}

// --- Fitting ---------------------------------------------------------------------------

Ca_Plot::Fit& Ca_Plot::fit_of(const Ca_Axis_* a) {
  for (size_t i = 0; i < x_axes_.size(); ++i)
    if (x_axes_[i] == a) return x_fits_[i];
  for (size_t i = 0; i < y_axes_.size(); ++i)
    if (y_axes_[i] == a) return y_fits_[i];
  static Fit none;
  return none;
}

void Ca_Plot::auto_fit(bool on) {
  forget_deleted_parts();
  auto_fit_ = on;
  if (on && canvas_) {
    // Every axis is the plot's again: its range counts as fitted.
    for (Ca_Axis_* a = canvas_->axis_list(); a; a = a->next_axis()) {
      Fit& f = fit_of(a);
      f.mine = true;
      f.min = a->range_min();
      f.max = a->range_max();
    }
  }
  redraw();
}

// An axis is fitted while it holds no range or the range the plot gave it:
// one that the program or the user set since is theirs.
// Returns whether a range changed.
bool Ca_Plot::fit_data() {
  if (!auto_fit_ || !canvas_) return false;
  bool changed = false;
  for (Ca_Axis_* a = canvas_->axis_list(); a; a = a->next_axis()) {
    Fit& f = fit_of(a);
    if (a->range_set() && !(f.mine && a->range_min() == f.min && a->range_max() == f.max)) {
      f.mine = false;
      continue;
    }
    const bool was_set = a->range_set();
    const double min = a->range_min(), max = a->range_max();
    if (a->fit_range(generation_)) {
      f.mine = true;
      f.min = a->range_min();
      f.max = a->range_max();
      if (!was_set || f.min != min || f.max != max) changed = true;
    }
  }
  return changed;
}

// The tick spacing that keeps the labels apart (CA_FIT_LABELS) depends on
// the range and on the axis's length; the axes find it again when they
// paint, from the same state, so the labels measured here are those drawn.
void Ca_Plot::fit_labels() {
  for (Ca_X_Axis* a : x_axes_) {
    if (!a) continue;  // deleted
    a->update_mapping();
    a->fit_tick_labels(false);
  }
  for (Ca_Y_Axis* a : y_axes_) {
    if (!a) continue;
    a->update_mapping();
    a->fit_tick_labels(true);
  }
}

// --- Measuring -------------------------------------------------------------------------

namespace {

// At most this many labels of an axis are measured: an axis with a dense
// explicit step could have a million, of much the same width.
const int MEASURED_LABELS = 2000;

// Calls visit(pixel, width) for the labels the axis draws, measured in its
// font; the axis's mapping is brought up to date first.
template <class Visit>
void for_each_label(Ca_Axis_& a, Visit visit) {
  if (!a.range_set() || !a.canvas() || (a.tick_layout() & CA_NO_LABELS)) return;
  a.update_mapping();
  fl_font(a.tick_label_font(), a.tick_label_size());
  OnePerPixel labels;
  int count = 0;
  for_each_shown_tick(a, a.canvas()->margin(), [&](int index, double v, int exponent, double m, double step) {
    if (!is_multiple(index, a.label_step()) || !labels.first_at(m)) return true;
    char text[CA_LABEL_BYTES];
    a.format_tick_label(text, sizeof text, index, v, exponent, step);
    int tw = 0, th = 0;
    fl_measure(text, tw, th);
    visit(m, tw);
    return ++count < MEASURED_LABELS;
  });
}

// The tick length the scale draws, and the label font's height and descent.
struct Scale {
  int len, th, descent;
  bool labels;
};
Scale scale_of(const Ca_Axis_& a) {
  fl_font(a.tick_label_font(), a.tick_label_size());
  const bool ticks = !(a.tick_layout() & CA_NO_TICKS);
  return {ticks ? major_tick_length(a) : 0, fl_height(), fl_descent(), !(a.tick_layout() & CA_NO_LABELS)};
}

// The thickness of an axis title across its axis: the height of its text
// (y titles are turned upright) and a gap.
int title_thickness(const Fl_Widget& a, int padding) {
  if (!has_text(a.label())) return 0;
  fl_font(a.labelfont(), a.labelsize());
  return fl_height() + padding / 2;
}

}  // namespace

void Ca_Plot::measure(Extents& e) {
  if (has_text(label())) {
    fl_font(labelfont(), labelsize());
    e.title = fl_height() + padding_;
  } else {
    e.title = 0;
  }
  // Without a canvas no axis has labels: the ends are not used.
  int inner_left = 0, inner_right = 0, inner_top = 0;
  if (canvas_) {
    const Fl_Boxtype cb = canvas_->box();
    inner_left = canvas_->x() + Fl::box_dx(cb);
    inner_right = inner_left + canvas_->w() - Fl::box_dw(cb);
    inner_top = canvas_->y() + Fl::box_dy(cb);
  }
  e.left = e.right = e.top = 0;

  e.x_scale.assign(x_axes_.size(), 0);
  e.x_title.assign(x_axes_.size(), 0);
  for (size_t i = 0; i < x_axes_.size(); ++i) {
    if (!x_axes_[i]) continue;  // deleted: takes no room
    Ca_X_Axis& a = *x_axes_[i];
    const Scale s = scale_of(a);
    // Below the canvas the text hangs from a baseline a text height below
    // the ticks; above it the baseline stands a third of it above them.
    const int text = !s.labels ? 0 : i == 0 ? s.th + s.descent : s.th / 3 + s.th;
    e.x_scale[i] = a.inset() + s.len + text + 1;
    e.x_title[i] = title_thickness(a, padding_);
    for_each_label(a, [&](double m, int tw) {
      e.left = std::max(e.left, int(std::ceil(inner_left - (m - tw / 2.0))));
      e.right = std::max(e.right, int(std::ceil(m + tw / 2.0 - inner_right)));
    });
  }
  e.y_scale.assign(y_axes_.size(), 0);
  e.y_title.assign(y_axes_.size(), 0);
  for (size_t i = 0; i < y_axes_.size(); ++i) {
    if (!y_axes_[i]) continue;  // deleted: takes no room
    Ca_Y_Axis& a = *y_axes_[i];
    const Scale s = scale_of(a);
    int widest = 0;
    const LabelReach reach = label_reach(true, 0, s.th, s.descent);
    for_each_label(a, [&](double m, int tw) {
      widest = std::max(widest, tw);
      e.top = std::max(e.top, int(std::ceil(inner_top - (m - reach.before))));
    });
    // The labels keep a third of their height from the ticks (axis_draw.cpp).
    e.y_scale[i] = a.inset() + s.len + 1 + (s.labels ? s.th / 3 + widest + 1 : 0);
    e.y_title[i] = title_thickness(a, padding_);
  }
}

// --- Placing -----------------------------------------------------------------------------

bool Ca_Plot::place(const Extents& e) {
  const Fl_Boxtype b = box();
  const int p = padding_;
  const int L = x() + Fl::box_dx(b) + p, T = y() + Fl::box_dy(b) + p;
  const int R = x() + w() - Fl::box_dw(b) + Fl::box_dx(b) - p, B = y() + h() - Fl::box_dh(b) + Fl::box_dy(b) - p;
  auto at = [](const std::vector<int>& v, size_t i) { return i < v.size() ? v[i] : 0; };

  // Across: the titles and scales outside the canvas, from the edges in.
  int top = T + e.title;
  for (size_t i = 1; i < x_axes_.size(); ++i) top += at(e.x_scale, i) + at(e.x_title, i);
  // The y labels at the top end reach above the canvas, into the space
  // above it (with axes above, they are kept in the scale's box instead).
  const int top_room = x_axes_.size() > 1 ? 0 : e.top;
  top += top_room;
  const int bottom = B - at(e.x_title, 0) - at(e.x_scale, 0);
  int left = L + at(e.y_title, 0) + at(e.y_scale, 0);
  int right = R;
  for (size_t i = 1; i < y_axes_.size(); ++i) right -= at(e.y_scale, i) + at(e.y_title, i);
  // Along: the x labels at the ends reach beyond the canvas; the canvas
  // moves in where the plot has no room for them.
  left = std::max(left, L + e.left);
  right = std::min(right, R - e.right);

  bool moved = false;
  auto put = [&](Fl_Widget* w, int x, int y, int ww, int hh) {
    if (!w) return;  // a part the program deleted
    ww = std::max(ww, 1);
    hh = std::max(hh, 1);
    if (w->x() == x && w->y() == y && w->w() == ww && w->h() == hh) return;
    w->resize(x, y, ww, hh);
    moved = true;
  };
  put(canvas_, left, top, right - left, bottom - top);
  put(x_axes_[0], L, bottom, R - L, at(e.x_scale, 0));
  int above = top;
  for (size_t i = 1; i < x_axes_.size(); ++i) {
    above -= at(e.x_scale, i);
    put(x_axes_[i], L, above, R - L, at(e.x_scale, i));
    above -= at(e.x_title, i);
  }
  put(y_axes_[0], left - at(e.y_scale, 0), top - top_room, at(e.y_scale, 0), bottom - top + top_room);
  int beside = right;
  for (size_t i = 1; i < y_axes_.size(); ++i) {
    put(y_axes_[i], beside, top - top_room, at(e.y_scale, i), bottom - top + top_room);
    beside += at(e.y_scale, i) + at(e.y_title, i);
  }
  return moved;
}

// A shown window can measure texts: the plot lays itself out at once, so
// that the paint that follows the resize shows the new layout, also when
// the program's loop paints right after the events (Fl::check()).
void Ca_Plot::resize(int x, int y, int w, int h) {
  forget_deleted_parts();
  Fl_Widget::resize(x, y, w, h);
  if (window() && window()->shown())
    lay_out();
  else
    place(*extents_);
}

// The canvas's margin keeps the labels at the lower end of a y range inside
// the scale's box: as wide as a label reaches below its tick. A margin the
// program set is kept. Returns whether it changed.
bool Ca_Plot::keep_margin() {
  if (!canvas_ || canvas_->margin() != margin_) return false;
  int reach = 0;
  for (Ca_Y_Axis* a : y_axes_) {
    if (!a) continue;
    const Scale s = scale_of(*a);
    reach = std::max(reach, int(std::ceil(label_reach(true, 0, s.th, s.descent).after)) + 1);
  }
  if (reach == margin_) return false;
  canvas_->margin(margin_ = reach);
  return true;
}

// --- Laying out before the paint -------------------------------------------------------

// The ranges decide the labels, and the labels the layout, whose new
// geometry may call for other ticks: fit, measure, place, until nothing
// moves (twice more at most).
bool Ca_Plot::lay_out() {
  forget_deleted_parts();
  // The fit reads the extents the objects keep, which grow with the points
  // appended since (an append costs the new points). Data changed in
  // place comes with a full repaint asked of the canvas (Ca_Line says so):
  // then the objects read their data whole, once for this layout.
  static unsigned long generations = 0;
  if (generation_ == 0 || (canvas_ && (canvas_->damage() & ~CA_REPAINT_APPEND))) generation_ = ++generations;
  bool changed = keep_margin(), moved = false;
  Extents e;
  for (int round = 0; round < 3; ++round) {
    if (fit_data()) changed = true;
    fit_labels();
    measure(e);
    if (!place(e)) break;
    changed = moved = true;
  }
  if (moved || e.title != extents_->title) damage(FL_DAMAGE_ALL);
  *extents_ = e;
  laid_out_ = true;
  laid_x_ = x(), laid_y_ = y(), laid_w_ = w(), laid_h_ = h();
  return changed;
}

bool Ca_Plot::repaint_pending() const {
  if (damage() || x() != laid_x_ || y() != laid_y_ || w() != laid_w_ || h() != laid_h_) return true;
  for (const Fl_Widget* p = parent(); p; p = p->parent())
    if (p->damage() & ~FL_DAMAGE_CHILD) return true;
  return false;
}

void Ca_Plot::before_flush(void* p) {
  Ca_Plot* plot = static_cast<Ca_Plot*>(p);
  if (plot->visible_r() && plot->repaint_pending()) plot->lay_out();
}

void Ca_Plot::repaint_later(void* p) { static_cast<Ca_Plot*>(p)->damage(FL_DAMAGE_ALL); }

int Ca_Plot::handle(int event) {
  const int used = Fl_Group::handle(event);
  if (visible_r() && repaint_pending()) lay_out();
  return used;
}

// --- Drawing -------------------------------------------------------------------------------

namespace {

// An axis title: under or over an x scale, centred on the canvas; beside a
// y scale, upright (reading upwards), centred on the canvas.
void draw_title(const Fl_Widget& axis, const Ca_Canvas& c, bool vertical, bool before) {
  const char* t = axis.label();
  if (!has_text(t)) return;
  fl_font(axis.labelfont(), axis.labelsize());
  fl_color(axis.labelcolor());
  const int th = fl_height(), descent = fl_descent();
  const int tw = int(std::ceil(fl_width(t)));
  if (vertical) {
    // Turned a quarter left, the text's ascent lies left of its baseline.
    // It is drawn a character at a time, upwards: the toolkit's 1.3 series
    // lays a turned text of a fixed-width font out backwards.
    const int column = before ? axis.x() - th : axis.x() + axis.w();
    double along = c.y() + (c.h() + tw) / 2;
    for (const char* p = t; *p;) {
      int n = fl_utf8len1(*p);
      if (n < 1) n = 1;
      fl_draw(90, p, n, column + th - descent, int(along + 0.5));
      along -= fl_width(p, n);
      p += n;
    }
  } else {
    const int row = before ? axis.y() - th : axis.y() + axis.h();
    fl_draw(t, c.x() + (c.w() - tw) / 2, row + th - descent);
  }
}

}  // namespace

void Ca_Plot::draw() {
  // A paint that the event loop did not prepare (into an image, a driver,
  // or a program's own Fl::flush()) lays the plot out itself. On screen the
  // window then shows only the parts inside the region being repainted,
  // so a layout that changed anything repaints the plot whole next time.
  forget_deleted_parts();
  if (!laid_out_ && lay_out() && window() && window()->shown()) Fl::add_timeout(0.0, repaint_later, this);
  laid_out_ = false;
  const Extents& e = *extents_;

  Fl_Widget* const* parts = array();
  if (!(damage() & ~FL_DAMAGE_CHILD)) {
    for (int i = 0; i < children(); ++i) update_child(*parts[i]);
    return;
  }
  draw_box();
  if (has_text(label())) {
    const Fl_Boxtype b = box();
    fl_font(labelfont(), labelsize());
    fl_color(labelcolor());
    fl_draw(label(), x() + Fl::box_dx(b), y() + Fl::box_dy(b) + padding_, w() - Fl::box_dw(b), e.title - padding_,
            FL_ALIGN_CENTER, nullptr, 0);
  }
  for (int i = 0; i < children(); ++i) draw_child(*parts[i]);
  // The axis titles are centred on the canvas: without it, there are none.
  if (!canvas_) return;
  for (size_t i = 0; i < x_axes_.size(); ++i)
    if (x_axes_[i]) draw_title(*x_axes_[i], *canvas_, false, i > 0);
  for (size_t i = 0; i < y_axes_.size(); ++i)
    if (y_axes_[i]) draw_title(*y_axes_[i], *canvas_, true, i == 0);
}
