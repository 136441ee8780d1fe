// Ca_Scatter: markers at n data points held in the caller's arrays, with no
// line between them.
//
// A scatter is a Ca_Line that draws only its markers: the data is borrowed
// in the same two layouts (x and y arrays, or one interleaved array), read
// afresh at every paint, and grows the same way (point_count(), data():
// the next paint draws only the new markers, as an append). The points may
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
//   new Ca_Scatter(10000, x, y, FL_BLUE, CA_MARK_DISC, 2);
#ifndef CA_SCATTER_H
#define CA_SCATTER_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Line.h>

class CA_EXPORT Ca_Scatter : public Ca_Line {
public:
  // Separate arrays of n x values and n y values.
  Ca_Scatter(int n, const double* x_data, const double* y_data, Fl_Color color = FL_BLACK, int style = CA_MARK_DISC,
             int size = 3, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // Interleaved data: `xy` holds 2n values x0, y0, x1, y1, ...
  Ca_Scatter(int n, const double* xy, Fl_Color color = FL_BLACK, int style = CA_MARK_DISC, int size = 3,
             Fl_Color border_color = FL_BLACK, int border_width = 0);
};

#endif
