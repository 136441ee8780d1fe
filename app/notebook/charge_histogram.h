// The histogram of the analysed charges, drawn with the plotting library;
// or, switched to differences, of the sizes of the changes of the drops'
// charges between two charge states (X-ray pulses).
//
// Every charge is one block, stacked in the bin of its value, so the class
// can count the drops in each group. Charges are in units of 10^-19 C; the
// bins are 0.2 wide and centred on multiples of 0.2, narrow enough that the
// groups at 1.6, 3.2 and 4.8 stand well apart. The histogram shows values
// only: no mark or value of the elementary charge, which the class finds.
//
// The histogram only grows while drops are added: then the new blocks are
// appended to the canvas, which paints only them. Any other change (a drop
// deleted or changed, a scale that no longer holds the charges) redraws
// the canvas. Only the histogram's own canvas is touched. A change to the
// last drop, or a drop added, costs the same however many drops are shown.
#ifndef APP_NOTEBOOK_CHARGE_HISTOGRAM_H
#define APP_NOTEBOOK_CHARGE_HISTOGRAM_H

#include <cstddef>
#include <vector>

class Ca_Canvas;
class Ca_Object_;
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

  // Whether it shows the sizes of changes of charge rather than charges:
  // then a change of 0 (a pulse that changed nothing) has its bin on the
  // scale, and the axis is named "|Δq|". Set before show(), which shows the
  // values anew; false at first.
  void differences(bool d);
  bool differences() const { return lowest_bin_ == 0; }

  // Shows these charges, in 10^-19 C, one block per drop in this order; a
  // drop whose charge is not a number (not analysed) has no block.
  void show(const std::vector<double>& charges);
  // Drop `index` has this charge now (not a number: none); an index one
  // past the last adds a drop. The blocks of the drops before it stay.
  void change(size_t index, double charge);

  // How many charges fell outside the scale (below the lowest bin, or
  // beyond the largest charge the scale shows).
  int off_scale() const { return off_scale_; }
  // The blocks on view.
  int blocks() const { return blocks_; }

  // The canvas and its axes: charge across, drops up. The window owns them.
  Ca_Canvas* canvas() const { return canvas_; }
  Ca_X_Axis* x_axis() const { return x_axis_; }
  Ca_Y_Axis* y_axis() const { return y_axis_; }

private:
  // A drop's place in the plot.
  struct Block {
    int bin;    // the charge's bin: its centre is bin * BIN; NONE or OFF_SCALE without a block
    int level;  // drops below it in the same bin
    bool operator==(const Block& b) const { return bin == b.bin && level == b.level; }
    bool operator!=(const Block& b) const { return !(*this == b); }
  };
  enum { NONE = -1, OFF_SCALE = -2 };
  void set_scale(double x_max, int y_max);
  // The drops from `first` on have new charges in charges_: their blocks
  // are found again and what moved is redrawn.
  void update_from(size_t first);
  Block block_of(double charge);
  void add_bar(size_t drop);

  Ca_Canvas* canvas_;
  Ca_X_Axis* x_axis_;
  Ca_Y_Axis* y_axis_;
  std::vector<double> charges_;  // per drop, 10^-19 C
  std::vector<Block> shown_;     // per drop
  std::vector<Ca_Object_*> bars_;  // per drop, its block on the canvas (null without)
  std::vector<int> height_;      // per bin, the drops in it
  double x_max_;  // the scale on view
  int y_max_;
  int lowest_bin_;  // 1 for charges, 0 for the sizes of changes
  int off_scale_;
  int blocks_;
};

#endif
