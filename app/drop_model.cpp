#include "app/drop_model.h"

#include "app/drop_constants.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace {

const double AIR_GAS_CONSTANT = 287.05;  // J/(kg K): the specific gas constant of dry air
const double SUTHERLAND_C = 1.458e-6;    // kg/(m s K^0.5)
const double SUTHERLAND_S = 110.4;       // K
// The clean model's correction as a length: D = 6 pi eta (r + a).
const double CORRECTION_LENGTH = CORRECTION_NUMERATOR / CORRECTION_RADIUS_FACTOR;

double viscosity(const Model_Options& o) { return o.sutherland ? air_viscosity(o.temperature) : AIR_VISCOSITY; }

// Oil density less, with buoyancy, that of the air: kg/m^3.
double effective_density(double density, const Model_Options& o) {
  double rho = DROP_KILO * density;
  if (o.buoyancy) rho -= air_density(o.temperature, o.pressure);
  return rho;
}

// The positive root of r^3 / (r + a) = u, for u and a normal and positive.
//
// Scaled by s = max(sqrt(u), cbrt(u a)), r = s y turns the equation into
// y^3 - P y - Q = 0 with P = u / s^2 and Q = u a / s^3, both in [0, 1] and
// one of them 1 (to a few roundings): whatever u and a, Newton's method
// sees a cubic from one family, with no overflow or underflow on the way.
// Its root lies in [1, 1.3248]: y^3 = P y + Q <= y + 1 bounds it above by
// the root of y^3 = y + 1 (1.32472), and y^3 >= y (P = 1) or y^3 >= 1
// (Q = 1) below by 1. The cubic is convex for y > 0 and its slope 3 y^2 - P
// is at least 2 on [1, 4/3], so Newton's method started at 4/3, above the
// root, comes down to it without overshooting. Its error e (above the
// root) goes to e^2 (3 y* + 2 e) / (3 (y* + e)^2 - P) <= e^2 (3 + 2 e) / 2:
// from at most 0.334 to 0.20, 0.071, 7.9e-3, 9.3e-5, 1.3e-8, 2.5e-16, that
// is to the last bit within 7 steps. In floating point the iterates stop
// decreasing once the root is reached to a bit or two, which ends the loop;
// the bound on the steps is a guard that the argument says is never met.
double correction_root(double u, double a) {
  const double s = std::max(std::sqrt(u), std::cbrt(u) * std::cbrt(a));
  const double p = u / s / s;
  const double q = p * (a / s);
  double y = 4.0 / 3;
  for (int i = 0; i < 16; i++) {
    const double next = y - ((y * y - p) * y - q) / (3 * y * y - p);
    if (!(next < y)) break;
    y = next;
  }
  return s * y;
}

// The positive root of r (r + c) = u, for u normal and positive and c not
// negative: a quadratic, r = -c/2 + sqrt(c^2/4 + u), written without the
// difference (which would cancel when c is large) as u / (c/2 + sqrt(c^2/4
// + u)), with hypot to keep c^2 from overflowing. Every operation adds
// positive numbers, so the root comes to a few units in the last place with
// no iteration at all.
double slip_root(double u, double c) {
  const double h = c / 2;
  return u / (h + std::hypot(h, std::sqrt(u)));
}

}  // namespace

double air_density(double temperature, double pressure) { return pressure / (AIR_GAS_CONSTANT * temperature); }

double air_viscosity(double temperature) {
  return SUTHERLAND_C * temperature * std::sqrt(temperature) / (temperature + SUTHERLAND_S);
}

// The clean drag keeps drop_velocity's order of operations to the bit; only
// the viscosity may differ.
double drag_coefficient(double radius, const Model_Options& options) {
  const double r = radius;
  const double eta = viscosity(options);
  if (options.slip) return SIX_PI * r * eta / (1 + options.slip_constant / (options.pressure * r));
  return (SIX_PI * r) * ((CORRECTION_NUMERATOR / (r * CORRECTION_RADIUS_FACTOR) + 1) * eta);
}

// The same arithmetic as the clean drop_velocity, with the density and the
// drag of the model in force.
double drop_velocity(double radius, double charge, double density, double voltage, int field_direction,
                     const Model_Options& options) {
  const double rho = effective_density(density, options);
  const double field = voltage / PLATE_GAP;
  const double r = radius;
  const double s = field_direction;
  const double weight = FOUR_THIRDS_PI * r * r * r * rho * GRAVITY;
  const double force = field_direction != 0 ? s * (field * charge + s * weight) * DROP_KILO : weight * DROP_KILO;
  return force / drag_coefficient(r, options);
}

// With the field off, v = 1000 W / D, W = (4 pi / 3) r^3 rho g. With
// A = 1000 (4 pi / 3) rho g / (6 pi eta) and u = v / A:
//   clean drag D = 6 pi eta (r + a):          r^3 / (r + a) = u, a cubic;
//   slip   D = 6 pi eta r / (1 + c / r):       r (r + c) = u, c = b / p.
// u must be a normal double for the root to come out exact: below, it has
// lost digits to underflow; above, it has overflowed (an absurd density).
double drop_radius(double field_off_velocity, double density, const Model_Options& options) {
  const double v = field_off_velocity;
  const double A = DROP_KILO * FOUR_THIRDS_PI * effective_density(density, options) * GRAVITY /
                   (SIX_PI * viscosity(options));
  if (!(v > 0) || !std::isfinite(v) || !(A > 0) || !std::isfinite(A)) return NAN;
  const double u = v / A;
  if (!(u >= DBL_MIN) || !std::isfinite(u)) return NAN;
  const double r = options.slip ? slip_root(u, options.slip_constant / options.pressure)
                                : correction_root(u, CORRECTION_LENGTH);
  return r >= DBL_MIN && std::isfinite(r) ? r : NAN;
}

// Field on: v_on = 1000 (W + s E q) / D; field off: v_off = 1000 W / D. The
// difference is 1000 s E q / D, whatever the weight.
double drop_charge(double radius, double field_off_velocity, double field_on_velocity, double voltage,
                   int field_direction, const Model_Options& options) {
  if (field_direction != -1 && field_direction != 1) return NAN;
  const double field = voltage / PLATE_GAP;
  const double s = field_direction;
  const double q = s * (field_on_velocity - field_off_velocity) * drag_coefficient(radius, options) /
                   (DROP_KILO * field);
  return std::isfinite(q) ? q : NAN;
}
