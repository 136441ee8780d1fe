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
//   Ca_Series* s = new Ca_Series(Ca_LineStyle().line_width(1).color(FL_BLUE));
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
  const std::vector<double>& xs() const { return xs_; }
  const std::vector<double>& ys() const { return ys_; }  // see xs()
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

private:
  std::vector<double> xs_, ys_;
};

#endif
