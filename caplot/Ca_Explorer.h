// Ca_Explorer: lets the user explore a canvas's plot with the mouse and the
// keyboard: zoom, pan, zoom to a rubber band, fit to the data, and read
// the data coordinates under the mouse.
//
// An explorer is the canvas's event handler (Ca_EventHandler_): the canvas
// owns it and deletes it with itself; making a second one replaces the
// first. Exploring is opt-in: a canvas without an explorer ignores the
// mouse, as before. Ca_Plot::explore() makes one for a plot.
//
//   new Ca_Explorer(canvas);                      // everything on
//   new Ca_Explorer(canvas, CA_EXPLORE_ZOOM | CA_EXPLORE_TRACK);
//
// What the user does (each part can be switched off, see features()):
//   wheel            zooms in (up) or out (down) around the value under the
//                    pointer: each notch divides or multiplies the span
//                    shown by zoom_factor(); with Shift only x, with Ctrl
//                    only y, otherwise both (a sideways wheel: only x)
//   left drag        pans: the data follows the pointer
//   right drag, or Shift + left drag
//                    draws a rubber band (a dotted rectangle); on release
//                    the view becomes the band (a band under 3 pixels wide
//                    or high is dropped)
//   double click     fits the axes to the data (Ca_Canvas::fit_axes())
//   + and -          zoom in and out around the middle of the plot area
//                    (Shift: only x, Ctrl: only y)
//   arrow keys       pan by a tenth of the plot area
//   Home             fits the axes to the data; Escape drops a band
//   moving the mouse shows the tracker: a box by the pointer with the data
//                    coordinates under it ("x: 2.5  y: 0.731"), or, with
//                    track(object), those of the object's point nearest to
//                    the pointer, which is marked with a small square
// The keys work once the canvas has the keyboard focus, which a click on
// it gives.
//
// Zooming and panning move every axis of the canvas in the direction
// concerned (a second y axis follows the first), by these rules, in
// window pixels p and axis values v:
//   zoom by f around pixel p   v0 = to_value(p); each end e becomes
//                              v0 + (e - v0) / f (linear), v0 * (e / v0)^(1/f)
//                              (logarithmic); f > 1 zooms in
//   pan by d pixels            each end e at pixel q becomes to_value(q - d)
//   zoom to pixels p1..p2      the ends become to_value(p1) and to_value(p2),
//                              in the axis's own order
// A result that an axis cannot map (not finite, equal ends, 0 or below on
// a logarithmic axis) leaves that axis as it was. The axes' ranges are
// set with range_min() and range_max(), as a program would; then the view
// callback runs, so a program can link other axes to these or load data
// for the new view. A program's own range changes do not call it.
//
// The tracker and the band are drawn by a plot object of the canvas made
// for them, an overlay (Ca_Object_::overlay), in front of everything; it
// comes and goes by itself (clear_objects() may delete it: it is made
// again when needed). Every move of the tracker or the band repaints the
// canvas in full.
#ifndef CA_EXPLORER_H
#define CA_EXPLORER_H

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Export.h>
#include <caplot/Ca_Object_.h>

#include <cstddef>
#include <string>

class Ca_Axis_;
class Ca_Explorer;
class Ca_Line;
class Ca_Object_;
class Ca_Scatter;
class Ca_Series;

// What an explorer lets the user do (Ca_Explorer::features()).
enum {
  CA_EXPLORE_ZOOM = 0x01,   // the wheel zooms around the pointer
  CA_EXPLORE_PAN = 0x02,    // a left drag pans
  CA_EXPLORE_BAND = 0x04,   // a right (or Shift + left) drag zooms to a rubber band
  CA_EXPLORE_FIT = 0x08,    // a double click fits the axes to the data
  CA_EXPLORE_KEYS = 0x10,   // + - arrows Home Escape, with the keyboard focus
  CA_EXPLORE_TRACK = 0x20,  // the tracker follows the mouse
  CA_EXPLORE_ALL = 0x3F     // all of the above
};

// Directions of a zoom (Ca_Explorer::zoom()).
enum {
  CA_ZOOM_X = 1,    // the horizontal axes
  CA_ZOOM_Y = 2,    // the vertical axes
  CA_ZOOM_BOTH = 3  // both
};

// Called after the user changed the view, with the pointer given with it.
typedef void (*Ca_ViewCallback)(Ca_Explorer* explorer, void* data);

class CA_EXPORT Ca_Explorer : public Ca_EventHandler_ {
public:
  // Explores `canvas` (null: the current canvas) with the given features.
  explicit Ca_Explorer(Ca_Canvas* canvas = nullptr, int features = CA_EXPLORE_ALL);
  // Takes the tracker and the band off the canvas.
  ~Ca_Explorer() override;

