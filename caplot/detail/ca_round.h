// Internal to the library (not installed): used by its sources only.
// Conversion of a mapped pixel coordinate (a double) to the int the toolkit
// takes: int(v + 0.5), truncating toward zero. Values out of the range the
// toolkit can place are clamped, and NaN gives 0, so that odd data never
// makes the conversion itself undefined.
#ifndef CAPLOT_DETAIL_CA_ROUND_H
#define CAPLOT_DETAIL_CA_ROUND_H

inline int ca_round(double v) {
  const double limit = 1 << 30;
  v += 0.5;
  if (!(v == v)) return 0;
  if (v > limit) return int(limit);
  if (v < -limit) return -int(limit);
  return int(v);
}

#endif
