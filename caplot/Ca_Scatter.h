// Ca_Scatter: markers at n data points held in the caller's arrays, with no
// line between them.
//
// A scatter is drawn as a Ca_Line that draws only its markers, but is not
// a line to outside code (a line's style and width mean nothing for it):
// the data is borrowed in the same two layouts (x and y arrays, or one
// interleaved array), read afresh at every paint, and grows the same way
// (point_count(), data(): the next paint draws only the new markers, as an
// append; the arrays must hold the count given, as a line's must). The points may
// come in any order. Any marker style of Ca_Point is drawn at every point;
// single-pixel markers (CA_MARK_PIXEL) are gathered a pixel at a time, so
// that a million of them cost the pixels they cover, not a drawing call
// each, and colour exactly the pixels a marker per point would.
//
// A point whose x or y is NaN or infinite (or 0 or below on a logarithmic
// axis) is missing and gets no marker; a marker far outside the canvas is
// drawn as far as it shows (see Ca_Point). A legend row made from a
// scatter (Ca_Legend::add) shows its marker.
//
//   static double x[10000], y[10000];   // borrowed: they outlive the scatter
//   new Ca_Scatter(10000, x, y, Ca_MarkerStyle().color(FL_BLUE).size(2));
//
// The constructors that take the marker as numbers take them in Ca_Point's
// order (colour first), not a Ca_Line's; the Ca_MarkerStyle forms name
// each part, so that a swap does not compile.
#ifndef CA_SCATTER_H
#define CA_SCATTER_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Style.h>

class CA_EXPORT Ca_Scatter : Ca_Line {
public:
  // Separate arrays of n x values and n y values.
  Ca_Scatter(int n, const double* x_data, const double* y_data, Fl_Color color = FL_BLACK, int style = CA_MARK_DISC,
             int size = 3, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // Interleaved data: `xy` holds 2n values x0, y0, x1, y1, ...
  Ca_Scatter(int n, const double* xy, Fl_Color color = FL_BLACK, int style = CA_MARK_DISC, int size = 3,
             Fl_Color border_color = FL_BLACK, int border_width = 0);
  // The two layouts with the marker named part by part.
  Ca_Scatter(int n, const double* x_data, const double* y_data, const Ca_MarkerStyle& marker);
  Ca_Scatter(int n, const double* xy, const Ca_MarkerStyle& marker);

  // Drawing, fitting and tracking, as a Ca_Line's (see Ca_Object_).
  using Ca_Line::data_extent;
  using Ca_Line::draw;
  using Ca_Line::nearest_point;
  // The scatter as a plot object, for what takes any plot object.
  const ::Ca_Object_* object() const { return Ca_Line::object(); }
  // The canvas the scatter is on, and the axes its values map through.
  using Ca_Line::canvas;
  using Ca_Line::x_axis;
  using Ca_Line::y_axis;
  // The borrowed data, and its growth, as a Ca_Line's: point_count(n)
  // tells the scatter its arrays now hold n points, data() that they moved.
  using Ca_Line::data;
  using Ca_Line::point_count;
  using Ca_Line::x_data;
  using Ca_Line::y_data;
  // The marker drawn at every point (see Ca_Point).
  using Ca_Line::border_color;
  using Ca_Line::border_width;
  using Ca_Line::color;
  using Ca_Line::size;
  using Ca_Line::style;
};

#endif
