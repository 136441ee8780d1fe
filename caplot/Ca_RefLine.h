// Ca_HLine and Ca_VLine: reference lines across the whole canvas, at a
// value of the y axis (a limit, a mean) or of the x axis (an event, a
// start), with an optional label.
//
//   new Ca_HLine(4.5, "limit", FL_RED, FL_DASH);   // across, at y = 4.5
//   new Ca_VLine(t0, "start");                      // upright, at x = t0
//
// The line runs across the inside of the canvas's frame, whatever the
// other axis's range, and takes no part in fitting: an axis fitted to the
// data ignores it (a line outside the range is simply not seen). Its value
// is mapped through the axis of its direction that was current when it
// was made; a value that maps to no pixel (not finite, 0 or below on a
// logarithmic axis) draws nothing.
//
// The label is copied. It is written in the line's colour beside the line,
// inside the canvas: by default at its top right (above a horizontal line
// at its right end, right of an upright line at its top). label_align()
// moves it: for a horizontal line FL_ALIGN_LEFT, FL_ALIGN_RIGHT or neither
// (centred) place it along, FL_ALIGN_BOTTOM puts it below the line; for an
// upright line FL_ALIGN_TOP, FL_ALIGN_BOTTOM or neither place it along,
// FL_ALIGN_LEFT puts it left of the line.
//
// Like every plot object, a reference line is drawn in its place among
// the canvas's objects: made before the data it lies behind it, made after
// it lies in front. Every setter asks the canvas for a full repaint.
#ifndef CA_REFLINE_H
#define CA_REFLINE_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_Object_.h>

#include <FL/Enumerations.H>
#include <string>

class CA_EXPORT Ca_RefLine : public Ca_Object_ {
public:
  void draw() override;

  // True for a line across (Ca_HLine, at a y value), false for an upright one.
  bool horizontal() const { return horizontal_; }
  // The value where the line stands, on its axis.
  double value() const { return value_; }
  void value(double v);
  // The label (copied; null or "" for none).
  const char* label() const { return label_.c_str(); }
  void label(const char* text);
  // Colour of the line and its label.
  Fl_Color color() const { return color_; }
  void color(Fl_Color c);
  // Toolkit line style (FL_SOLID, FL_DASH, ... from <FL/fl_draw.H>) and
  // pen width (0: the thin line; below 0 draws as 0).
  int line_style() const { return line_style_; }
  void line_style(int s);
  int line_width() const { return line_width_; }  // see line_style()
  void line_width(int w);                          // see line_style()
  // Where the label sits (see the top); FL_ALIGN_TOP_RIGHT by default.
  Fl_Align label_align() const { return label_align_; }
  void label_align(Fl_Align a);
  // Font and size of the label (FL_HELVETICA, 12).
  Fl_Font label_font() const { return label_font_; }
  void label_font(Fl_Font f);
  int label_size() const { return label_size_; }  // see label_font()
  void label_size(int s);                          // see label_font()

protected:
  // Made by Ca_HLine and Ca_VLine.
  Ca_RefLine(bool horizontal, double value, const char* label, Fl_Color color, int line_style, int line_width);

private:
  void changed();

  bool horizontal_;
  double value_;
  std::string label_;
  Fl_Color color_;
  int line_style_;
  int line_width_;
  Fl_Align label_align_ = FL_ALIGN_TOP_RIGHT;
  Fl_Font label_font_ = FL_HELVETICA;
  int label_size_ = 12;
};

class CA_EXPORT Ca_HLine : public Ca_RefLine {
public:
  // A line across the canvas at y = `y` of the current y axis.
  explicit Ca_HLine(double y, const char* label = nullptr, Fl_Color color = FL_BLACK, int line_style = 0,
                    int line_width = 0);
};

class CA_EXPORT Ca_VLine : public Ca_RefLine {
public:
  // An upright line across the canvas at x = `x` of the current x axis.
  explicit Ca_VLine(double x, const char* label = nullptr, Fl_Color color = FL_BLACK, int line_style = 0,
                    int line_width = 0);
};

#endif
