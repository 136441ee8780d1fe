// Ca_Plot: a whole figure in one widget: a canvas, its axes, a title, axis
// titles and a legend, laid out by the widget itself.
//
//   Ca_Plot* plot = new Ca_Plot(0, 0, 640, 400, "Charges");
//   plot->x_title("time (s)");
//   new Ca_Line(n, t, v);                        // on the plot's canvas
//
// A plot is a toolkit group that holds a Ca_Canvas, a Ca_X_Axis below it
// and a Ca_Y_Axis left of it; more axes come on request (add_x_axis() puts
// one above the canvas, add_y_axis() one right of it). The constructor
// ends the group, and leaves the canvas current (Ca_Canvas::current_canvas),
// so the plot objects made next are drawn on it, through its bottom and
// left axes. The plot owns its widgets, as a group does; the canvas owns
// the plot objects.
//
// Layout. The plot places its parts from the real extents of what they
// show, measured in their fonts: the title (the
// group's label, in labelfont() and labelsize(), bold 14 by default) on
// top, each axis's title (the axis widget's label, in its labelfont() and
// labelsize()) beside its scale, the y titles turned upright, and each
// scale as wide as its widest tick label. The canvas takes the rest. The
// x scales reach beyond the canvas's ends, so that the labels at the ends
// of a range sit whole and centred on their ticks; the canvas moves in
// when a label would not fit in the plot. The parts are the plot's own:
// move or resize them only through it.
//
// The plot fits and lays itself out before the toolkit paints, never while
// it paints, so that everything a change moves or relabels is repainted in
// the same frame: the toolkit's event loop (Fl::run(), Fl::wait(),
// Fl::check()) calls lay_out() before it flushes the windows whenever the
// plot has a repaint pending, and so do an event the plot handles (a zoom
// with the explorer), a resize and ca_save_png() / ca_save_svg(). A
// Ca_PlotWindow lays its plot out in its own flush as well. Only a paint
// outside the loop (a program's own Fl::flush() right after a change made
// in an event it did not route through the plot) finds the layout out of
// date: the plot then lays itself out during that paint and repaints itself
// whole at the next turn of the loop.
//
// The axes are set up for the plot: tick labels that never overlap
// (CA_FIT_LABELS), ticks towards the canvas, no axis line beside the
// canvas's frame (FL_BORDER_BOX, white). The canvas's margin follows the
// y labels' font, so that the label at the lower end of a y range fits
// too, until the program sets a margin of its own. Any of that may be
// changed through the accessors.
//
// Fitting. Until the program sets an axis's range itself, the plot fits
// the axis to the data before every paint (as Ca_Axis_::fit_range(): from
// the smallest to the largest value, widened to ticks), so a live plot
// keeps all its data in view. The objects keep their data extents and
// widen them by the points appended since the last paint
// (Ca_Object_::kept_data_extent), so an append costs the new points; they
// read their data whole when points are removed or the canvas is asked
// for a full repaint (after data changed in place). A range set by the program, or by the user
// through the explorer, is kept; auto_fit(true) fits every axis again,
// and a double click with the explorer on does that too.
//
// Exploring (zoom, pan, a tracker: Ca_Explorer) is off until explore().
//
// Deleted parts. The canvas and the axes are widgets, which a program may
// delete as any widget (the toolkit tells the plot). The plot forgets a
// deleted part: canvas(), x_axis(i) or y_axis(i) is then null, and the
// plot lays out and draws what remains. Without its canvas a plot draws its
// box, title and axes (which map nothing), and legend() and explore()
// return null.
//
// Strings: the titles (the plot's, the axes') are copied.
#ifndef CA_PLOT_H
#define CA_PLOT_H

#include <caplot/Ca_Explorer.h>
#include <caplot/Ca_Export.h>
#include <caplot/Ca_Legend.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Enumerations.H>
#include <FL/Fl_Group.H>
#include <memory>
#include <vector>

class Ca_Canvas;
class Fl_Widget_Tracker;

class CA_EXPORT Ca_Plot : public Fl_Group {
public:
  // A plot filling the rectangle, with an optional title (copied: the
  // group's label). White, flat box.
  Ca_Plot(int x, int y, int w, int h, const char* title = nullptr);
  ~Ca_Plot() override;

  // Draws the box, the title, the parts and the axis titles, as lay_out()
  // placed them (see Layout above).
  void draw() override;
  // Moves and resizes the plot and lays its parts out again.
  void resize(int x, int y, int w, int h) override;
  // Hands the event to the parts, then lays the plot out for what the
  // event changed.
  int handle(int event) override;
  // Fits the axes to the data, measures the titles and labels and places
  // the parts, and asks for a repaint of every part that this moves or
  // relabels. The event loop calls it before painting (see Layout above);
  // a program that paints the plot outside the loop may call it first.
  // Returns whether a part moved or an axis range changed.
  bool lay_out();

