// Ca_Canvas: the widget on which plot objects are drawn.
//
// A canvas keeps an ordered list of plot objects (Ca_Object_ and its
// subclasses) and a list of the axes (Ca_Axis_) that map data values to its
// pixels. It owns the plot objects and deletes them in clear_objects() and in
// its destructor; it does not own its axes, which are widgets of their own
// standing beside it, and only detaches them when it is destroyed.
//
// Painting is incremental. A new plot object asks for CA_REPAINT_APPEND: the
// next paint draws only the objects created since the last paint, over what
// is already on screen. Anything else (an object deleted, the canvas emptied,
// the margin changed, the widget exposed) asks for a full repaint: box, grids
// behind the objects, every object, grids in front. An object that gained
// data since it was painted (a growing Ca_Line) asks for an append as well:
// the append paint draws its new part first, then the new objects.
// Overlays (plot objects that asked for it, Ca_Legend among them; see
// Ca_Object_::overlay) are painted last on every paint, append paints
// included, outside the clip. Hidden objects (Ca_Object_::hide) are not
// painted.
//
// Strings: the label is the toolkit's widget label, borrowed as the
// toolkit borrows it (copy_label() copies); the library's other labels
// and titles are copied.
//
// The newest canvas is the current canvas: new axes and new plot objects
// attach to it. A program that names the canvas instead makes it current
// for a scope with a Ca_CurrentCanvas guard, or moves an object or an axis
// afterwards with its attach(). When the current canvas is destroyed, the
// newest canvas still alive becomes current (null when none is left), so
// that older plots stay reachable and new objects never go to a destroyed
// canvas.
#ifndef CA_CANVAS_H
#define CA_CANVAS_H

#include <caplot/Ca_Export.h>

#include <FL/Fl_Box.H>

class Ca_Axis_;
class Ca_Canvas;
class Ca_Object_;
class Fl_Widget_Tracker;

// The two damage values of the plotting classes (Fl_Widget::damage(uchar)).
enum {
  CA_REPAINT_FULL = 1,   // repaint everything
  CA_REPAINT_APPEND = 2  // paint only the objects appended since the last paint
};

// One node of a canvas's object list. It lives inside its plot object and
// is linked and unlinked by Ca_Object_ alone.
struct Ca_ObjectNode {
  Ca_Object_* object;  // never null
  Ca_ObjectNode* next;  // null for the last node
  // The node before, null for the first: an object leaves the list in one step.
  Ca_ObjectNode* prev;
};

// Takes a canvas's mouse and keyboard events before the toolkit's box does
// (Ca_Explorer, which zooms and pans, is one). A canvas has at most one;
// it owns it, deletes it when it is destroyed, and a new handler replaces
// (deletes) the one before. Without a handler a canvas ignores events, as
// the toolkit's box does.
class CA_EXPORT Ca_EventHandler_ {
public:
  // Becomes the event handler of `canvas` (null: the current canvas), in
  // place of the one it had, which is deleted. Made while no canvas
  // exists, it handles nothing, its canvas() is null and its creator
  // deletes it (a debug build says so on the standard error).
  explicit Ca_EventHandler_(Ca_Canvas* canvas = nullptr);
  // Leaves the canvas, which then ignores events again.
  virtual ~Ca_EventHandler_();
  Ca_EventHandler_(const Ca_EventHandler_&) = delete;
  Ca_EventHandler_& operator=(const Ca_EventHandler_&) = delete;
  // Called with every event the canvas gets (Fl_Widget::handle()); returns
  // non-zero when it used the event. It must not delete its own handler.
  virtual int handle(int event) = 0;
  // The canvas whose events it takes (null when made while no canvas existed).
  Ca_Canvas* canvas() const { return canvas_; }

private:
  friend class Ca_Canvas;
  Ca_Canvas* canvas_;
};

class CA_EXPORT Ca_Canvas : public Fl_Box {
public:
  // The canvas that new axes and plot objects attach to: the most recently
  // constructed one, unless the program set another; once the current
  // canvas is destroyed, the newest canvas still alive (null when none is).
  static Ca_Canvas* current_canvas;

  // Joins the toolkit group being built, like any widget, and becomes the
  // current canvas. Box type, colour and alignment keep the toolkit defaults.
  Ca_Canvas(int x, int y, int w, int h, const char* label = nullptr);
  // Deletes every plot object, then detaches every axis (which stays alive,
  // without a canvas). When the canvas is the current one, the newest
  // canvas still alive becomes current.
  ~Ca_Canvas() override;

  // Blank pixels kept between the inside of the frame and the plotted data
  // range on all four sides. Setting it repaints the canvas and every axis.
  int margin() const { return margin_; }
  void margin(int m);

  // Deletes every plot object, oldest first, and asks for a full repaint
  // (also when the canvas was already empty). Objects whose destructors
  // delete other plot objects are welcome: each object is deleted once.
  void clear_objects();

  // Fits the range of every axis of the canvas to the data of the plot
  // objects bound to it (Ca_Axis_::fit_range); axes without data keep
  // their range.
  void fit_axes();

  // Offers a mouse event to the overlays that take clicks (a clickable
  // Ca_Legend), then to the event handler, if there is one, then to the
  // toolkit's box.
  int handle(int event) override;
  // The handler that takes the canvas's events (Ca_Explorer), or null.
  Ca_EventHandler_* event_handler() const { return event_handler_; }

