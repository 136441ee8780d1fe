#include <caplot/Ca_Object_.h>

#include <caplot/Ca_Canvas.h>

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
  if (!canvas_) return;  // no canvas: a detached object, never painted
  canvas_->append(&node_);
  x_axis_ = canvas_->current_x_axis_;
  y_axis_ = canvas_->current_y_axis_;
  canvas_->damage(CA_REPAINT_APPEND);
}

Ca_Object_::~Ca_Object_() {
  if (!canvas_) return;
  if (grown_) canvas_->drop_growth();  // the full repaint below paints it all
  if (overlay_) canvas_->remove_overlay(this);
  canvas_->unlink(&node_);  // one step: the node knows its neighbours
  canvas_->last_painted_ = 0;
  canvas_->damage(CA_REPAINT_FULL);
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
