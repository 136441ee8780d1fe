// Long data series of several kinds, the same for every run (fixed seeds),
// for the tests and benchmarks of long lines. x runs from 0 to 10 unless
// the kind says otherwise.
#ifndef TESTS_SUPPORT_LONG_SERIES_H
#define TESTS_SUPPORT_LONG_SERIES_H

#include <cmath>
#include <random>
#include <string>
#include <vector>

struct Series {
  std::vector<double> x, y;
};

enum SeriesKind {
  RANDOM_WALK,   // y in about -1..1
  NOISE,         // uniform in 0..1
  STEPS,         // flat runs with jumps between a few levels
  SPIKES,        // small noise around 0 with rare spikes to +-1
  SINE,          // a few periods with a little noise
  CONSTANT,      // y = 0.5 throughout
  ONE_COLUMN,    // every x within a thousandth of 5: one pixel column
  GAPS,          // a random walk with missing values (NaN in y, in x, or both)
  REPEATED_X,    // x in steps: 40 points share each x value
  POSITIVE       // exp of a random walk, for a logarithmic axis, with a few values 0 or below
};

inline const char* series_name(SeriesKind k) {
  static const char* names[] = {"random walk", "noise", "steps",   "spikes",     "sine",
                                "constant",    "one column", "gaps", "repeated x", "positive"};
  return names[k];
}

inline Series make_series(SeriesKind kind, int n, unsigned seed = 1) {
  std::mt19937 gen(seed + unsigned(kind) * 7919u + unsigned(n));
  std::uniform_real_distribution<double> u(0, 1);
  const double nan = std::nan("");
  Series s;
  s.x.resize(size_t(n));
  s.y.resize(size_t(n));
  const double step = n > 1 ? 10.0 / (n - 1) : 0;
  double walk = 0, level = 0.5;
  for (int i = 0; i < n; ++i) {
    double x = i * step, y = 0;
    switch (kind) {
      case RANDOM_WALK:
      case GAPS:
      case POSITIVE:
        walk += (u(gen) - 0.5) * 0.02 * std::sqrt(1e5 / std::max(n, 1000));
        walk = std::max(-1.0, std::min(1.0, walk));
        y = walk;
        break;
      case NOISE:
        y = u(gen);
        break;
      case STEPS:
        if (u(gen) < 40.0 / n) level = std::floor(u(gen) * 5) / 4;
        y = level;
        break;
      case SPIKES:
        y = (u(gen) - 0.5) * 0.02;
        if (u(gen) < 30.0 / n) y = u(gen) < 0.5 ? 1 : -1;
        break;
      case SINE:
        y = std::sin(x * 2.3) * 0.9 + (u(gen) - 0.5) * 0.05;
        break;
      case CONSTANT:
        y = 0.5;
        break;
      case ONE_COLUMN:
        x = 5 + 0.001 * i / std::max(n, 1);
        y = u(gen) * 2 - 1;
        break;
      case REPEATED_X:
        x = (i / 40) * 40 * step;
        y = u(gen) * 2 - 1;
        break;
    }
    if (kind == GAPS) {
      // Runs of missing values, single ones, and one every other point
      // for a while.
      const int phase = i % 5000;
      if ((phase > 1000 && phase < 1050) || i % 997 == 3 || (phase > 3000 && phase < 3100 && i % 2))
        y = nan;
      if (i % 1499 == 7) x = nan;
    }
    if (kind == POSITIVE) {
      y = std::exp(3 * y);
      if (i % 1777 == 11) y = i % 2 ? 0 : -1;
    }
    s.x[size_t(i)] = x;
    s.y[size_t(i)] = y;
  }
  return s;
}

#endif
