#include "app/physics.h"

#include <algorithm>
#include <cmath>

namespace {

const double KILO = 1000;                       // g/cm^3 -> kg/m^3, and N -> the mm/s scale
const double PLATE_GAP = 0.005;                 // m: the 5 mm region between the plates
const double FOUR_THIRDS_PI = 4.1887902047863905;
const double GRAVITY = 9.79;                    // m/s^2
const double SIX_PI = 18.84955592153876;
const double AIR_VISCOSITY = 1.856e-05;         // Pa s
const double CORRECTION_NUMERATOR = 4.62789337093653e-05;
const double CORRECTION_RADIUS_FACTOR = 92340;

}  // namespace

// The arithmetic order below is deliberate (products left to right, the drag
// assembled from the inside out): every position the experiment shows is
// reproducible to the last bit only with these roundings.
double drop_velocity(double radius, double charge, double density, double voltage, int field_direction) {
  const double rho = KILO * density;          // kg/m^3
  const double field = voltage / PLATE_GAP;  // V/m
  const double r = radius;
  const double s = field_direction;

  const double weight = FOUR_THIRDS_PI * r * r * r * rho * GRAVITY;
  // Net downward force, scaled so that the velocity comes out in mm/s. With
  // the field off the charge plays no part at all (not even as 0 * charge,
  // which would turn an infinite field strength into not-a-number).
  const double force = field_direction != 0 ? s * (field * charge + s * weight) * KILO : weight * KILO;
  // Stokes drag 6 pi r eta, with eta raised by a correction term that grows
  // as the radius shrinks. This is the experiment's own model of the drag;
  // it is meant to be as it is.
  const double drag = (SIX_PI * r) * ((CORRECTION_NUMERATOR / (r * CORRECTION_RADIUS_FACTOR) + 1) * AIR_VISCOSITY);
  return force / drag;
}

namespace {

// The drag coefficient of drop_velocity, in the same order of operations.
double drag(double r) {
  return (SIX_PI * r) * ((CORRECTION_NUMERATOR / (r * CORRECTION_RADIUS_FACTOR) + 1) * AIR_VISCOSITY);
}

}  // namespace

// With the field off, v = 1000 W / D. Writing W = (4 pi / 3) r^3 rho g and
// D = 6 pi eta (r + a), with a = CORRECTION_NUMERATOR / CORRECTION_RADIUS_FACTOR,
// gives v = A r^3 / (r + a) with A = 1000 (4 pi / 3) rho g / (6 pi eta), that
// is the cubic f(r) = A r^3 - v r - v a = 0. For v > 0 and A > 0 its signs
// are + - -, so it has exactly one positive root; f is convex for r > 0 and
// negative at 0, so Newton's method started above the root comes down to it
// without ever overshooting. In floating point the iterates stop decreasing
// once the root is reached to the last bit or two: that is where it ends.
double drop_radius(double field_off_velocity, double density) {
  const double v = field_off_velocity;
  const double rho = KILO * density;
  const double A = KILO * FOUR_THIRDS_PI * rho * GRAVITY / (SIX_PI * AIR_VISCOSITY);
  const double a = CORRECTION_NUMERATOR / CORRECTION_RADIUS_FACTOR;
  if (!(v > 0) || !(A > 0) || !std::isfinite(v) || !std::isfinite(A)) return NAN;

  // An upper bound of the root: A r^3 = v (r + a) <= 2 v max(r, a), so r is
  // at most sqrt(2 v / A) or cbrt(2 v a / A), whichever is larger.
  double r = std::max(std::sqrt(2 * v / A), std::cbrt(2 * v * a / A));
  if (!std::isfinite(r)) return NAN;
  for (int i = 0; i < 200; i++) {
    const double f = A * r * r * r - v * r - v * a;
    const double slope = 3 * A * r * r - v;
    const double next = r - f / slope;
    if (!(next < r)) break;
    r = next;
  }
  return r;
}

// Field on: v_on = 1000 (W + s E q) / D; field off: v_off = 1000 W / D. The
// difference is 1000 s E q / D, whatever the weight.
double drop_charge(double radius, double field_off_velocity, double field_on_velocity, double voltage,
                   int field_direction) {
  const double field = voltage / PLATE_GAP;
  const double s = field_direction;
  return s * (field_on_velocity - field_off_velocity) * drag(radius) / (KILO * field);
}
