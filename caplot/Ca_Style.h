// Ca_MarkerStyle and Ca_LineStyle: the look of a marker and of a line, as
// values whose every part is named where it is set; and the marker styles
// (CA_MARK_*) that Ca_Point and the line objects draw.
//
// The plot objects' long constructors take colours, styles, sizes and
// widths as plain numbers in a fixed order, which the compiler cannot
// check: a Ca_Scatter given a Ca_Line's order, (FL_SOLID, 2, FL_BLUE),
// compiles and draws square markers 216 pixels wide. The constructors that
// take these values instead name each setting:
//
//   new Ca_Scatter(n, x, y, Ca_MarkerStyle().color(FL_BLUE).size(2));
//   new Ca_Line(n, x, y, Ca_LineStyle().line_width(2).color(FL_RED).style(CA_MARK_DISC).size(3));
//
// Ca_Point, Ca_Line, Ca_Scatter, Ca_Series, Ca_PolyLine and the legend's
// add_marker() and add_line() take them. Each setter sets one part and
// returns the value, so that settings chain;
// the getter of the same name reads it. The names are those of the getters
// of Ca_Point and Ca_Line, which report the look an object was made with.
// Nothing is validated: the values are drawn as the long constructors take
// them (a width or size below 0 draws as 0).
#ifndef CA_STYLE_H
#define CA_STYLE_H

#include <caplot/Ca_Export.h>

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

class CA_EXPORT Ca_MarkerStyle {
public:
  // A black disc of radius 3 without a border (a Ca_Scatter's default).
  constexpr Ca_MarkerStyle() = default;

  // Fill colour of the marker.
  constexpr Ca_MarkerStyle& color(Fl_Color c) { return color_ = c, *this; }
  constexpr Fl_Color color() const { return color_; }
  // Marker style: a shape (CA_MARK_*), with CA_MARK_BORDER for an outline.
  constexpr Ca_MarkerStyle& style(int s) { return style_ = s, *this; }
  constexpr int style() const { return style_; }
  // Size of the marker in pixels (see Ca_Point).
  constexpr Ca_MarkerStyle& size(int s) { return size_ = s, *this; }
  constexpr int size() const { return size_; }
  // Colour of the outline, drawn with CA_MARK_BORDER.
  constexpr Ca_MarkerStyle& border_color(Fl_Color c) { return border_color_ = c, *this; }
  constexpr Fl_Color border_color() const { return border_color_; }
  // Pen width of the outline in pixels (0: the toolkit's thin line).
  constexpr Ca_MarkerStyle& border_width(int w) { return border_width_ = w, *this; }
  constexpr int border_width() const { return border_width_; }

private:
  Fl_Color color_ = FL_BLACK;
  int style_ = CA_MARK_DISC;
  int size_ = 3;
  Fl_Color border_color_ = FL_BLACK;
  int border_width_ = 0;
};

class CA_EXPORT Ca_LineStyle {
public:
  // A thin solid black line whose pixel markers vanish in it (a Ca_Line's
  // default).
  constexpr Ca_LineStyle() = default;

  // Toolkit line style (fl_line_style: FL_SOLID, FL_DASH, ... from
  // <FL/fl_draw.H>; 0 is FL_SOLID).
  constexpr Ca_LineStyle& line_style(int s) { return line_style_ = s, *this; }
  constexpr int line_style() const { return line_style_; }
  // Pen width of the line in pixels (0: the toolkit's thin line).
  constexpr Ca_LineStyle& line_width(int w) { return line_width_ = w, *this; }
  constexpr int line_width() const { return line_width_; }
  // Colour of the line and of its markers.
  constexpr Ca_LineStyle& color(Fl_Color c) { return color_ = c, *this; }
  constexpr Fl_Color color() const { return color_; }
  // The marker drawn at every vertex: style (CA_MARK_*), size, border
  // colour and width, as for Ca_MarkerStyle.
  constexpr Ca_LineStyle& style(int s) { return style_ = s, *this; }
  constexpr int style() const { return style_; }
  // Marker size in pixels.
  constexpr Ca_LineStyle& size(int s) { return size_ = s, *this; }
  constexpr int size() const { return size_; }
  // Colour of the marker's outline.
  constexpr Ca_LineStyle& border_color(Fl_Color c) { return border_color_ = c, *this; }
  constexpr Fl_Color border_color() const { return border_color_; }
  // Pen width of the marker's outline.
  constexpr Ca_LineStyle& border_width(int w) { return border_width_ = w, *this; }
  constexpr int border_width() const { return border_width_; }

private:
  int line_style_ = 0;
  int line_width_ = 0;
  Fl_Color color_ = FL_BLACK;
  int style_ = CA_MARK_PIXEL;
  int size_ = 0;
  Fl_Color border_color_ = FL_BLACK;
  int border_width_ = 0;
};

#endif
