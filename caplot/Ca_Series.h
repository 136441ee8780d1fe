// Ca_Series: a Ca_Line that keeps its own data, for a series that grows a
// point at a time (a live measurement).
//
// Where a Ca_Line borrows the caller's arrays, a series holds its points
// itself: add() appends one, and the next paint draws only the new segment
// and marker, as an append (see Ca_Line: growing lines). Everything else is
// a Ca_Line's: the look, fitting, legends, the column reduction of long
// thin lines.
//
// A strip chart: max_points(n) bounds the series to its newest n points.
// Each point added beyond them drops the oldest one, so the memory stays
// bounded (at most twice n pairs of values) however long the program
// runs. Dropping a point that was drawn inside the canvas repaints it in
// full; with an x range that scrolls with the data that happens anyway,
// and with a fixed range whose oldest points have left it, the new point
// is still painted as an append.
//
//   Ca_Series* s = new Ca_Series(FL_SOLID, 1, FL_BLUE);
//   s->max_points(1000);  // the last 10 s at 100 Hz
//   s->add(t, v);       // in a timer, say
#ifndef CA_SERIES_H
#define CA_SERIES_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Line.h>

#include <vector>

class CA_EXPORT Ca_Series : public Ca_Line {
public:
  // An empty series with the look of a Ca_Line (the same arguments after
  // the data).
  explicit Ca_Series(int line_style = 0, int line_width = 0, Fl_Color color = FL_BLACK, int style = CA_MARK_PIXEL,
                     int size = 0, Fl_Color border_color = FL_BLACK, int border_width = 0);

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
