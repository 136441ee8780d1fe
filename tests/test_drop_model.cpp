// The drop's model under the teacher's options: the clean model kept to the
// bit, each option against a computation of its own, and the inverse.
#include "app/model/drop_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

const double E = ELEMENTARY_CHARGE;
const double PI = 3.14159265358979323846;

bool same_bits(double a, double b) {
  std::uint64_t x, y;
  std::memcpy(&x, &a, sizeof x);
  std::memcpy(&y, &b, sizeof y);
  return x == y || (std::isnan(a) && std::isnan(b));
}

double relative_error(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

// The options with the switches of `mask` on, one bit each.
Model_Options with_switches(unsigned mask) {
  Model_Options o;
  o.brownian = mask & 1;
  o.continuous = mask & 2;
  o.buoyancy = mask & 4;
  o.slip = mask & 8;
  o.sutherland = mask & 16;
  o.neutral_drops = mask & 32;
  o.hide_e = mask & 64;
  return o;
}
const unsigned ALL_SWITCHES = 128;
const unsigned PHYSICS_SWITCHES = 4 | 8 | 16;  // the ones that change a velocity

}  // namespace

// With none of buoyancy, slip and Sutherland on, every velocity is the clean
// drop_velocity's to the last bit, whatever the other switches and the
// numbers that then play no part (temperature, pressure, b).
TEST(DropModel, WithoutThePhysicsOptionsEveryVelocityIsTheCleanOne) {
  Model_Options odd_numbers;
  odd_numbers.temperature = 250;
  odd_numbers.pressure = 80000;
  odd_numbers.slip_constant = 1e-2;
  for (unsigned mask = 0; mask < ALL_SWITCHES; mask++) {
    if (mask & PHYSICS_SWITCHES) continue;
    for (const Model_Options& base : {Model_Options(), odd_numbers}) {
      Model_Options o = with_switches(mask);
      o.temperature = base.temperature;
      o.pressure = base.pressure;
      o.slip_constant = base.slip_constant;
      for (double r : {3e-7, 6e-7, 9e-7, 2.17e-7, 1.2e-6, 1e-12, 0.0})
        for (int n : {1, 3, 10})
          for (double density : {1.065, 1.403, 0.861, -1.065, 0.0, 1e308})
            for (double voltage : {299.5, 70.9, 0.0, 1e308})
              for (int s = -1; s <= 1; s++) {
                const double clean = drop_velocity(r, n * E, density, voltage, s);
                const double model = drop_velocity(r, n * E, density, voltage, s, o);
                EXPECT_TRUE(same_bits(model, clean))
                    << "switches " << mask << ", r " << r << ", n " << n << ", density " << density << ", voltage "
                    << voltage << ", field " << s << ": " << model << " != " << clean;
              }
    }
  }
}

// Sutherland's viscosity against property tables of air at atmospheric
// pressure (uPa s): within 1 % from 200 K to 400 K. Air density against the
// usual figures for dry air at 101325 Pa.
TEST(DropModel, AirAgainstTabulatedValues) {
  const struct {
    double kelvin, micropascal_seconds;
  } viscosities[] = {{200, 13.25}, {250, 15.96}, {300, 18.46}, {350, 20.82}, {400, 23.01}};
  for (const auto& t : viscosities)
    EXPECT_LT(relative_error(air_viscosity(t.kelvin), t.micropascal_seconds * 1e-6), 0.01) << t.kelvin << " K";

  const struct {
    double kelvin, kg_per_m3;
  } densities[] = {{273.15, 1.293}, {293.15, 1.204}, {313.15, 1.127}};
  for (const auto& t : densities)
    EXPECT_LT(relative_error(air_density(t.kelvin, 101325), t.kg_per_m3), 2e-3) << t.kelvin << " K";
  // An ideal gas: the density goes as the pressure.
  EXPECT_DOUBLE_EQ(air_density(293.15, 50662.5), air_density(293.15, 101325) / 2);
}

