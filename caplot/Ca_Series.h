// Ca_Series: a Ca_Line that keeps its own data, for a series that grows a
// point at a time (a live measurement).
//
// Where a Ca_Line borrows the caller's arrays, a series holds its points
// itself: add() appends one, and the next paint draws only the new segment
// and marker, as an append (see Ca_Line: growing lines). Everything else is
// a Ca_Line's: the look, fitting, legends, the column reduction of long
// thin lines.
//
//   Ca_Series* s = new Ca_Series(FL_SOLID, 1, FL_BLUE);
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
  const std::vector<double>& xs() const { return xs_; }
  const std::vector<double>& ys() const { return ys_; }  // see xs()

private:
  std::vector<double> xs_, ys_;
};

#endif