  // --- Parts ---------------------------------------------------------------------
  // The canvas; null once the program deleted it.
  Ca_Canvas* canvas() const;
  // The x axes: 0 below the canvas, then those added above it; null for
  // one the program deleted.
  Ca_X_Axis* x_axis(int i = 0) const;
  // The y axes: 0 left of the canvas, then those added right of it; null
  // for one the program deleted.
  Ca_Y_Axis* y_axis(int i = 0) const;
  // How many x and y axes the plot was given (deleted ones included).
  int x_axes() const { return int(x_axes_.size()); }
  int y_axes() const { return int(y_axes_.size()); }  // see x_axes()
  // Adds an x axis above the canvas, or a y axis right of it, with an
  // optional title (copied). It maps the objects made after
  // make_current() on it; the first axes stay current.
  Ca_X_Axis* add_x_axis(const char* title = nullptr);
  Ca_Y_Axis* add_y_axis(const char* title = nullptr);
  // The title of the plot (copied; null or "" for none): the group's
  // label. The widget's label() borrows, as the toolkit's does.
  void title(const char* t);
  const char* title() const;  // see title(const char*)
  // The title of the bottom x axis and of the left y axis (copied; null
  // or "" for none): the axes' labels.
  void x_title(const char* t);
  const char* x_title() const;
  void y_title(const char* t);
  const char* y_title() const;  // see x_title()
  // The canvas's legend: the first Ca_Legend on the canvas, or a new one
  // at the top right when there is none.
  Ca_Legend* legend();
  // The same legend, put at the corner given on every call (made there
  // when there is none).
  Ca_Legend* legend(Fl_Align corner);
  // Makes the plot's canvas the current canvas again, for new objects.
  void make_current();

  // --- Fitting and exploring -----------------------------------------------------------
  // Whether the plot fits axes to the data before it paints (see the top).
  // auto_fit(true) takes every axis back, ranges set by the program too.
  bool auto_fit() const { return auto_fit_; }
  void auto_fit(bool on);
  // Lets the user explore the plot (Ca_Explorer, with these features) and
  // returns the explorer; again: the same explorer, with the new features.
  Ca_Explorer* explore(int features = CA_EXPLORE_ALL);
  // The canvas's explorer, or null.
  Ca_Explorer* explorer() const;

  // --- Layout --------------------------------------------------------------------------
  // Blank pixels around the parts, inside the box (4).
  int padding() const { return padding_; }
  void padding(int p);

private:
  struct Fit {
    bool mine = false;  // the plot fitted the range it holds
    double min = 0, max = 0;
  };
  struct Extents;
  // The toolkit's check callback, run before every flush, and the repaint
  // asked for after a paint that found the layout out of date.
  static void before_flush(void* plot);
  static void repaint_later(void* plot);
  // Whether the next paint shows the plot: a repaint of it or of a group
  // around it is pending, or it moved since it was laid out.
  bool repaint_pending() const;
  bool fit_data();
  void fit_labels();
  bool keep_margin();
  void measure(Extents& e);
  bool place(const Extents& e);
  // Makes an axis of the plot, horizontal or vertical, and keeps it.
  Ca_Axis_* add_axis(bool horizontal, const char* title, int placement);
  Fit& fit_of(const Ca_Axis_* a);
  // Sets the pointers of the parts the program deleted to null; called
  // before anything reads them.
  void forget_deleted_parts();

  Ca_Canvas* canvas_;
  std::vector<Ca_X_Axis*> x_axes_;
  std::vector<Ca_Y_Axis*> y_axes_;
  std::vector<Fit> x_fits_, y_fits_;
  bool auto_fit_ = true;
  int padding_ = 4;
  int margin_ = 0;  // the canvas's margin as the plot last set it
  // The extents of the last layout, for a resize before the next paint.
  Extents* extents_;
  // lay_out() ran since the last paint; the geometry it laid out.
  bool laid_out_ = false;
  // The generation of the data extents the fit reads (Ca_Object_::kept_data_extent).
  unsigned long generation_ = 0;
  int laid_x_ = 0, laid_y_ = 0, laid_w_ = 0, laid_h_ = 0;
  // The toolkit's watch of each part, which learns of its deletion.
  std::unique_ptr<Fl_Widget_Tracker> canvas_watch_;
  std::vector<std::unique_ptr<Fl_Widget_Tracker>> x_watch_, y_watch_;
};

#endif
