// Ca_Text and Ca_Bar: rectangles in data coordinates, with a text.
//
// A Ca_Text writes a text in a box whose corners are data points, placed in
// the box by the toolkit's alignment flags (FL_ALIGN_*); made with a single
// data point, its box is empty and the alignment places the text around
// that point (centred on it with FL_ALIGN_CENTER). The two x values, and the
// two y values, may come in either order.
//
// A Ca_Bar fills its box (the bar), outlines it unless its border width is
// negative, then writes its text inside the bar or beside it. The text goes
// inside when the alignment has no side bit (FL_ALIGN_TOP, _BOTTOM, _LEFT,
// _RIGHT) or has FL_ALIGN_INSIDE. Otherwise the first side bit in the order
// top, bottom, left, right puts it in the free space between the bar and
// that edge of the canvas, set against the bar: above the bar it is
// bottom-aligned, left of it right-aligned, and so on; beside the bar a
// 3-pixel gap separates the text from it.
//
// The label given to a constructor is borrowed, as it always was: the
// caller keeps it alive as long as the object (or until label() sets
// another). label(const char*) copies its text, as every other setter of a
// label or title in the library does. A null or empty label draws no text.
//
// Setters change the text, its look, the box, and a bar's look after
// construction; each asks the canvas for a full repaint, none paints.
// A text or bar with a coordinate that is not finite (or is 0 or below on a
// logarithmic axis) draws nothing: a bar on a logarithmic axis starts at a
// positive value.
#ifndef CA_TEXT_H
#define CA_TEXT_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Object_.h>

#include <FL/Enumerations.H>
#include <string>

class CA_EXPORT Ca_Text : public Ca_Object_ {
public:
  // A text in the box x1..x2 by y1..y2 (both x values first).
  Ca_Text(double x1, double x2, double y1, double y2, const char* label, Fl_Align align = FL_ALIGN_CENTER,
          Fl_Font font = FL_HELVETICA, int size = 12, Fl_Color color = FL_BLACK);
  // A text anchored at the point (x, y).
  Ca_Text(double x, double y, const char* label, Fl_Align align = FL_ALIGN_CENTER, Fl_Font font = FL_HELVETICA,
          int size = 12, Fl_Color color = FL_BLACK);

  void draw() override;
  // Reports both corners of the box, when it can be drawn.
  void data_extent(Ca_Extent& xs, Ca_Extent& ys) const override;

  // The box, in data units: both x values, then both y values.
  double x1() const { return x1_; }
  void x1(double v);
  double x2() const { return x2_; }  // see x1()
  void x2(double v);                 // see x1()
  double y1() const { return y1_; }  // see x1()
  void y1(double v);                 // see x1()
  double y2() const { return y2_; }  // see x1()
  void y2(double v);                 // see x1()
  // Makes the box the single point (x, y), as the point constructor does.
  void position(double x, double y);
  // The text: borrowed when a constructor gave it, copied when set here
  // (null or "": none).
  const char* label() const { return label_; }
  void label(const char* text);
  // Placement of the text in the box (FL_ALIGN_*).
  Fl_Align align() const { return align_; }
  void align(Fl_Align a);
  // Colour, font and size of the text.
  Fl_Color color() const { return color_; }
  void color(Fl_Color c);
  Fl_Font font() const { return font_; }  // see color()
  void font(Fl_Font f);                   // see color()
  int size() const { return size_; }      // see color()
  void size(int s);                       // see color()

protected:
  // The box in pixels: left, top, width and height, not rounded. False,
  // with nothing set, when a corner is missing (not finite, or not positive
  // on a logarithmic axis).
  bool pixel_box(double& left, double& top, double& width, double& height) const;
  // Writes the label in the box, rounded to whole pixels, with alignment `a`.
  void draw_label(double left, double top, double width, double height, Fl_Align a) const;
  // Asks the canvas for a full repaint (the setters).
  void repaint();

  double x1_;
  double x2_;
  double y1_;
  double y2_;
  const char* label_;
  Fl_Align align_;
  Fl_Color color_;
  Fl_Font font_;
  int size_;

private:
  // The text label(const char*) copied, which label_ then points to.
  std::string copied_label_;
};

class CA_EXPORT Ca_Bar : public Ca_Text {
public:
  // A bar filling x1..x2 by y1..y2 in `bar_color`, outlined in
  // `border_color` (border_width < 0: no outline), with its text.
  Ca_Bar(double x1, double x2, double y1, double y2, Fl_Color bar_color, Fl_Color border_color = FL_BLACK,
         int border_width = 0, const char* label = nullptr, Fl_Align align = FL_ALIGN_CENTER, Fl_Font font = FL_HELVETICA,
         int size = 12, Fl_Color text_color = FL_BLACK);

  void draw() override;

  // Fill colour of the bar.
  Fl_Color bar_color() const { return bar_color_; }
  void bar_color(Fl_Color c);
  // Colour of the outline.
  Fl_Color border_color() const { return border_color_; }
  void border_color(Fl_Color c);
  // Width of the outline in pixels (0: the thinnest line; negative: none).
  // Half of it lies outside the bar: the text box inside shrinks by it,
  // the space outside starts beyond it.
  int border_width() const { return border_width_; }
  void border_width(int w);

private:
  Fl_Color bar_color_;
  Fl_Color border_color_;
  int border_width_;
};

#endif
