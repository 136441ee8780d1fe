// The histogram of the analysed charges, drawn with the plotting library.
//
// Every drop is one block, stacked in the bin of its charge, so the class
// can count the drops in each group. Charges are in units of 10^-19 C; the
// bins are 0.2 wide and centred on multiples of 0.2, narrow enough that the
// groups at 1.6, 3.2 and 4.8 stand well apart.
//
// The histogram only grows while drops are added: then the new blocks are
// appended to the canvas, which paints only them. Any other change (a drop
// deleted or changed, a scale that no longer holds the charges) redraws
// the canvas. Only the histogram's own canvas is touched.
#ifndef APP_NOTEBOOK_CHARGE_HISTOGRAM_H
#define APP_NOTEBOOK_CHARGE_HISTOGRAM_H

#include <vector>

class Ca_Canvas;
class Ca_X_Axis;
class Ca_Y_Axis;

class Charge_Histogram {
public:
  // Width of a bin, 10^-19 C.
  static constexpr double BIN = 0.2;

  // Builds the canvas at (x, y, w, h) and its axes below and to the left
  // of it, in the toolkit group being built. The window owns the widgets.
  // The current canvas of the plotting library stays what it was.
  Charge_Histogram(int x, int y, int w, int h);

  // Shows these charges, in 10^-19 C, one block per drop in this order.
  void show(const std::vector<double>& charges);

  // How many charges of the last show() fell outside the scale (below one
  // bin, or beyond the largest charge the scale shows).
  int off_scale() const { return off_scale_; }
  // The blocks on view.
  int blocks() const { return int(shown_.size()); }

  // The canvas and its axes: charge across, drops up. The window owns them.
  Ca_Canvas* canvas() const { return canvas_; }
  Ca_X_Axis* x_axis() const { return x_axis_; }
  Ca_Y_Axis* y_axis() const { return y_axis_; }

private:
  struct Block {
    int bin;    // the charge's bin: its centre is bin * BIN
    int level;  // drops below it in the same bin
    bool operator==(const Block& b) const { return bin == b.bin && level == b.level; }
  };
  void set_scale(double x_max, int y_max);
  void add_block(const Block& b);

  Ca_Canvas* canvas_;
  Ca_X_Axis* x_axis_;
  Ca_Y_Axis* y_axis_;
  std::vector<Block> shown_;
  double x_max_;  // the scale on view
  int y_max_;
  int off_scale_;
};

#endif
