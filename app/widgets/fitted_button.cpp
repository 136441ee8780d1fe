#include "app/widgets/fitted_button.h"

#include <FL/Fl.H>
#include <cstring>

Fitted_Button::Fitted_Button(int x, int y, int w, int h, const char* label)
    : Fl_Button(x, y, w, h, label), fitted_label_(0), fitted_size_(0), wanted_size_(0) {}

void Fitted_Button::draw() {
  // Measured here rather than at construction: measuring text needs the
  // display, and the window is built before it is shown.
  if (label() != fitted_label_ || labelsize() != fitted_size_) fit_label();
  Fl_Button::draw();
}

void Fitted_Button::resize(int x, int y, int w, int h) {
  Fl_Button::resize(x, y, w, h);
  // Back to the size asked for, so that a size set right after this (a
  // scaled window sets geometry, then sizes) is taken as the new wish.
  if (fitted_size_) labelsize(wanted_size_);
  fitted_size_ = 0;
}

void Fitted_Button::fit_label() {
  // A size other than the one the last fit chose was set from outside.
  if (labelsize() != fitted_size_) wanted_size_ = labelsize();
  fitted_label_ = label();
  labelsize(wanted_size_);
  fitted_size_ = wanted_size_;
  if (!label() || !*label()) return;
  // The toolkit centres the label in the inside of the box. A glyph's ink
  // can stand a pixel beyond its advance width, so one pixel on each side
  // is kept free.
  const int room = w() - Fl::box_dw(box()) - 2;
  for (int size = wanted_size_; size > 1; size--) {
    labelsize(size);
    fitted_size_ = size;
    int lw = 0, lh = 0;
    measure_label(lw, lh);
    if (lw <= room) return;
  }
}
