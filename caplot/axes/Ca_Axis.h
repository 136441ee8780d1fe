// Ca_X_Axis and Ca_Y_Axis: the horizontal and the vertical axis widget.
//
// A Ca_X_Axis maps data values to pixel columns of its canvas, a Ca_Y_Axis
// to pixel rows (range_min at the bottom unless CA_REVERSED). Both draw
// their scale in their own rectangle (draw()) and paint grid lines across
// the canvas on the canvas's request (paint_grid()). See Ca_Axis_ for the
// range, the mapping and the configuration.
//
// Strings: the label (the axis title) is the toolkit's widget label,
// borrowed as the toolkit borrows it (copy_label() copies; Ca_Plot's
// titles are copied).
//
// Destroying an axis deletes the plot objects bound to it in its direction.
// When it was the canvas's current axis of its direction, the newest other
// axis of that direction on the canvas becomes current, or none.
#ifndef CA_AXIS_H
#define CA_AXIS_H

#include <caplot/Ca_Export.h>
#include <caplot/axes/Ca_Axis_.h>

class CA_EXPORT Ca_X_Axis : public Ca_Axis_ {
public:
  // Default tick layout: CA_TICKS_RIGHT_TOP, no axis line.
  Ca_X_Axis(int x, int y, int w, int h, const char* label = nullptr);
  ~Ca_X_Axis() override;

  int first_pixel() const override;
  int last_pixel() const override;
  void make_current() override;
  void paint_grid() override;
  // Draws the scale in the axis's own box: axis line, ticks and labels.
  void draw() override;
};

class CA_EXPORT Ca_Y_Axis : public Ca_Axis_ {
public:
  // Default tick layout: CA_AXIS_LINE (ticks on the right edge, axis line).
  Ca_Y_Axis(int x, int y, int w, int h, const char* label = nullptr);
  ~Ca_Y_Axis() override;

  int first_pixel() const override;
  int last_pixel() const override;
  void make_current() override;
  void paint_grid() override;
  // Draws the scale in the axis's own box: axis line, ticks and labels.
  void draw() override;
};

#endif
