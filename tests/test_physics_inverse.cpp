// The inverse of the velocity model: velocities computed by the model itself
// give back the radius and the charge of the drop that produced them.
#include "app/physics.h"

#include <gtest/gtest.h>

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
