// Ca_Series: a line that keeps its own data, for a series that grows a
// point at a time (a live measurement).
//
// Where a Ca_Line borrows the caller's arrays, a series holds its points
// itself: add() appends one, and the next paint draws only the new segment
// and marker, as an append (see Ca_Line: growing lines). Everything else is
// a Ca_Line's: the look, fitting, legends, the column reduction of long
// thin lines.
//
// A series is drawn as a Ca_Line, but is not one to outside code: the
// count and the arrays of a Ca_Line (point_count(n), data()) would let a
// program tell the series it holds points it does not have, which it would
// then read past its storage. Its points change only through add() and
// clear(); object() gives it where any plot object is taken.
//
// A strip chart: max_points(n) bounds the series to its newest n points.
// Each point added beyond them drops the oldest one, so the memory stays
// bounded (at most twice n pairs of values) however long the program
// runs. Dropping a point that was drawn inside the canvas repaints it in
// full; with an x range that scrolls with the data that happens anyway,
// and with a fixed range whose oldest points have left it, the new point
// is still painted as an append.
//
//   Ca_Series* s = new Ca_Series(Ca_LineStyle().line_width(1).color(FL_BLUE));
//   s->max_points(1000);  // the last 10 s at 100 Hz
//   s->add(t, v);       // in a timer, say
#ifndef CA_SERIES_H
#define CA_SERIES_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Style.h>

#include <vector>

class CA_EXPORT Ca_Series : Ca_Line {
public:
  // An empty series with the look of a Ca_Line (the same arguments after
  // the data).
  explicit Ca_Series(int line_style = 0, int line_width = 0, Fl_Color color = FL_BLACK, int style = CA_MARK_PIXEL,
                     int size = 0, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // An empty series with the look named part by part.
  explicit Ca_Series(const Ca_LineStyle& look);

  // Appends the point (x, y); NaN marks a missing value, as on any line.
  void add(double x, double y);
  // Removes every point; the canvas repaints in full.
  void clear();
  // The points held: x values and y values.
  const std::vector<double>& xs() const;
  const std::vector<double>& ys() const;  // see xs()
  // The largest number of points held (0, the default: no bound). Adding
  // a point beyond it drops the oldest; setting it below the count held
  // drops the oldest at once.
  int max_points() const { return max_points_; }
  void max_points(int n);
  // Number of points held.
  int point_count() const { return Ca_Line::point_count(); }

  // Drawing, fitting and tracking, as a Ca_Line's (see Ca_Object_).
  using Ca_Line::data_extent;
  using Ca_Line::draw;
  using Ca_Line::nearest_point;
  // The series as a plot object, for what takes any plot object.
  const ::Ca_Object_* object() const { return Ca_Line::object(); }
  // The series as a line, read-only: what reads a line's look or data
  // (Ca_Legend::add) reads the series's.
  const Ca_Line* line() const { return this; }
  // The canvas the series is on, and the axes its values map through.
  using Ca_Line::canvas;
  using Ca_Line::x_axis;
  using Ca_Line::y_axis;
  // Its look (see Ca_Line).
  using Ca_Line::border_color;
  using Ca_Line::border_width;
  using Ca_Line::color;
  using Ca_Line::line_style;
  using Ca_Line::line_width;
  using Ca_Line::size;
  using Ca_Line::style;
  // Stairs (see Ca_Line::steps()).
  using Ca_Line::steps;
  // Shown or hidden (see Ca_Object_); a hidden series is not drawn and not fitted.
  using Ca_Line::hide;
  using Ca_Line::id;
  using Ca_Line::show;
  using Ca_Line::visible;

private:
  // Moves the points held to the front of the vectors.
  void compact() const;

  // The points held are those from index start_ on: a bounded series
  // drops its oldest points by moving start_, and moves the points to the
  // front only when start_ reaches the bound, once every max_points_ adds.
  mutable std::vector<double> xs_, ys_;
  mutable size_t start_ = 0;
  int max_points_ = 0;
};

#endif
