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

#include <FL/Enumerations.H>

// Marker styles: a shape code in bits 0..6, the border flag in bit 7; higher
// bits are ignored.
enum {
  CA_MARK_PIXEL = 0,          // one pixel at the rounded position; no border
  CA_MARK_DISC = 1,           // filled circle of radius `size`
  CA_MARK_SQUARE = 2,         // filled square of side 2 * size, centred
  CA_MARK_TRIANGLE_UP = 3,    // filled triangle, apex up, 2 * size high
  CA_MARK_TRIANGLE_DOWN = 4,  // filled triangle, apex down
  CA_MARK_DIAMOND = 5,        // filled rhombus, diagonals 2 * int(1.3 * size + 0.5)
                              // shape codes 6..127 draw nothing
  CA_MARK_SHAPE_MASK = 0x7F,  // the bits that hold the shape code
  CA_MARK_BORDER = 0x80       // outline shapes 1..5 in the border colour and width
};

class CA_EXPORT Ca_Point : public Ca_Object_ {
public:
  // Note that the colour comes third here. Nothing is validated.
  Ca_Point(double x, double y, Fl_Color color = FL_BLACK, int style = CA_MARK_DISC, int size = 4,
           Fl_Color border_color = FL_BLACK, int border_width = 0);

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
