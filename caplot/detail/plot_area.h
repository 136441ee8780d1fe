// Internal to the library (not installed): used by its sources only.
// The plot area of a canvas, shared by the axes (which map their range onto
// it) and the legend (which sits at its corners).
#ifndef CAPLOT_DETAIL_PLOT_AREA_H
#define CAPLOT_DETAIL_PLOT_AREA_H

#include <caplot/Ca_Canvas.h>

#include <FL/Fl.H>

// The inside of the canvas's frame less its margin on every side, in wide
// integers: a margin may be absurd, and the caller decides how to bound it.
struct Ca_PlotArea {
  long long left, right, top, bottom;
};

inline Ca_PlotArea ca_plot_area(const Ca_Canvas& c) {
  const Fl_Boxtype b = c.box();
  const long long dx = Fl::box_dx(b), dy = Fl::box_dy(b), dw = Fl::box_dw(b), dh = Fl::box_dh(b);
  const long long m = c.margin(), cx = c.x(), cy = c.y();
  return {cx + dx + m, cx + c.w() + dx - dw - m, cy + dy + m, cy + c.h() + dy - dh - m};
}

#endif
