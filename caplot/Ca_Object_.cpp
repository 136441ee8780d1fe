#include <caplot/Ca_Object_.h>

#include <caplot/Ca_Canvas.h>

#include <cstdio>

namespace {

// Objects are made on the toolkit's one thread (see the guide: threading).
unsigned long long next_id() {
  static unsigned long long last = 0;
  return ++last;
}

}  // namespace

Ca_Object_::Ca_Object_(Ca_Canvas* canvas)
    : canvas_(canvas ? canvas : Ca_Canvas::current_canvas),
      x_axis_(0),
      y_axis_(0),
      node_{this, 0, 0},
      next_grown_(0),
      grown_(false),
      overlay_(false),
      visible_(true),
      id_(next_id()),
      prev_overlay_(0),
      next_overlay_(0) {
  if (canvas_) {
    join();
    return;
  }
  // No canvas: a detached object, never painted, which nothing deletes but
  // its creator. That is rarely meant (the newest canvas deleted, a plot
  // made later than expected), so a debug build says so.
#ifndef NDEBUG
  std::fputs("caplot: a plot object was made while no canvas exists; it is on no canvas (attach() it, or delete it)\n",
             stderr);
#endif
}

Ca_Object_::~Ca_Object_() {
  // Trackers learn first: whatever the rest of the destruction runs sees
  // the object as gone.
  while (Ca_ObjectTracker* t = trackers_) {
    t->unlink();
    t->object_ = nullptr;
  }
  leave();
}

void Ca_Object_::join() {
  canvas_->append(&node_);
  x_axis_ = canvas_->current_x_axis_;
  y_axis_ = canvas_->current_y_axis_;
  if (overlay_) canvas_->add_overlay(this);
  canvas_->damage(CA_REPAINT_APPEND);
}

void Ca_Object_::leave() {
  if (!canvas_) return;
  if (grown_) canvas_->drop_growth();  // the full repaint below paints it all
  if (overlay_) canvas_->remove_overlay(this);
  canvas_->unlink(&node_);  // one step: the node knows its neighbours
  canvas_->last_painted_ = 0;
  canvas_->damage(CA_REPAINT_FULL);
  canvas_ = nullptr;
  x_axis_ = y_axis_ = nullptr;
}

void Ca_Object_::attach(Ca_Canvas* canvas) {
  if (canvas == canvas_) return;
  leave();
  canvas_ = canvas;
  if (canvas_) join();
}

void Ca_Object_::draw_growth() {}

void Ca_Object_::draw_overlay() {}

int Ca_Object_::handle(int) { return 0; }

// What a hidden object drew must go, and what a shown one draws may lie
// under objects drawn after it: both repaint in full.
void Ca_Object_::show() {
  if (visible_) return;
  visible_ = true;
  if (canvas_) canvas_->damage(CA_REPAINT_FULL);
}

void Ca_Object_::hide() {
  if (!visible_) return;
  visible_ = false;
  if (canvas_) canvas_->damage(CA_REPAINT_FULL);
}

void Ca_Object_::overlay(bool on) {
  if (on == overlay_) return;
  overlay_ = on;
  if (!canvas_) return;
  if (on) {
    canvas_->add_overlay(this);
    canvas_->damage(CA_REPAINT_APPEND);  // overlays are painted on every paint
  } else {
    canvas_->remove_overlay(this);
    canvas_->last_painted_ = 0;
    canvas_->damage(CA_REPAINT_FULL);  // what it painted must go
  }
}

void Ca_Object_::data_extent(Ca_Extent&, Ca_Extent&) const {}

void Ca_Object_::kept_data_extent(Ca_Extent& xs, Ca_Extent& ys, unsigned long) const { data_extent(xs, ys); }

bool Ca_Object_::nearest_point(double, double, double&, double&) const { return false; }

// The list keeps the order of the requests, so that objects that grow
// together every time (the series of one plot) are painted in one order.
void Ca_Object_::request_growth() {
  if (!canvas_ || grown_) return;
  grown_ = true;
  next_grown_ = 0;
  if (canvas_->last_grown_)
    canvas_->last_grown_->next_grown_ = this;
  else
    canvas_->first_grown_ = this;
  canvas_->last_grown_ = this;
  canvas_->damage(CA_REPAINT_APPEND);
}

// --- Trackers ------------------------------------------------------------------

Ca_ObjectTracker::Ca_ObjectTracker(const Ca_Object_* o) { object(o); }

Ca_ObjectTracker::~Ca_ObjectTracker() { unlink(); }

void Ca_ObjectTracker::object(const Ca_Object_* o) {
  unlink();
  object_ = o;
  if (!o) return;
  next_ = o->trackers_;
  if (next_) next_->prev_ = this;
  o->trackers_ = this;
}

void Ca_ObjectTracker::unlink() {
  if (!object_) return;
  (prev_ ? prev_->next_ : object_->trackers_) = next_;
  if (next_) next_->prev_ = prev_;
  prev_ = next_ = nullptr;
}
