// Internal to the library (not installed): used by its sources only.
// Powers of ten, correctly rounded on every system. std::pow(10.0, e) is
// not on all of them: the MinGW-w64 runtime's is off by several units in
// the last place for negative e (10^-2 comes out as 0.010000000000000002),
// which moves ticks that should fall on round values and adds or drops one
// at the end of a range.
#ifndef CAPLOT_DETAIL_POW10_H
#define CAPLOT_DETAIL_POW10_H

#include <charconv>
#include <cmath>
#include <string>

// 10^e rounded to the nearest double (0 below the smallest, infinity above
// the largest).
inline double ca_pow10(int e) {
  // Up to 10^22 every power is a double exactly, and so 1 / 10^k rounds
  // once; beyond, the decimal "1e<e>" is read as the compiler reads it.
  static const double exact[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                 1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (e >= 0 && e <= 22) return exact[e];
  if (e < 0 && e >= -22) return 1 / exact[-e];
  if (e > 308) return HUGE_VAL;
  if (e < -400) return 0;
  const std::string text = "1e" + std::to_string(e);
  double v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);  // out of range (below 4.9e-324) leaves 0
  return v;
}

#endif
