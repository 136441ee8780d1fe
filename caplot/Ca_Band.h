// Ca_Band: a filled band between two series of values over the same x
// values (a tolerance, a min/max envelope, a confidence interval), or
// between one series and a constant value (the area under a curve).
//
//   static double t[50], lo[50], hi[50];              // borrowed
//   new Ca_Band(50, t, lo, hi, FL_YELLOW);             // between lo and hi
//   new Ca_Band(50, t, v, 0.0, fl_rgb_color(200, 220, 255));  // between v and 0
//
// The data is borrowed as a Ca_Line's is: the band keeps the pointers and
// reads the values at every paint; the caller keeps every array at least
// point_count() values long for as long as the band exists. The band is
// filled in one colour, with no outline (draw the edges with Ca_Line over
// the same arrays when they should show). Its edges may cross: both lobes
// are filled.
//
// Missing values break the band: a point whose x, or either of its two
// values, is NaN or infinite (or 0 or below on a logarithmic axis) is left
// out, and the band goes on in a separate piece from the next point; a
// piece of one point has no area. A constant that maps to no pixel (0 or
// below on a logarithmic axis) draws no band.
//
// Growing: after more points are written to the arrays, point_count(n)
// (or data() when they moved) paints only the new part of the band, as an
// append, as a Ca_Line does; fewer points repaint the canvas whole.
//
// Fitting counts both edges of every point that is there (the constant
// too). A legend row made from a band (Ca_Legend::add) is a swatch of its
// colour. Like every plot object it is drawn in its place among the
// canvas's objects: make the band before the lines that run over it.
#ifndef CA_BAND_H
#define CA_BAND_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Object_.h>

#include <FL/Enumerations.H>
#include <cstddef>

class CA_EXPORT Ca_Band : public Ca_Object_ {
public:
  // The band between (x[i], low[i]) and (x[i], high[i]), i < n. The two
  // series may cross: `low` need not lie below `high`.
  Ca_Band(int n, const double* x, const double* low, const double* high, Fl_Color color);
  // The band between (x[i], y[i]) and the constant `value`.
  Ca_Band(int n, const double* x, const double* y, double value, Fl_Color color);

  void draw() override;
  // Draws the part the points added since the last paint bring.
  void draw_growth() override;
  // Reports both edges at every point that is there.
  void data_extent(Ca_Extent& xs, Ca_Extent& ys) const override;

  // Tells the band that its arrays now hold n points, the first ones
  // unchanged (see Ca_Line::point_count()).
  void point_count(int n);
  int point_count() const { return point_count_; }  // the number of points
  // The same for data that moved to new arrays, between two series...
  void data(int n, const double* x, const double* low, const double* high);
  // ...or between a series and a constant.
  void data(int n, const double* x, const double* y, double value);

  // The borrowed arrays: x values, and the two edges; low_data() is null
  // for a band that reaches a constant, value().
  const double* x_data() const { return x_; }
  const double* low_data() const { return low_; }
  const double* high_data() const { return high_; }  // see low_data()
  // The constant the band reaches when low_data() is null.
  double value() const { return value_; }
  // Fill colour; setting it repaints the canvas in full.
  Fl_Color color() const { return color_; }
  void color(Fl_Color c);

private:
  int count() const { return x_ && high_ && point_count_ > 0 ? point_count_ : 0; }
  // The pixels of point i's two edges; false when the point is missing.
  bool edges(ptrdiff_t i, double& px, double& low_py, double& high_py) const;
  // Fills the pieces of the band over the points [from, to).
  void fill(ptrdiff_t from, ptrdiff_t to);
  void count_changed();

  int point_count_;
  const double* x_;
  const double* low_;
  const double* high_;
  double value_;
  Fl_Color color_;
  // The points on screen since the last paint; -1 until the first paint.
  int drawn_count_ = -1;
};

#endif
