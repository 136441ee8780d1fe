// Ca_Point: a plot object that marks one data point with a small symbol.
//
// The marker is a single pixel, a disc, a square, an upward or downward
// triangle or a diamond, filled in `color` and, when the style carries
// CA_MARK_BORDER, outlined in `border_color` with `border_width`. Sizes are
// in pixels; the position is in data units, mapped through the point's axes.
// It is also the base of the line objects, which draw it at every vertex.
// A point whose x or y is not finite (NaN for a missing value), or that
// lies at 0 or below on a logarithmic axis, draws nothing. A marker far
// outside the canvas is not drawn, and one larger than the screen is cut
// (see the guide: far-away points).
//
// Odd arguments draw sanely: a size below 0 draws as 0 (every shape
// collapses onto the point), and a border width below 0 as 0, the toolkit's
// thin line. The getters return the values as given.
#ifndef CA_POINT_H
#define CA_POINT_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Object_.h>
#include <caplot/Ca_Style.h>  // the marker styles, CA_MARK_*

#include <FL/Enumerations.H>

class CA_EXPORT Ca_Point : public Ca_Object_ {
public:
  // Note that the colour comes third here. Nothing is validated.
  Ca_Point(double x, double y, Fl_Color color = FL_BLACK, int style = CA_MARK_DISC, int size = 4,
           Fl_Color border_color = FL_BLACK, int border_width = 0);
  // The same with the marker's look named part by part (Ca_MarkerStyle).
  Ca_Point(double x, double y, const Ca_MarkerStyle& marker);

  void draw() override;
  // Reports the position, when it can be drawn.
  void data_extent(Ca_Extent& xs, Ca_Extent& ys) const override;
  // The position, when it can be drawn.
  bool nearest_point(double px, double py, double& x, double& y) const override;

  // The marked position, in data units.
  double x() const { return x_; }
  double y() const { return y_; }
  // Marker style (CA_MARK_*), size in pixels and fill colour.
  int style() const { return style_; }
  int size() const { return size_; }
  Fl_Color color() const { return color_; }
  // Outline colour and pen width, used when the style has CA_MARK_BORDER.
  Fl_Color border_color() const { return border_color_; }
  int border_width() const { return border_width_; }

protected:
  double x_;
  double y_;
  int style_;
  int size_;
  Fl_Color color_;
  Fl_Color border_color_;
  int border_width_;
};

#endif