  // Paints the canvas for its current damage (see the comment at the top).
  // A plot object's draw() may delete plot objects of this canvas, itself
  // included: the paint goes on with the objects that remain, then paints
  // the canvas once more in full so that no deleted object stays on screen
  // (once only: what that second paint deletes shows until the next one).
  void draw() override;

  // The lists, read-only. Axes run newest first, objects oldest first.
  Ca_Axis_* axis_list() const { return axis_list_; }
  Ca_Axis_* current_x_axis() const { return current_x_axis_; }
  Ca_Axis_* current_y_axis() const { return current_y_axis_; }
  Ca_ObjectNode* first_object() const { return first_object_; }
  Ca_ObjectNode* last_object() const { return last_object_; }
  // The node of the last object painted; null: the next paint starts with
  // the first object.
  Ca_ObjectNode* last_painted() const { return last_painted_; }

private:
  // The objects and the axes keep the lists (object list, growth, overlays,
  // axis list and current axes) that the canvas walks.
  friend class Ca_Object_;
  friend class Ca_Axis_;
  friend class Ca_EventHandler_;
  friend class Ca_CurrentCanvas;

  void paint_grids(bool front);
  // The objects that asked for their growth to be painted (request_growth),
  // oldest request first: painted on an append, dropped on a full repaint
  // or a deletion, which paint every object whole. paint_growth() returns
  // whether any object of the canvas was deleted meanwhile.
  bool paint_growth();
  void drop_growth();
  // Paints the objects from the node after last_painted_; returns whether
  // any object of the canvas was deleted meanwhile.
  bool paint_objects();
  // Puts a new object's node at the end of the list, and takes it out
  // (the object's constructor and destructor call them).
  void append(Ca_ObjectNode* node);
  void unlink(Ca_ObjectNode* node);
  // The overlays' list (Ca_Object_::overlay), and their paint, which goes
  // on past overlays deleted while it runs; returns whether any object of
  // the canvas was deleted meanwhile.
  void add_overlay(Ca_Object_* o);
  void remove_overlay(Ca_Object_* o);
  bool paint_overlays();

  // A position in the object list that stays valid while objects are
  // created and deleted: for as long as it lives, unlinking the node it
  // stands on moves it to the next node, and a cursor at the end moves onto
  // a node appended. Every walk that deletes objects, or calls code that
  // may, goes through one; walks may nest.
  struct Cursor {
    Cursor(Ca_Canvas* canvas, Ca_ObjectNode* at);
    ~Cursor();
    Cursor(const Cursor&) = delete;
    Cursor& operator=(const Cursor&) = delete;
    Ca_ObjectNode* node;  // the current node, null at the end
    bool deleted;         // set by every unlink while the cursor lives
    Ca_Canvas* canvas;
    Cursor* outer;
  };

  Ca_Axis_* axis_list_;
  int margin_;
  Ca_Axis_* current_x_axis_;
  Ca_Axis_* current_y_axis_;
  Ca_ObjectNode* first_object_;
  Ca_ObjectNode* last_object_;
  Ca_ObjectNode* last_painted_;
  Ca_Object_* first_grown_;
  Ca_Object_* last_grown_;
  // The overlays, oldest first, linked through the objects themselves;
  // each is also a plot object of the list above. While they are painted,
  // the overlay to paint next (moved on when it is deleted first).
  Ca_Object_* first_overlay_ = nullptr;
  Ca_Object_* last_overlay_ = nullptr;
  Ca_Object_* next_overlay_to_paint_ = nullptr;
  // The overlay that took the last FL_PUSH, until its FL_RELEASE.
  Ca_Object_* pushed_overlay_ = nullptr;
  Cursor* cursors_;        // the live cursors, innermost first
  bool painting_again_;    // the second paint after a deletion is under way
  bool painting_overlays_ = false;
  Ca_EventHandler_* event_handler_ = nullptr;
  // Every canvas alive, in the order they were made: the newest one takes
  // the place of a current canvas that is destroyed.
  static Ca_Canvas* newest_;
  Ca_Canvas* older_ = nullptr;
  Ca_Canvas* newer_ = nullptr;
};

// Makes a canvas current while it lives, then gives back the canvas that
// was current before; when there was none, or it was destroyed meanwhile,
// the newest canvas alive becomes current (null when none is):
//
//   {
//     Ca_CurrentCanvas use(left_plot->canvas());
//     new Ca_Point(1, 2, FL_RED);   // on the left plot, whichever is newest
//   }
class CA_EXPORT Ca_CurrentCanvas {
public:
  // Makes `canvas` current (null: no canvas, until the guard ends).
  explicit Ca_CurrentCanvas(Ca_Canvas* canvas);
  ~Ca_CurrentCanvas();
  Ca_CurrentCanvas(const Ca_CurrentCanvas&) = delete;
  Ca_CurrentCanvas& operator=(const Ca_CurrentCanvas&) = delete;

private:
  Ca_Canvas* previous_;
  // Set to null by the toolkit when the previous canvas is deleted.
  Fl_Widget_Tracker* previous_watch_;
};

#endif