// The slip correction, worked by hand.
//
// Field off, so only weight and drag act. The drag of Stokes' law divided by
// the slip factor C = 1 + b / (p r) balances the weight:
//   6 pi eta r v / C = (4/3) pi r^3 rho g   =>   v = 2 r^2 rho g C / (9 eta).
// r = 0.6 um, rho = 1065 kg/m^3, g = 9.79 m/s^2, eta = 1.856e-5 Pa s,
// b = 8.2e-3 Pa m, p = 101325 Pa:
//   C = 1 + 8.2e-3 / (101325 * 6e-7) = 1 + 8.2e-3 / 0.060795 = 1.1348795131
//   v = 2 * 3.6e-13 * 1065 * 9.79 * 1.1348795131 / (9 * 1.856e-5)
//     = 7.506972e-9 * 1.1348795131 / 1.6704e-4 = 5.1002806084e-5 m/s,
// that is 0.051002806084 mm/s (against 0.0449037 without the slip factor:
// the drop falls 13.6 % faster).
//
// Everything on, T = 300 K, p = 95000 Pa, r = 0.8 um, 3 e, oil of
// 861 kg/m^3, 512.25 V, field up:
//   eta   = 1.458e-6 * 300^1.5 / (300 + 110.4)     = 1.8460015e-5 Pa s
//   rho_a = 95000 / (287.05 * 300)                  = 1.1031760 kg/m^3
//   C     = 1 + 8.2e-3 / (95000 * 8e-7)             = 1.1078947
//   W     = (4/3) pi (8e-7)^3 (861 - 1.1031760) 9.79 = 1.8054589e-14 N
//   E q   = (512.25 / 0.005) * 3 * 1.60217646e-19   = 4.9242893e-14 N
//   v     = (W - E q) C / (6 pi eta r)               = -1.2412724049e-4 m/s,
// rising at 0.12412724049 mm/s.
TEST(DropModel, SlipCorrectedVelocityByHand) {
  Model_Options slip;
  slip.slip = true;
  EXPECT_LT(relative_error(drop_velocity(6e-7, E, 1.065, 299.5, 0, slip), 0.051002806084), 1e-10);

  Model_Options all;
  all.buoyancy = all.slip = all.sutherland = true;
  all.temperature = 300;
  all.pressure = 95000;
  EXPECT_LT(relative_error(drop_velocity(8e-7, 3 * E, 0.861, 512.25, -1, all), -0.12412724049), 1e-10);
}

// Each physics option, alone and together, against the velocity written
// out here from Stokes' law in the form v = F / (6 pi eta r K), K the
// drag's factor, on a table of drops, inputs and temperatures.
TEST(DropModel, EveryPhysicsOptionAgainstStokesLaw) {
  for (unsigned mask = 0; mask < ALL_SWITCHES; mask += 4) {
    const Model_Options base = with_switches(mask);
    for (double T : {273.15, 293.15, 310.0})
      for (double p : {101325.0, 85000.0}) {
        Model_Options o = base;
        o.temperature = T;
        o.pressure = p;
        const double eta = o.sutherland ? 1.458e-6 * std::pow(T, 1.5) / (T + 110.4) : 1.856e-5;
        const double air = o.buoyancy ? p / (287.05 * T) : 0;
        for (double r : {2e-7, 6e-7, 1.2e-6})
          for (int s = -1; s <= 1; s++) {
            const double rho = 1065 - air, field = 299.5 / 0.005, q = 4 * E;
            const double force = 4 * PI / 3 * r * r * r * rho * 9.79 + s * field * q;
            const double factor = o.slip ? 1 / (1 + 8.2e-3 / (p * r)) : 1 + 4.62789337093653e-05 / 92340 / r;
            const double want = 1000 * force / (6 * PI * eta * r * factor);
            EXPECT_LT(relative_error(drop_velocity(r, q, 1.065, 299.5, s, o), want), 1e-13)
                << "switches " << mask << ", T " << T << ", p " << p << ", r " << r << ", field " << s;
          }
      }
  }
}

