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
// series is drawn as a toolkit line in one style, colour and width; the
// markers are drawn over it in the same colour.
//
// Missing values break the line: a point whose x or y is NaN or infinite
// (or 0 or below on a logarithmic axis) gets no vertex and no marker, and
// the line goes on in a separate piece from the next point. A segment to a
// point far outside the canvas is drawn toward that point, as far as the
// toolkit can carry it (see the guide: far-away points).
//
// A line width below 0 draws as 0, the toolkit's thin line (line_width()
// returns it as given); marker sizes and border widths below 0 draw as 0,
// as Ca_Point says.
//
// A growing series: after more points are written to the arrays, call
// point_count(n) (or data() when the arrays moved). The next paint draws
// only the new segments and markers over the picture, as an append, while
// the axes' mappings stay as they were. The points already drawn must not
// change; after changing them, ask the canvas for a full repaint
// (canvas()->redraw()).
//
// A long series costs the pixels, not the points: a line of the toolkit's
// thin solid kind (FL_SOLID, width 0) whose markers are single pixels or
// draw nothing, and whose x values run one way, is drawn with at most four
// vertices per pixel column of the canvas (the first, lowest, highest and
// last), which colour exactly the pixels of a line through every vertex.
// The line checks this at every paint; any other line draws every vertex.
//
// Stairs: steps(CA_STEPS_AFTER) draws each value held until the next
// point's x, then a vertical step to the next value (a digital signal, a
// sample held); CA_STEPS_BEFORE steps first and holds the new value back
// to the previous x. The markers stay on the data points, a missing point
// breaks the stairs as it breaks a line, and fitting sees the same points.
// Stairs are drawn through every vertex (no column reduction).
//
// A line is not a Ca_Point to outside code: it borrows the marker drawing
// for its vertices, and the marker's position is scratch space.
#ifndef CA_LINE_H
#define CA_LINE_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Point.h>

#include <cstddef>

// How a line joins successive points (Ca_Line::steps).
enum {
  CA_STEPS_NONE = 0,   // a straight segment from each point to the next
  CA_STEPS_AFTER = 1,  // the value held until the next x, then a vertical step
  CA_STEPS_BEFORE = 2  // a vertical step at the point's x first, then the new value held to the next x
};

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
  // The same two layouts with the look named part by part (Ca_LineStyle):
  //   new Ca_Line(n, x, y, Ca_LineStyle().line_width(2).color(FL_BLUE));
  Ca_Line(int n, const double* data, const Ca_LineStyle& look);
  Ca_Line(int n, const double* x_data, const double* y_data, const Ca_LineStyle& look);

  void draw() override;
  // Draws the points added since the last paint; called by the canvas.
  void draw_growth() override;
  // Reports every point that can be drawn.
  void data_extent(Ca_Extent& xs, Ca_Extent& ys) const override;
  // Keeps the extent of the points it has read, and reads only those added
  // since (point_count() or data() with more points); fewer points, or a
  // new generation, read them all again.
  void kept_data_extent(Ca_Extent& xs, Ca_Extent& ys, unsigned long generation) const override;
  // The point that can be drawn whose pixel is nearest to (px, py) (the
  // first of equals); a pass over every point.
  bool nearest_point(double px, double py, double& x, double& y) const override;

  // Tells the line that its arrays now hold n points, the first ones
  // unchanged. More points than are on screen are painted by the next
  // paint as an append (only the new segments and markers); fewer repaint
  // the canvas whole.
  void point_count(int n);
  // The same for data that moved to new arrays (for instance when a
  // std::vector grew): n points, whose first ones are those already drawn.
  void data(int n, const double* x_data, const double* y_data);
  // The same for interleaved data: 2n values x0, y0, x1, y1, ...
  void data(int n, const double* xy) { data(n, xy, nullptr); }

  // The line as a plot object, for what takes any plot object
  // (Ca_Explorer::track()); it is no Ca_Point to outside code.
  const Ca_Object_* object() const { return this; }
  // The canvas the line is on, and the axes its x and y values map through.
  using Ca_Object_::canvas;
  using Ca_Object_::x_axis;
  using Ca_Object_::y_axis;
  // Shown or hidden (see Ca_Object_); a hidden line is not drawn and not fitted.
  using Ca_Object_::visible;
  using Ca_Object_::show;
  using Ca_Object_::hide;
  using Ca_Object_::id;

  // How successive points are joined: CA_STEPS_NONE (straight segments,
  // the default), CA_STEPS_AFTER or CA_STEPS_BEFORE (stairs; see the top).
  // Setting it repaints the canvas in full.
  int steps() const { return steps_; }
  void steps(int s);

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

protected:
  // Draws the markers alone, without the line (Ca_Scatter); set once, by
  // the constructor of the class that wants it.
  bool markers_only_ = false;
  // Tells the line that its first `k` points are about to go (Ca_Series
  // with a largest point count), while the arrays still hold them: what
  // they drew must leave the screen, which takes a full repaint unless
  // all of it lay outside the canvas. The caller then hands the line the
  // remaining points with data(), as an append of any new ones.
  void drop_oldest(int k);

private:
  // The markers of the points [from, to) without the line.
  void draw_markers_only(ptrdiff_t from, ptrdiff_t to);
  // The number of points that can be read: 0 without x values or for a
  // count below 0.
  int count() const { return x_data_ && point_count_ > 0 ? point_count_ : 0; }
  // The i-th data point, from whichever layout the data has. Indices are
  // ptrdiff_t: 2^30 interleaved points hold more values than an int counts.
  void point(ptrdiff_t i, double& x, double& y) const;
  // The pixel position of the i-th point; false when it is missing.
  bool vertex(ptrdiff_t i, double& px, double& py) const;
  // Draws the points [from, to): the segments that reach them (from point
  // from - 1 on, when there is one), in pieces broken at missing points,
  // then their markers. The full paint draws [0, n), an append the points
  // added since.
  void draw_vertices(ptrdiff_t from, ptrdiff_t to);
  // Whether the line's look lets it be drawn a pixel column at a time (its
  // data decides too: x values that turn back are drawn whole).
  bool reducible() const;
  // After the count or the arrays changed: an append of the new points, or
  // a full repaint when some drawn ones are gone.
  void count_changed();
  // Whether everything the points [from, to] drew (markers, and the
  // segments between them) lies outside the inside of the canvas's frame.
  bool drawn_outside(ptrdiff_t from, ptrdiff_t to) const;

  int line_style_;
  int line_width_;
  int steps_ = CA_STEPS_NONE;
  int point_count_;
  const double* x_data_;
  const double* y_data_;
  // The points on screen since the last paint; -1 until the line is first
  // painted (its first paint draws it whole anyway).
  int drawn_count_;
  // The extent of the first `count` points, for kept_data_extent(), found
  // in that generation with those kinds of extent (positive values only).
  struct KeptExtent {
    unsigned long generation = 0;
    ptrdiff_t count = 0;
    bool x_positive = false, y_positive = false;
    Ca_Extent xs, ys;
  };
  mutable KeptExtent kept_;
};

#endif
