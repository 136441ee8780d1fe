// Internal to the library (not installed): used by its sources only.
// The pixel the toolkit gives a vertex: where fl_vertex() puts a mapped
// coordinate (a double) on the window system's integer grid, in either
// series of the toolkit.
//
// FLTK 1.3 truncates the double toward zero. FLTK 1.4 first makes it a
// float (times the screen's scale factor), then truncates: a coordinate a
// hair below a whole number (389.99999999) becomes that number as a float
// and lands on it (390, where 1.3 gives 389).
//
// The column reducer (column_reducer.h) groups vertices by these pixels,
// and is exact only when it groups them as the toolkit does; with the
// toolkit's drawing scaled (1.4 on a HiDPI screen, or with
// FLTK_SCALING_FACTOR) one unit is several pixels, and it draws every vertex.
#ifndef CAPLOT_DETAIL_VERTEX_PIXEL_H
#define CAPLOT_DETAIL_VERTEX_PIXEL_H

#include <caplot/Ca_GraphicsDriver.h>

#include <cmath>

// The pixel of a coordinate v, |v| below 2^30, when drawing is unscaled.
inline int ca_vertex_pixel(double v) {
#if CA_FLTK_1_4
  return int(float(v));
#else
  return int(v);
#endif
}

// The smallest coordinate whose pixel is k or beyond, for k > 0 and below
// 2^23 (where a float holds every integer and its neighbours below).
inline double ca_vertex_pixel_start(int k) {
#if CA_FLTK_1_4
  // Halfway between k and the float below it: the float conversion rounds
  // what lies above to k, and the halfway point to whichever of the two is
  // even.
  const float f = float(k);
  const double halfway = (double(std::nextafter(f, 0.0f)) + f) / 2;
  return float(halfway) >= f ? halfway : std::nextafter(halfway, double(k));
#else
  return k;
#endif
}

// The open interval (lo, hi) of the coordinates whose pixel is c, |c| below
// 2^23. The conversion is symmetric about zero: pixel c > 0 holds
// [start(c), start(c + 1)), pixel c < 0 its mirror image, and pixel 0 holds
// (-start(1), start(1)).
inline void ca_vertex_pixel_interval(int c, double& lo, double& hi) {
  if (c > 0) {
    lo = std::nextafter(ca_vertex_pixel_start(c), -INFINITY);
    hi = ca_vertex_pixel_start(c + 1);
  } else if (c < 0) {
    lo = -ca_vertex_pixel_start(1 - c);
    hi = std::nextafter(-ca_vertex_pixel_start(-c), INFINITY);
  } else {
    lo = -ca_vertex_pixel_start(1);
    hi = ca_vertex_pixel_start(1);
  }
}

// Whether the current drawing puts one unit on one pixel, the only case in
// which the functions above give the toolkit's pixels.
inline bool ca_vertex_pixels_unscaled() {
#if CA_FLTK_1_4
  return fl_graphics_driver->scale() == 1;
#else
  return true;
#endif
}

#endif
