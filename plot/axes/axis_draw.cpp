#include "plot/axes/Ca_Axis.h"

#include <FL/fl_draw.H>

// Placeholder until the scale drawing lands: background only.
void Ca_X_Axis::draw() {
  if (box() != FL_NO_BOX) draw_box();
}
void Ca_Y_Axis::draw() {
  if (box() != FL_NO_BOX) draw_box();
}
