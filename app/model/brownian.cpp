#include "app/model/brownian.h"

#include "app/model/drop_model.h"
#include "app/model/random_source.h"

#include <cmath>

namespace {

const double MM_PER_M = 1000;

}  // namespace

Displacement brownian_displacement(double radius, const Model_Options& options, Random_Source& random) {
  const double variance = 2 * BOLTZMANN * options.temperature * BROWNIAN_TIME_STEP / drag_coefficient(radius, options);
  const double sigma = std::sqrt(variance) * MM_PER_M;
  double a, b;
  random.normal_pair(a, b);
  return {a * sigma, b * sigma};
}

// Mirroring at both sides repeats with a period of twice the width: fold
// into one period (fmod is exact), then mirror the second half.
double reflect_at_sides(double x) {
  const double period = 2 * REGION_WIDTH;
  double folded = std::fmod(x, period);
  if (folded < 0) folded += period;
  return folded > REGION_WIDTH ? period - folded : folded;
}