// Exact velocities give back the radius and the charge under every
// combination of the options: radii 0.2 to 1.2 um, charges 1 to 10 e, the
// field up and down, several densities, voltages and temperatures.
TEST(DropModel, InverseGivesTheDropBackUnderEveryOption) {
  const struct {
    double density, voltage;
  } inputs[] = {{1.065, 299.5}, {1.403, 70.9}, {0.861, 512.25}};
  for (unsigned mask = 0; mask < ALL_SWITCHES; mask++)
    for (double T : {273.15, 293.15, 310.0})
      for (const auto& in : inputs)
        for (double r : {2e-7, 3.7e-7, 6e-7, 8.3e-7, 1.2e-6})
          for (int n : {1, 2, 7, 10})
            for (int s : {-1, 1}) {
              Model_Options o = with_switches(mask);
              o.temperature = T;
              const double q = n * E;
              const double off = drop_velocity(r, q, in.density, in.voltage, 0, o);
              const double on = drop_velocity(r, q, in.density, in.voltage, s, o);
              const double radius = drop_radius(off, in.density, o);
              const double charge = drop_charge(radius, off, on, in.voltage, s, o);
              ASSERT_LT(relative_error(radius, r), 1e-9)
                  << "switches " << mask << ", T " << T << ", density " << in.density << ", r " << r;
              ASSERT_LT(relative_error(charge, q), 1e-9) << "switches " << mask << ", T " << T << ", density "
                                                         << in.density << ", r " << r << ", n " << n << ", field " << s;
            }
}

// The radius solvers over the whole range of their scaled equation, for the
// clean drag and the slip correction (b of 0 too, which leaves bare Stokes
// drag): every radius from 1e-100 m to 1e100 m comes back to a few units in
// the last place. This is the whole family of cubics the clean drag's
// Newton iteration sees, from the one where the correction term rules to
// the one where it no longer counts.
TEST(DropModel, RadiusToFullPrecisionOverTheWholeRange) {
  Model_Options slip, bare;
  slip.slip = bare.slip = true;
  bare.slip_constant = 0;
  for (const Model_Options& o : {Model_Options(), slip, bare})
    for (double r = 1e-100; r < 1e100; r *= 1.37) {
      const double v = drop_velocity(r, 0, 1.065, 0, 0, o);
      EXPECT_LT(relative_error(drop_radius(v, 1.065, o), r), 1e-15) << "slip " << o.slip << ", r " << r;
    }
}

// Every velocity a double can hold gives a radius or not a number, never a
// wrong radius: across the range, the radius grows as the velocity does, by
// the law of the equation. Four times the velocity is between 4^(1/3) and 2
// times the radius with the clean drag (r^3 when the correction term rules,
// r^2 when it is negligible), between 2 and 4 times with the slip
// correction (r^2 for large drops, r where the slip rules).
TEST(DropModel, EveryVelocityGivesARadiusOrNotANumber) {
  Model_Options slip;
  slip.slip = true;
  for (const Model_Options& o : {Model_Options(), slip}) {
    const double low = o.slip ? 2 : std::cbrt(4.0), high = o.slip ? 4 : 2;
    double previous = NAN;
    for (double v = 4.9e-324; std::isfinite(v); v *= 4) {
      const double r = drop_radius(v, 1.065, o);
      if (std::isnan(r)) {
        // Only with the slip correction, and only at the bottom, where the
        // radius (about u / c there) is below the smallest normal double.
        EXPECT_TRUE(o.slip) << "velocity " << v;
        EXPECT_TRUE(std::isnan(previous)) << "slip " << o.slip << ", velocity " << v;
        EXPECT_LT(v, 1e-290) << "slip " << o.slip;
        continue;
      }
      EXPECT_GT(r, 0) << v;
      if (!std::isnan(previous)) {
        EXPECT_GE(r / previous, low * (1 - 1e-14)) << "slip " << o.slip << ", velocity " << v;
        EXPECT_LE(r / previous, high * (1 + 1e-14)) << "slip " << o.slip << ", velocity " << v;
      }
      previous = r;
    }
    EXPECT_FALSE(std::isnan(previous)) << "slip " << o.slip;
  }
}

