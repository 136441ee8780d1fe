// A push button whose label is never wider than the button.
//
// Button texts are set for the platform's usual sans font at the toolkit's
// normal size; a machine with wider fonts would draw them past the button's
// edges and into its neighbours. Before a label is drawn it is measured,
// and when it does not fit the inside of the button's box it is drawn at
// the largest font size that fits. Position, size and text stay as given;
// a label that fits keeps its size.
//
// labelsize() is the size drawn. The size asked for is the one set last
// from outside (labelsize(n) by the program, or by a Scaled_Window that
// scales the button): it is fitted again whenever it, the label or the
// button's size changes.
#ifndef APP_WIDGETS_FITTED_BUTTON_H
#define APP_WIDGETS_FITTED_BUTTON_H

#include <FL/Fl_Button.H>

class Fitted_Button : public Fl_Button {
public:
  Fitted_Button(int x, int y, int w, int h, const char* label = 0);

  // Fits the label when needed, then draws as Fl_Button does.
  void draw() override;
  // A new size: the label is fitted again, from the size asked for.
  void resize(int x, int y, int w, int h) override;

  // The label size asked for (the size drawn when it fits).
  int wanted_size() const { return wanted_size_; }

private:
  void fit_label();

  const char* fitted_label_;  // the label last fitted; null: none yet
  int fitted_size_;           // the size the last fit chose; 0: to be fitted
  int wanted_size_;           // the label size asked for; 0 until the first fit
};

#endif
