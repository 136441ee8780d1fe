// Ca_Line: one connected line through data points held in the caller's
// arrays, with the same point marker drawn at every vertex.
//
// The data is borrowed: the line keeps the array pointers, never copies,
// writes or frees the values, and reads them afresh at every paint, so
// changing the arrays changes the line at the canvas's next paint (the line
// asks for no repaint itself). The caller keeps each array alive, and at
// least n values long (2n for interleaved data), for as long as the line
// exists. A null x array, or a count of 0 or less, draws nothing.
//
// The data is either two arrays (x values, y values) or one interleaved
// array (x0, y0, x1, y1, ...); a null y array means interleaved data. The
// whole series is one toolkit line in one style, colour and width; the
// markers are drawn over it in the same colour.
//
// A line is not a Ca_Point to outside code: it borrows the marker drawing
// for its vertices, and the marker's position is scratch space.
#ifndef CA_LINE_H
#define CA_LINE_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Point.h>

class CA_EXPORT Ca_Line : Ca_Point {
public:
  // Interleaved data: `data` holds 2n values x0, y0, x1, y1, ... The line
  // style is the toolkit's (fl_line_style; 0 is FL_SOLID): FL_SOLID, FL_DASH
  // and the others come from <FL/fl_draw.H>, which this header does not
  // include, to keep the X11 headers out of every file that includes it.
  // The defaults draw a thin solid black line whose pixel markers vanish in it.
  Ca_Line(int n, const double* data, int line_style = 0, int line_width = 0, Fl_Color color = FL_BLACK,
          int style = CA_MARK_PIXEL, int size = 0, Fl_Color border_color = FL_BLACK, int border_width = 0);
  // Separate arrays of n x values and n y values (a null y_data means
  // interleaved data in x_data).
  Ca_Line(int n, const double* x_data, const double* y_data, int line_style = 0, int line_width = 0,
          Fl_Color color = FL_BLACK, int style = CA_MARK_PIXEL, int size = 0, Fl_Color border_color = FL_BLACK,
          int border_width = 0);

  void draw() override;

  // The canvas the line is on, and the axes its x and y values map through.
  using Ca_Object_::canvas;
  using Ca_Object_::x_axis;
  using Ca_Object_::y_axis;

  // Toolkit line style of the line (FL_SOLID, FL_DASH, ... with cap and join bits).
  int line_style() const { return line_style_; }
  // Pen width of the line in pixels; 0 is the toolkit's thin line.
  int line_width() const { return line_width_; }
  // Number of data points.
  int point_count() const { return point_count_; }
  // The borrowed arrays; y_data() is null for interleaved data.
  const double* x_data() const { return x_data_; }
  const double* y_data() const { return y_data_; }
  // Colour of the line and of its markers.
  using Ca_Point::color;
  // The marker drawn at every vertex (see Ca_Point).
  using Ca_Point::style;
  using Ca_Point::size;
  using Ca_Point::border_color;
  using Ca_Point::border_width;

private:
  int line_style_;
  int line_width_;
  int point_count_;
  const double* x_data_;
  const double* y_data_;
};

#endif
