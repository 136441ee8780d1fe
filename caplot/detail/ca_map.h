// Internal to the library (not installed): used by its sources only.
// Mapping of one data point to pixels for the plot objects' drawing, with
// the test for missing data. A point is missing when x or y is not finite
// (NaN marks a gap in a series), or when its pixel is not (a value of 0 or
// less on a logarithmic axis): it is not drawn, and a line breaks there
// instead of running to a corner of the canvas.
#ifndef CAPLOT_DETAIL_CA_MAP_H
#define CAPLOT_DETAIL_CA_MAP_H

#include <caplot/axes/Ca_Axis_.h>

// Maps (x, y) through the two axes into (px, py); false for a missing point.
// The data is tested as well as the pixels, since an axis with equal range
// ends maps every value, NaN included, to the middle of its extent.
// On the paint's hot path the four tests are folded into one: v - v is 0
// for a finite v and NaN for an infinite or NaN one, and a sum of such
// differences is 0 only when every one of them is. (This needs IEEE
// arithmetic: the library is never built with -ffast-math.)
inline bool ca_map(const Ca_Axis_* xa, const Ca_Axis_* ya, double x, double y, double& px, double& py) {
  px = xa->to_pixel(x);
  py = ya->to_pixel(y);
  return (x - x) + (y - y) + (px - px) + (py - py) == 0;
}

#endif