// With the slip correction, where v / A itself leaves the range of doubles
// (a velocity near the largest double over a density near the smallest, or
// the other way round) the root of r (r + c) = u is still found exactly,
// and where the root leaves it there is none. The roots are worked out here
// in long double, whose exponent holds these quotients.
TEST(DropModel, SlipRadiusWhereTheQuotientLeavesTheDoubles) {
  Model_Options slip;
  slip.slip = true;
  const long double A_per_density =
      1000.0L * 4.1887902047863905L * 1000.0L * 9.79L / (18.84955592153876L * 1.856e-05L);
  const long double c = 8.2e-3L / 101325;
  const struct {
    double v, density;
    bool exists;
  } cases[] = {
      {1e300, 1e-300, true},    // u = 2.6e588: the root 1.6e294 m
      {DBL_MAX, 1e-100, true},  // the root 6.8e198 m
      {1e-300, 1e300, false},   // u = 2.6e-612: the root 3e-605 m, below every double
      {1e-200, 1e-100, true},   // u = 2.6e-112, far below c^2: the root u / c
      {0.0449, 1.065, true},    // an ordinary drop
      {DBL_MAX, 5e-324, false}, // the root 3e309 m, beyond every double
  };
  for (const auto& t : cases) {
    SCOPED_TRACE(testing::Message() << "v " << t.v << ", density " << t.density);
    const long double u = t.v / (t.density * A_per_density);
    const long double want = 2 * u / (c + sqrtl(c * c + 4 * u));
    const double got = drop_radius(t.v, t.density, slip);
    if (!t.exists) {
      EXPECT_TRUE(std::isnan(got)) << got << " for " << (double)want;
      continue;
    }
    EXPECT_LT(std::fabs((got - want) / want), 1e-14L) << got << " for " << (double)want;
  }
}

// Where no drop could give the velocities, the answer is not a number.
TEST(DropModel, NotANumberWhereNoDropGivesTheVelocities) {
  Model_Options buoyancy;
  buoyancy.buoyancy = true;
  for (const Model_Options& o : {Model_Options(), buoyancy}) {
    for (double v : {0.0, -0.0449, double(NAN), double(INFINITY)})
      EXPECT_TRUE(std::isnan(drop_radius(v, 1.065, o))) << v;
    for (double density : {0.0, -1.065, double(NAN), double(INFINITY)})
      EXPECT_TRUE(std::isnan(drop_radius(0.0449, density, o))) << density;
  }
  // Oil lighter than the air (1 kg/m^3 against 1.2) does not fall.
  EXPECT_TRUE(std::isnan(drop_radius(0.0449, 0.001, buoyancy)));
  EXPECT_FALSE(std::isnan(drop_radius(0.0449, 0.001, Model_Options())));

  const Model_Options o;
  EXPECT_TRUE(std::isnan(drop_charge(6e-7, 0.0449, 0.09, 0, +1, o))) << "no voltage";
  for (int s : {0, 2, -2}) EXPECT_TRUE(std::isnan(drop_charge(6e-7, 0.0449, 0.09, 299.5, s, o))) << s;
  EXPECT_TRUE(std::isnan(drop_charge(NAN, 0.0449, 0.09, 299.5, +1, o)));
  EXPECT_TRUE(std::isnan(drop_charge(6e-7, 0.0449, INFINITY, 299.5, +1, o)));
  // Equal velocities: a drop without charge.
  EXPECT_EQ(drop_charge(6e-7, 0.0449, 0.0449, 299.5, -1, o), 0);
}