  // Acts on the canvas's events as the comment at the top says.
  int handle(int event) override;

  // --- Settings ---------------------------------------------------------------
  // What the user may do (CA_EXPLORE_*). Switching the tracker off hides it.
  int features() const { return features_; }
  void features(int f);
  // How much one wheel notch or key press zooms (1.25: the span shown
  // shrinks to 80%). A value that is not a finite number above 1 is ignored.
  double zoom_factor() const { return zoom_factor_; }
  void zoom_factor(double f);
  // Makes the tracker snap to the point of `object` nearest to the pointer
  // (Ca_Object_::nearest_point()) and show its values, through the
  // object's axes; null: the coordinates under the pointer, through the
  // canvas's current axes. An object deleted meanwhile is forgotten (a
  // Ca_ObjectTracker learns of it), also when a new object is later made
  // at its address.
  void track(const Ca_Object_* object);
  // The same for a line, a scatter or a series.
  void track(const Ca_Line* line);
  void track(const Ca_Scatter* scatter);  // see track(const Ca_Line*)
  void track(const Ca_Series* series);    // see track(const Ca_Line*)
  // Plain coordinates again.
  void track(std::nullptr_t) { track(static_cast<const Ca_Object_*>(nullptr)); }
  const Ca_Object_* track() const { return tracked_.object(); }  // the object tracked, or null
  // The function called after the user changed the view, and its pointer.
  void view_callback(Ca_ViewCallback cb, void* data = nullptr);
  Ca_ViewCallback view_callback() const { return callback_; }
  void* view_callback_data() const { return callback_data_; }  // the pointer given with it

  // --- The changes the events make ----------------------------------------------
  // Each changes the view as the user would, and then runs the view
  // callback, whether or not any axis could follow.
  // Zooms by `factor` (> 1: in) around the window pixel (px, py), in the
  // directions given (CA_ZOOM_*).
  void zoom(double factor, double px, double py, int directions = CA_ZOOM_BOTH);
  // Pans by dx, dy window pixels: the data moves that far.
  void pan(double dx, double dy);
  // Zooms to the rectangle between two window pixels.
  void zoom_to(double x1, double y1, double x2, double y2);
  // Fits the axes to the data (Ca_Canvas::fit_axes()). A subclass may add
  // to it (Ca_Plot's explorer resumes the plot's fitting).
  virtual void fit();

  // --- What the user sees ---------------------------------------------------------
  // Whether the tracker shows, and its text ("x: 2.5  y: 0.731": each value
  // as its axis labels it (Ca_Axis_::format_tick_label()), with the
  // decimals that tell one pixel from the next).
  bool tracking() const { return tracking_; }
  const std::string& tracker_text() const { return text_; }
  // The data point the tracker shows, x then y.
  double tracker_x() const { return track_x_; }
  double tracker_y() const { return track_y_; }  // see tracker_x()
  // Shows the tracker for the window pixel (px, py), as a mouse move
  // there would; false (and hidden) when the pixel is outside the plot
  // area or nothing can be shown there.
  bool track_at(int px, int py);
  // Hides the tracker.
  void hide_tracker();
  // The rubber band being dragged, in window pixels; false when there is none.
  bool band(int& x, int& y, int& w, int& h) const;

private:
  void changed();
  void show_marks();
  void draw_marks();
  // What the marks' overlay calls when it paints: draw_marks() of the
  // explorer given.
  static void paint_marks(void* explorer);
  void zoom_axis(Ca_Axis_* a, double factor, double p);
  void cancel_band();
  // The events handle() passes on: a key, the wheel, a button pressed, a
  // drag and a release.
  int handle_key();
  int handle_wheel();
  int handle_push();
  int handle_drag();
  int handle_release();

  int features_;
  double zoom_factor_ = 1.25;
  Ca_ObjectTracker tracked_;
  Ca_ViewCallback callback_ = nullptr;
  void* callback_data_ = nullptr;
  // The overlay that draws the tracker and the band, while there is one.
  Ca_Object_* marks_ = nullptr;
  // The tracker: shown, its text, the pointer and the point it shows.
  bool tracking_ = false;
  std::string text_;
  int pointer_x_ = 0, pointer_y_ = 0;
  double track_x_ = 0, track_y_ = 0;
  bool snapped_ = false;
  double snap_px_ = 0, snap_py_ = 0;
  // A drag under way: panning, or a band from (x0, y0) to (x1, y1).
  bool panning_ = false, banding_ = false;
  int drag_x_ = 0, drag_y_ = 0;
  int band_x0_ = 0, band_y0_ = 0, band_x1_ = 0, band_y1_ = 0;
};

#endif
