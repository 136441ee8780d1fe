// Ca_ErrorBars: error bars at n data points held in the caller's arrays.
//
// Each point (x[i], y[i]) gets a vertical bar from y[i] - minus[i] to
// y[i] + plus[i] and, when x errors are given, a horizontal bar from
// x[i] - minus[i] to x[i] + plus[i], each closed at its ends by a cap
// `cap()` pixels wide, in one colour and pen width. Errors are symmetric
// (one array: the same error on both sides) or asymmetric (two arrays),
// and their sign is ignored: an error is a distance. Draw the points
// themselves with a Ca_Line or a Ca_Scatter over the same arrays.
//
// The data is borrowed, as a Ca_Line's is: the object keeps the pointers,
// reads the values at every paint and never writes or frees them; every
// array given must hold at least point_count() values. After more points
// are written, point_count(n) (or data()) paints only the new bars, as an
// append; the bars already drawn must not change.
//
// Missing data: a point whose x or y is NaN or infinite (or 0 or below on a
// logarithmic axis) gets no bars, as it gets no marker on a line. An error
// that is NaN or infinite leaves its side of the bar out (the bar runs from
// the point to the other end, which keeps its cap). An end at 0 or below on
// a logarithmic axis lies infinitely far off: its bar runs off the canvas,
// with no cap there. Bars that reach far outside the canvas are drawn as
// far as they show, as lines are (see the guide: far-away points).
//
// Drawing, for each point in order: the y bar (fl_begin_loop, two
// vertices, fl_end_loop, as ticks are drawn: a toolkit line leaves out its
// last pixel on Windows, a two-point loop covers both ends everywhere), its
// caps (the minus end's, then the plus end's, each a two-vertex loop of its
// own), then the x bar and its caps the same way; colour and pen are set once before the first bar and the line style
// is reset after the last. A cap of width w spans w pixels centred on the
// bar's end (from end - w/2 to end + w/2); a width of 0 or less draws none.
//
//   static double t[20], v[20], dv[20];
//   new Ca_Scatter(20, t, v, FL_BLUE, CA_MARK_DISC, 3);
//   new Ca_ErrorBars(20, t, v, dv, 1, FL_BLUE, 8);
#ifndef CA_ERRORBARS_H
#define CA_ERRORBARS_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Object_.h>

#include <FL/Enumerations.H>

class CA_EXPORT Ca_ErrorBars : public Ca_Object_ {
public:
  // Symmetric y errors: y_error[i] on both sides of y[i] (null: no y bars).
  // The pen width is as Ca_Line takes it (0: the toolkit's thin line; below
  // 0 draws as 0); `cap` is the cap width in pixels.
  Ca_ErrorBars(int n, const double* x_data, const double* y_data, const double* y_error, int line_width = 0,
               Fl_Color color = FL_BLACK, int cap = 6);

  void draw() override;
  // Draws the bars of the points added since the last paint.
  void draw_growth() override;
  // Reports every point that can be drawn with the ends of its bars.
  void data_extent(Ca_Extent& xs, Ca_Extent& ys) const override;
  // The point (not a bar's end) nearest to the pixel.
  bool nearest_point(double px, double py, double& x, double& y) const override;

  // --- Errors ----------------------------------------------------------------
  // The y errors below and above each point (borrowed); `plus` null: the
  // same as `minus` (symmetric); `minus` null: no y bars. Repaints.
  void y_error(const double* minus, const double* plus = nullptr);
  // The x errors left and right of each point, as y_error(); none at first.
  void x_error(const double* minus, const double* plus = nullptr);
  // The error arrays (null when not given; plus is minus when symmetric).
  const double* y_minus() const { return y_minus_; }
  const double* y_plus() const { return y_plus_; }  // see y_minus()
  const double* x_minus() const { return x_minus_; }  // see y_minus()
  const double* x_plus() const { return x_plus_; }  // see y_minus()

  // --- Data --------------------------------------------------------------------
  // Number of points, and the borrowed x and y arrays.
  int point_count() const { return point_count_; }
  const double* x_data() const { return x_data_; }
  const double* y_data() const { return y_data_; }  // see x_data()
  // Tells the object its arrays hold n points, the first ones unchanged:
  // more are painted as an append, fewer repaint the canvas whole.
  void point_count(int n);
  // The same for arrays that moved (the error arrays keep theirs).
  void data(int n, const double* x_data, const double* y_data);

  // --- Look --------------------------------------------------------------------
  // Colour of the bars and caps. Repaints.
  Fl_Color color() const { return color_; }
  void color(Fl_Color c);
  // Pen width of the bars and caps (0: thin). Repaints.
  int line_width() const { return line_width_; }
  void line_width(int w);
  // Width of the caps in pixels (0: none). Repaints.
  int cap() const { return cap_; }
  void cap(int w);

private:
  void draw_bars(int from, int to);
  void count_changed();
  void repaint();

  int point_count_;
  const double* x_data_;
  const double* y_data_;
  const double* y_minus_;
  const double* y_plus_;
  const double* x_minus_ = nullptr;
  const double* x_plus_ = nullptr;
  int line_width_;
  Fl_Color color_;
  int cap_;
  int drawn_count_ = -1;  // the points on screen; -1 before the first paint
};

#endif
