// For the benchmarks that draw into an offscreen image on an X server: the
// time of one repaint, the server's share included, and the median of the
// rounds a benchmark interleaves.
#ifndef BENCH_OFFSCREEN_TIMING_H
#define BENCH_OFFSCREEN_TIMING_H

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <FL/x.H>

#include <algorithm>
#include <chrono>
#include <functional>
#include <vector>

// The median; for an even count, the mean of the two middle values.
inline double median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const size_t m = v.size() / 2;
  return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Seconds per repaint of `draw` into the offscreen image, waiting for the X
// server to finish each; `reps` repaints per measurement.
inline double time_repaint(Fl_Offscreen image, const std::function<void()>& draw, int reps) {
  const auto t = std::chrono::steady_clock::now();
  for (int i = 0; i < reps; ++i) {
    fl_begin_offscreen(image);
    draw();
    fl_end_offscreen();
    XSync(fl_display, False);
  }
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - t).count() / reps;
}

#endif
