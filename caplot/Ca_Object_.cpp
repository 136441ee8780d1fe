#include <caplot/Ca_Object_.h>

#include <caplot/Ca_Canvas.h>

Ca_Object_::Ca_Object_(Ca_Canvas* canvas)
    : canvas_(canvas ? canvas : Ca_Canvas::current_canvas), x_axis_(0), y_axis_(0), node_{this, 0, 0} {
  if (!canvas_) return;  // no canvas: a detached object, never painted
  canvas_->append(&node_);
  x_axis_ = canvas_->current_x_axis_;
  y_axis_ = canvas_->current_y_axis_;
  canvas_->damage(CA_REPAINT_APPEND);
}

Ca_Object_::~Ca_Object_() {
  if (!canvas_) return;
  canvas_->unlink(&node_);  // one step: the node knows its neighbours
  canvas_->last_painted_ = 0;
  canvas_->damage(CA_REPAINT_FULL);
}
