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
// The canvas can also be named: a Ca_CurrentCanvas guard (Ca_Canvas.h)
// makes a canvas current for the objects made while it lives, and
// attach() moves an object to another canvas.
//
// Created while no canvas exists, an object belongs to no canvas: canvas()
// is null, it is in no list, is never painted and must be attached to a
// canvas or deleted by its creator; a debug build of the library (without
// NDEBUG) says so on the standard error when it is made. Drawn while one of
// its axes is missing, it draws nothing.
//
// A Ca_ObjectTracker learns when an object is deleted, whoever deletes it
// (the program, the canvas, an axis), without keeping its address: a new
// object made at the same address is not mistaken for it.
//
// An object that gains data after it was painted (a Ca_Line told it holds
// more points) asks for its growth to be painted: the canvas's next append
// paint calls its draw_growth(), which paints only what is new, before the
// objects created since the last paint; a full repaint calls draw() instead.
//
// An object that must stay in front of everything (a legend, a tracker, an
// annotation) is an overlay: its class calls overlay(true), and the canvas
// then also calls its draw_overlay() on every paint, after the other
// objects and the grids in front, outside the object clip. An overlay may
// take the canvas's mouse clicks (handle()) before its event handler.
//
// Any object can be hidden (hide(), show(): a clickable legend does it):
// a hidden object is not painted and takes no part in fitting.
#ifndef CA_OBJECT_BASE_H
#define CA_OBJECT_BASE_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Extent.h>

class Ca_Axis_;
class Ca_ObjectTracker;

class CA_EXPORT Ca_Object_ {
public:
  // `canvas` null: attach to Ca_Canvas::current_canvas.
  explicit Ca_Object_(Ca_Canvas* canvas = nullptr);
  virtual ~Ca_Object_();
  Ca_Object_(const Ca_Object_&) = delete;
  Ca_Object_& operator=(const Ca_Object_&) = delete;

  // Paints the object; called by the canvas while it paints, with the
  // object clip pushed. It may delete plot objects, itself included: the
  // canvas then paints once more without them (Ca_Canvas::draw()).
  virtual void draw() = 0;
  // Paints only what the object gained since it was last painted; called
  // by the canvas on an append paint after request_growth(). The default
  // paints nothing.
  virtual void draw_growth();
  // Widens `xs` by the object's x values and `ys` by its y values, counting
  // only the points that can be drawn (Ca_Extent). The default reports no
  // data. Used by Ca_Axis_::fit_range().
  virtual void data_extent(Ca_Extent& xs, Ca_Extent& ys) const;
  // The same extent for a fit before every paint (Ca_Plot's): an object
  // whose data only grows between paints may keep the extent it found and
  // widen it by the points added since, so that an append costs the new
  // points (Ca_Line does). It reads its data whole again when `generation`
  // differs from that of the last call: the data may then have changed
  // anywhere (the canvas is to be repainted whole). The default calls
  // data_extent().
  virtual void kept_data_extent(Ca_Extent& xs, Ca_Extent& ys, unsigned long generation) const;
  // Paints an overlay in front of everything else: called by the canvas on
  // every paint, append paints included, after all objects and the grids
  // in front, with no clip pushed, for objects that are overlays. Like
  // draw(), it may delete plot objects. The default paints nothing.
  virtual void draw_overlay();
  // The data point of the object whose pixel lies nearest to the window
  // pixel (px, py), into x and y: what a tracker (Ca_Explorer::track())
  // snaps to. False when the object has no point that can be drawn; the
  // default has none.
  virtual bool nearest_point(double px, double py, double& x, double& y) const;
  // True when the object is an overlay (see overlay(bool)).
  bool overlay() const { return overlay_; }
  // Offered the canvas's mouse events (FL_PUSH, then the FL_DRAG and
  // FL_RELEASE of a push it took) before the canvas's event handler, for
  // overlays only, the newest first; non-zero when it used the event. The
  // default uses none.
  virtual int handle(int event);

  // Whether the object is shown (the default). A hidden object is not
  // painted, its growth included, and takes no part in fitting
  // (Ca_Axis_::fit_range()) or in a tracker's snapping.
  bool visible() const { return visible_; }
  // Shows or hides the object; a change asks the canvas for a full repaint.
  void show();
  void hide();  // see show()
  // A number no other plot object of the process has or will have: it
  // tells an object from a later one made at the same address.
  unsigned long long id() const { return id_; }

  // The canvas the object is on; null when it was made while no canvas
  // existed, or attached to none.
  Ca_Canvas* canvas() const { return canvas_; }
  // Moves the object to `canvas`, at the end of its object list, bound to
  // its current axes (null: to no canvas, as an object made while no
  // canvas existed, which its creator then deletes). The canvas it leaves
  // repaints in full, the one it joins paints it as an append.
  void attach(Ca_Canvas* canvas);
  // The axes through which x and y values are mapped to pixels.
  Ca_Axis_* x_axis() const { return x_axis_; }
  Ca_Axis_* y_axis() const { return y_axis_; }

protected:
  // True when both axes are bound, so the object can be mapped to pixels.
  bool has_axes() const { return x_axis_ && y_axis_; }
  // Asks the canvas for an append paint that calls draw_growth(). Once per
  // paint is enough; further calls before it change nothing.
  void request_growth();
  // Makes the object an overlay (true), painted with draw_overlay() after
  // everything else, or a plain object again (false). Overlays are painted
  // in the order they became overlays. Becoming one asks the canvas for an
  // append paint, ceasing to be one for a full repaint.
  void overlay(bool on);

private:
  friend class Ca_Axis_;
  friend class Ca_Canvas;
  friend class Ca_ObjectTracker;

  // Joins the canvas canvas_, and leaves it (the constructor, the
  // destructor and attach()).
  void join();
  void leave();

  Ca_Canvas* canvas_;
  Ca_Axis_* x_axis_;
  Ca_Axis_* y_axis_;
  // The object's node in its canvas's list. It lives inside the object, so
  // that creating an object is one allocation and painting the list touches
  // one block of memory per object.
  Ca_ObjectNode node_;
  // The canvas's list of objects whose growth is still to be painted.
  Ca_Object_* next_grown_;
  bool grown_;
  // The canvas's list of overlays, in the order they became overlays.
  bool overlay_;
  bool visible_;
  unsigned long long id_;
  Ca_Object_* prev_overlay_;
  Ca_Object_* next_overlay_;
  // The trackers watching the object, told when it is deleted.
  mutable Ca_ObjectTracker* trackers_ = nullptr;
};

// Watches a plot object: object() is the object while it lives and null
// from the moment its destructor starts, whoever deletes it. Trackers are
// for the toolkit's thread, as every plot object is.
//
//   Ca_ObjectTracker watch(line->object());
//   ...
//   if (watch.object()) ...          // still there
class CA_EXPORT Ca_ObjectTracker {
public:
  // Watches `object` (null: nothing).
  explicit Ca_ObjectTracker(const Ca_Object_* object = nullptr);
  ~Ca_ObjectTracker();
  Ca_ObjectTracker(const Ca_ObjectTracker&) = delete;
  Ca_ObjectTracker& operator=(const Ca_ObjectTracker&) = delete;
  // The object watched, or null once it is deleted (or when none is).
  const Ca_Object_* object() const { return object_; }
  // Watches another object (null: none).
  void object(const Ca_Object_* o);

private:
  friend class Ca_Object_;
  void unlink();

  const Ca_Object_* object_ = nullptr;
  Ca_ObjectTracker* prev_ = nullptr;
  Ca_ObjectTracker* next_ = nullptr;
};

#endif
