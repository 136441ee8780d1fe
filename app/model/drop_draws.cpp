#include "app/model/drop_draws.h"

#include "app/model/random_source.h"

#include <cmath>

namespace {

const double RADIUS_SIGMA = 0.35;
// exp(mu) of the log-normal before its ends are cut off. Cutting more off
// the top (2.6 % of the draws, above 1.2 um) than off the bottom (0.08 %,
// below 0.2 um) would move the median down, to 0.594 um, from a scale of
// 0.6 um; this scale is the root of F(0.6) = (F(0.2) + F(1.2)) / 2, F the
// log-normal's distribution function, which puts it back at 0.6 um.
const double RADIUS_SCALE = 6.065828899506301e-7;  // m

const double CHARGE_RADIUS = 1.2e-6;  // m
const double CHARGE_FRACTION = 0.8;   // probability of each further charge at CHARGE_RADIUS

bool in_range(double r) { return r >= DRAWN_RADIUS_MIN && r <= DRAWN_RADIUS_MAX; }

}  // namespace

// Both draws of a normal pair are used before the next pair is drawn.
double draw_radius(Random_Source& random) {
  for (;;) {
    double a, b;
    random.normal_pair(a, b);
    const double r = RADIUS_SCALE * std::exp(RADIUS_SIGMA * a);
    if (in_range(r)) return r;
    const double s = RADIUS_SCALE * std::exp(RADIUS_SIGMA * b);
    if (in_range(s)) return s;
  }
}

int draw_charge(double radius, Random_Source& random) {
  const double ratio = radius / CHARGE_RADIUS;
  const double p = CHARGE_FRACTION * ratio * ratio;
  int n = DRAWN_CHARGE_MIN;
  for (int i = DRAWN_CHARGE_MIN; i < DRAWN_CHARGE_MAX; i++)
    if (random.uniform() < p) n++;
  return n;
}

int xray_pulse(int charge, const Model_Options& options, Random_Source& random) {
  const double one = options.xray_one, two = options.xray_two;
  const double u = random.uniform();
  int change = 0;
  if (u < one / 2)
    change = +1;
  else if (u < one)
    change = -1;
  else if (u < one + two / 2)
    change = +2;
  else if (u < one + two)
    change = -2;
  const int lowest = options.neutral_drops ? 0 : 1;
  if (change < 0 && charge + change < lowest) change = 0;
  return charge + change;
}
