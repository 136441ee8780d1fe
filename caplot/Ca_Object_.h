// Ca_Object_: the abstract base of everything drawn on a canvas.
//
// A plot object is always allocated with new. Its constructor appends it to
// the object list of the current canvas (Ca_Canvas::current_canvas), binds
// that canvas's current horizontal and vertical axes for good, and asks the
// canvas for an append repaint. Its destructor takes it out of the list and
// asks for a full repaint, in one step wherever it stands in the list. The
// canvas owns the object; `delete` may be used on it at any time, also from
// the destructor or the draw() of another plot object.
//
// Created while no canvas exists, an object belongs to no canvas: it is in
// no list, is never painted and must be deleted by its creator. Drawn while
// one of its axes is missing, it draws nothing.
#ifndef CA_OBJECT__H
#define CA_OBJECT__H

#include <caplot/Ca_Canvas.h>

class Ca_Axis_;

class Ca_Object_ {
public:
  // `canvas` null: attach to Ca_Canvas::current_canvas.
  explicit Ca_Object_(Ca_Canvas* canvas = 0);
  virtual ~Ca_Object_();
  Ca_Object_(const Ca_Object_&) = delete;
  Ca_Object_& operator=(const Ca_Object_&) = delete;

  // Paints the object; called by the canvas while it paints, with the
  // object clip pushed. It may delete plot objects, itself included: the
  // canvas then paints once more without them (Ca_Canvas::draw()).
  virtual void draw() = 0;

  Ca_Canvas* canvas() const { return canvas_; }
  // The axes through which x and y values are mapped to pixels.
  Ca_Axis_* x_axis() const { return x_axis_; }
  Ca_Axis_* y_axis() const { return y_axis_; }

protected:
  // True when both axes are bound, so the object can be mapped to pixels.
  bool has_axes() const { return x_axis_ && y_axis_; }

private:
  friend class Ca_Axis_;

  Ca_Canvas* canvas_;
  Ca_Axis_* x_axis_;
  Ca_Axis_* y_axis_;
  // The object's node in its canvas's list. It lives inside the object, so
  // that creating an object is one allocation and painting the list touches
  // one block of memory per object.
  Ca_ObjectNode node_;
};

#endif
