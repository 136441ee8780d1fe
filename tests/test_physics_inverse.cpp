// The inverse of the velocity model: velocities computed by the model itself
// give back the radius and the charge of the drop that produced them.
#include "app/model/drop_model.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>

namespace {

double relative_error(double got, double want) { return std::fabs(got - want) / std::fabs(want); }

}  // namespace

// Every radius and charge of a spray, timed with the field off and then with
// the field up, down, or both (the charge then the mean of the two), at the
// default inputs and at two other pairs of density and voltage.
TEST(DropInverse, EveryRadiusChargeAndFieldGivesTheDropBack) {
  const struct {
    double density, voltage;
  } inputs[] = {{1.065, 299.5}, {1.403, 70.9}, {0.861, 512.25}};
  enum { UP, DOWN, BOTH };
  for (const auto& in : inputs)
    for (int k = 1; k <= 3; k++)
      for (int n = 1; n <= 3; n++)
        for (int on : {UP, DOWN, BOTH}) {
          SCOPED_TRACE(testing::Message() << "density " << in.density << ", voltage " << in.voltage << ", k " << k
                                          << ", n " << n << ", field " << on);
          const double r = k * 3e-7, q = n * ELEMENTARY_CHARGE;
          const double off = drop_velocity(r, q, in.density, in.voltage, 0);
          const double radius = drop_radius(off, in.density);
          EXPECT_LT(relative_error(radius, r), 1e-9) << radius;

          const double up = drop_charge(radius, off, drop_velocity(r, q, in.density, in.voltage, -1), in.voltage, -1);
          const double down = drop_charge(radius, off, drop_velocity(r, q, in.density, in.voltage, +1), in.voltage, +1);
          const double charge = on == UP ? up : on == DOWN ? down : (up + down) / 2;
          EXPECT_LT(relative_error(charge, q), 1e-9) << charge;
        }
}

// The root is found to the last bits, not merely to the tolerance above:
// the velocity of the radius found is the velocity it was found from.
TEST(DropInverse, RadiusToFullDoublePrecision) {
  for (double r : {3e-7, 6e-7, 9e-7, 1e-8, 2.5e-6, 1e-4}) {
    const double v = drop_velocity(r, 0, 1.065, 299.5, 0);
    const double radius = drop_radius(v, 1.065);
    EXPECT_LT(relative_error(radius, r), 4e-16) << r;
    EXPECT_LT(relative_error(drop_velocity(radius, 0, 1.065, 299.5, 0), v), 8e-16) << r;
  }
}

// Velocities no drop could have give no radius, never a wrong one or a hang.
TEST(DropInverse, NoRadiusForADropThatDoesNotFall) {
  for (double v : {0.0, -0.0449, double(NAN), double(INFINITY), -double(INFINITY)})
    EXPECT_TRUE(std::isnan(drop_radius(v, 1.065))) << v;
  for (double density : {0.0, -1.065, double(NAN), double(INFINITY)}) EXPECT_TRUE(std::isnan(drop_radius(0.0449, density))) << density;
  // Tiny and huge, but real: a radius, still exact.
  for (double r : {1e-12, 1e-2}) {
    const double v = drop_velocity(r, 0, 1.065, 299.5, 0);
    EXPECT_LT(relative_error(drop_radius(v, 1.065), r), 1e-12) << r;
  }
  EXPECT_FALSE(std::isfinite(drop_charge(6e-7, 0.0449, 0.09, 0, +1))) << "no voltage, no charge";
}

// Where the cubic's terms overflow or underflow a double while its root
// does not, the root is still found, exact to 1e-9; where the root itself
// is beyond the largest double there is no radius, never a wrong one. The
// expected roots come from the model itself: far above the correction
// length (0.5 nm) the velocity grows as the radius squared, far below it as
// the radius cubed, each to within the ratio of the two lengths; and the
// root depends on velocity and density only through their ratio, so a
// ratio of ordinary size gives the radius of that velocity at density 1.
TEST(DropInverse, ExactWhereTheCubicsTermsOverflowOrUnderflow) {
  const double large = 100, v_large = drop_velocity(large, 0, 1, 0, 0);  // m, mm/s: 2e11 times 0.5 nm
  const double small = 1e-20, v_small = drop_velocity(small, 0, 1, 0, 0);
  enum { SQUARE, CUBE, ORDINARY };
  const struct {
    double v, density;
    int law;
  } cases[] = {
      {1e300, 1.065, SQUARE},    // the root 2.8e144 m: the old answer was 4.0e144
      {DBL_MAX, 1.065, SQUARE},  //
      {0.0449, 1e-300, SQUARE},  // a ratio of 4e298
      {1e308, 1e-310, SQUARE},   // a ratio of 1e618, beyond any double; the root 9e303 m
      {DBL_MAX, 5e-324, SQUARE}, // the root 1.7e310 m: beyond the largest double
      {1e-320, 1.065, CUBE},     // the root 3.4e-114 m: the old answer was 0
      {5e-324, 1e300, CUBE},     // the smallest ratio
      {1e-300, 1e-300, ORDINARY},
      {1e300, 1e300, ORDINARY},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "v " << c.v << ", density " << c.density);
    const long double ratio = (long double)c.v / c.density;
    const double got = drop_radius(c.v, c.density);
    if (c.law == ORDINARY) {
      EXPECT_LT(std::fabs(drop_velocity(got, 0, 1, 0, 0) / (double)ratio - 1), 1e-15) << got;
      continue;
    }
    const long double want =
        c.law == SQUARE ? large * sqrtl(ratio / v_large) : small * cbrtl(ratio / v_small);
    if (want > DBL_MAX)
      EXPECT_TRUE(std::isnan(got)) << got;
    else
      EXPECT_LT(std::fabs((got - want) / want), 1e-9L) << got << " for " << (double)want;
  }
}
