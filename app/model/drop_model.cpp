#include "app/model/drop_model.h"

#include "app/model/drop_constants.h"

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

// A positive number as mantissa * 2^exponent, the mantissa in [0.5, 1): the
// quotients of the equations below, which may lie far beyond the range of
// a double when a velocity near the largest double meets a density near
// the smallest, or the other way round.
struct Scaled {
  double mantissa;
  int exponent;
};

// v / (w d) for v and w positive (subnormal ones too) and d positive and
// normal: formed from the mantissas, so that nothing overflows or
// underflows on the way.
Scaled quotient(double v, double w, double d) {
  int ev, ew, e;
  const double mv = std::frexp(v, &ev), mw = std::frexp(w, &ew);
  const double m = std::frexp(mv / mw / d, &e);
  return {m, e + ev - ew};
}

// floor(n / k) for k > 0, a negative n too.
int floor_div(int n, int k) { return n >= 0 ? n / k : -((k - 1 - n) / k); }

// The positive root of r^3 = u (r + a), in metres, for u = p a^2 given as p.
//
// With r = a x the cubic becomes x^3 = p (x + 1). With x = 2^j z, j chosen
// from p's exponent (j about half of it when p is large and the root near
// sqrt(p), about a third when p is small and the root near cbrt(p)), it
// becomes z^3 = B z + C with B and C at most a few units and one of them at
// least 1/2. Its signs are + - -, so it has exactly one positive root; it
// is convex for z > 0 and not positive at 0, so Newton's method started
// above the root comes down to it without ever overshooting. It starts at
// max(sqrt(2 B), cbrt(2 C)), a bound of the root (z^3 = B z + C <= 2 max(B
// z, C)) and at most 2^(1/2) times it; from there the error shrinks
// quadratically, to the last bit within a handful of steps. In floating
// point the iterates stop decreasing once the root is reached to a bit or
// two: that ends the loop, whose bound is a guard the argument says is
// never met.
//
// The root is a x, a power of two times a z: only a radius beyond the
// largest double has no exact answer. The smallest root any positive
// double inputs give is about 5e-218 m, far above the subnormal range,
// where a radius would lose its precision.
double correction_root(Scaled p, double a) {
  const int j = p.exponent >= 0 ? p.exponent / 2 : floor_div(p.exponent, 3);
  const double B = std::ldexp(p.mantissa, p.exponent - 2 * j);
  const double C = std::ldexp(p.mantissa, p.exponent - 3 * j);
  double z = std::max(std::sqrt(2 * B), std::cbrt(2 * C));
  for (int i = 0; i < 200; i++) {
    const double f = z * z * z - B * z - C;
    const double slope = 3 * z * z - B;
    const double next = z - f / slope;
    if (!(next < z)) break;
    z = next;
  }
  return std::ldexp(a * z, j);
}

// The positive root of r (r + c) = u, in metres, for c finite and not
// negative: a quadratic, solved as a sum of positive terms (never as the
// difference -c/2 + sqrt(c^2/4 + u), which cancels when c is large), in
// one of two scalings, by whichever term rules:
//   u at least about c^2: the root is near sqrt(u). With r = 2^j y,
//     j = floor(e_u / 2): y^2 + K y = Q, Q = u 2^-2j in [0.5, 2) and
//     K = c 2^-j below 1.5, so y = Q / (K/2 + hypot(K/2, sqrt(Q)));
//   u below c^2: the root is near u / c. With r = 2^j y, j = e_u - e_c:
//     G y^2 + y = L, L = m_u / m_c in (0.5, 2) and G = 2^(e_u - 2 e_c) / m_c
//     at most 1, so y = 2 L / (1 + sqrt(1 + 4 G L)).
// Every operation adds positive numbers or scales by a power of two, so the
// root comes to a few units in the last place with no iteration, whatever
// the sizes of u and c. Only a root beyond the range of normal doubles has
// no exact answer: the linear case gives roots as small as u / c.
double slip_root(Scaled u, double c) {
  int ec = 0;
  const double mc = c > 0 ? std::frexp(c, &ec) : 0;
  if (c == 0 || u.exponent >= 2 * ec) {
    const int j = floor_div(u.exponent, 2);
    const double Q = std::ldexp(u.mantissa, u.exponent - 2 * j);
    const double h = c > 0 ? std::ldexp(mc, ec - j) / 2 : 0;
    return std::ldexp(Q / (h + std::hypot(h, std::sqrt(Q))), j);
  }
  const double L = u.mantissa / mc;
  const double G = std::ldexp(1 / mc, u.exponent - 2 * ec);
  return std::ldexp(2 * L / (1 + std::sqrt(1 + 4 * G * L)), u.exponent - ec);
}

}  // namespace

Model_Options velocity_model(const Model_Options& o) {
  Model_Options v;
  v.buoyancy = o.buoyancy;
  v.slip = o.slip;
  v.sutherland = o.sutherland;
  if (o.buoyancy || o.sutherland) v.temperature = o.temperature;
  if (o.buoyancy || o.slip) v.pressure = o.pressure;
  if (o.slip) v.slip_constant = o.slip_constant;
  return v;
}

double air_density(double temperature, double pressure) { return pressure / (AIR_GAS_CONSTANT * temperature); }

double air_viscosity(double temperature) {
  return SUTHERLAND_C * temperature * std::sqrt(temperature) / (temperature + SUTHERLAND_S);
}

double slip_constant_at(double temperature, double at_20_celsius) {
  const double t20 = 293.15;
  return at_20_celsius * (air_viscosity(temperature) * std::sqrt(temperature)) / (air_viscosity(t20) * std::sqrt(t20));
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

// With the field off, v = 1000 W / D, W = (4 pi / 3) r^3 rho g, rho the oil
// density less, with buoyancy, the air's. With A = 1000 (4 pi / 3) rho g /
// (6 pi eta) and u = v / A:
//   clean drag D = 6 pi eta (r + a):          r^3 / (r + a) = u, a cubic;
//   slip   D = 6 pi eta r / (1 + c / r):       r (r + c) = u, c = b / p.
// u is carried as a mantissa and a power of two (v / density spans far more
// than a double holds), as is u / a^2 for the cubic.
double drop_radius(double field_off_velocity, double density, const Model_Options& options) {
  const double v = field_off_velocity;
  if (!(v > 0) || !std::isfinite(v) || !std::isfinite(density)) return NAN;
  // In g/cm^3, as typed: 1000 times the density could overflow.
  const double rho =
      options.buoyancy ? density - air_density(options.temperature, options.pressure) / DROP_KILO : density;
  if (!(rho > 0)) return NAN;
  // A per unit of density; not a number for a viscosity beyond the range of
  // doubles (at temperatures no air has).
  const double A = DROP_KILO * FOUR_THIRDS_PI * DROP_KILO * GRAVITY / (SIX_PI * viscosity(options));
  if (!(A > 0) || !std::isfinite(A)) return NAN;
  double r;
  if (options.slip) {
    const double c = options.slip_constant / options.pressure;
    if (!std::isfinite(c)) return NAN;
    r = slip_root(quotient(v, rho, A), c);
  } else {
    r = correction_root(quotient(v, rho, A * CORRECTION_LENGTH * CORRECTION_LENGTH), CORRECTION_LENGTH);
  }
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
