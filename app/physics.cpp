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
// is the cubic A r^3 = v (r + a).
//
// Solved in scaled units, so that no intermediate value overflows or
// underflows whatever the inputs: with r = a x the cubic becomes
// x^3 = p (x + 1), p = v / (A a^2), and p is carried as a mantissa and a
// power of two (v / density spans far more than a double holds). With
// x = 2^j z, j chosen from p's exponent (j about half of it when p is large
// and the root near sqrt(p), about a third when p is small and the root near
// cbrt(p)), it becomes z^3 = B z + C with B and C at most a few units and
// one of them at least 1/2. Its signs are + - -, so it has exactly one
// positive root; it is convex for z > 0 and not positive at 0, so Newton's
// method started above the root comes down to it without ever overshooting.
// In floating point the iterates stop decreasing once the root is reached to
// the last bit or two: that is where it ends.
//
// The root is a x, as a power of two times a x's mantissa: only a radius
// beyond the largest double has no exact answer (not a number then). The
// smallest root any positive double inputs give is about 5e-218 m, far
// above the subnormal range, where a radius would lose its precision.
double drop_radius(double field_off_velocity, double density) {
  const double v = field_off_velocity;
  if (!(v > 0) || !(density > 0) || !std::isfinite(v) || !std::isfinite(density)) return NAN;
  const double a = CORRECTION_NUMERATOR / CORRECTION_RADIUS_FACTOR;
  // A a^2 per unit of density, g/cm^3.
  const double A_a2_per_density = KILO * FOUR_THIRDS_PI * KILO * GRAVITY / (SIX_PI * AIR_VISCOSITY) * a * a;

  // p = v / (density A a^2) = mantissa * 2^exponent.
  int v_exponent, density_exponent, p_exponent;
  const double v_mantissa = std::frexp(v, &v_exponent);
  const double density_mantissa = std::frexp(density, &density_exponent);
  const double p_mantissa = std::frexp(v_mantissa / density_mantissa / A_a2_per_density, &p_exponent);
  p_exponent += v_exponent - density_exponent;

  // j = floor(p_exponent / 2) for a large p, floor(p_exponent / 3) for a small one.
  const int j = p_exponent >= 0 ? p_exponent / 2 : -((2 - p_exponent) / 3);
  const double B = std::ldexp(p_mantissa, p_exponent - 2 * j);
  const double C = std::ldexp(p_mantissa, p_exponent - 3 * j);

  // An upper bound of the root: z^3 = B z + C <= 2 max(B z, C), so z is at
  // most sqrt(2 B) or cbrt(2 C), whichever is larger.
  double z = std::max(std::sqrt(2 * B), std::cbrt(2 * C));
  for (int i = 0; i < 200; i++) {
    const double f = z * z * z - B * z - C;
    const double slope = 3 * z * z - B;
    const double next = z - f / slope;
    if (!(next < z)) break;
    z = next;
  }
  const double r = std::ldexp(a * z, j);
  return std::isfinite(r) ? r : NAN;
}

// Field on: v_on = 1000 (W + s E q) / D; field off: v_off = 1000 W / D. The
// difference is 1000 s E q / D, whatever the weight.
double drop_charge(double radius, double field_off_velocity, double field_on_velocity, double voltage,
                   int field_direction) {
  const double field = voltage / PLATE_GAP;
  const double s = field_direction;
  return s * (field_on_velocity - field_off_velocity) * drag(radius) / (KILO * field);
}
