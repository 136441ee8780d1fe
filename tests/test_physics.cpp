// The velocity of one drop: worked figures, the whole table of radii, charges
// and field directions, and absurd inputs.
#include "app/model/drop_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double E = 1.60217646e-19;  // elementary charge, C

// The model, written out here from its formula, with the products and the
// drag assembled in the documented order so that the results must agree to
// the last bit.
double expected_velocity(double r, double q, double density, double voltage, int s) {
  const double rho = 1000 * density;
  const double field = voltage / 0.005;
  const double w = 4.1887902047863905 * r * r * r * rho * 9.79;
  const double f = s == 0 ? w * 1000 : s * (field * q + s * w) * 1000;
  const double d = (18.84955592153876 * r) * ((4.62789337093653e-05 / (r * 92340) + 1) * 1.856e-05);
  return f / d;
}

}  // namespace

TEST(DropVelocity, WorkedFiguresAtTheDefaultInputs) {
  struct Case {
    double radius;
    int direction;
    double mm_per_s;  // positive: downwards
    double tolerance;
  } cases[] = {
      {6e-7, 0, 0.0449037, 5e-8},      // field off: falls under its weight
      {6e-7, -1, -0.000778, 5e-7},     // field up: almost balanced, rises slowly
      {6e-7, +1, 0.0905856, 5e-8},     // field down: falls twice as fast
      {9e-7, -1, 0.0706, 5e-5},        // heavier: still falls with the field up
      {3e-7, -1, -0.0801, 5e-5},       // lighter: rises
  };
  for (const Case& c : cases)
    EXPECT_NEAR(drop_velocity(c.radius, E, 1.065, 299.5, c.direction), c.mm_per_s, c.tolerance)
        << "radius " << c.radius << ", field " << c.direction;
}

TEST(DropVelocity, ChargePlaysNoPartWithTheFieldOff) {
  for (double r : {3e-7, 6e-7, 9e-7})
    for (int n : {2, 3}) EXPECT_EQ(drop_velocity(r, n * E, 1.065, 299.5, 0), drop_velocity(r, E, 1.065, 299.5, 0));
}

TEST(DropVelocity, EveryRadiusChargeAndDirectionToTheLastBit) {
  for (int k = 1; k <= 3; k++)
    for (int n = 1; n <= 3; n++)
      for (int s = -1; s <= 1; s++) {
        const double r = k * 3e-7, q = n * E;
        EXPECT_EQ(drop_velocity(r, q, 1.065, 299.5, s), expected_velocity(r, q, 1.065, 299.5, s))
            << "k " << k << ", n " << n << ", field " << s;
        // Inputs at which a product taken in another order, or the voltage
        // scaled by 200 instead of divided by 0.005, rounds differently.
        EXPECT_EQ(drop_velocity(r, q, 1.403, 70.9, s), expected_velocity(r, q, 1.403, 70.9, s))
            << "k " << k << ", n " << n << ", field " << s;
      }
}

TEST(DropVelocity, AbsurdInputsGiveNumbersNotFaults) {
  const double r = 6e-7;
  // A negative density makes the weight negative: the drop rises with the
  // field off, exactly as fast as it would fall.
  EXPECT_EQ(drop_velocity(r, E, -1.065, 299.5, 0), -drop_velocity(r, E, 1.065, 299.5, 0));
  // Without voltage the field direction makes no difference.
  for (int s : {-1, 1}) EXPECT_EQ(drop_velocity(r, E, 1.065, 0, s), drop_velocity(r, E, 1.065, 0, 0));
  // A density of 0 and no voltage: nothing acts on the drop.
  EXPECT_EQ(drop_velocity(r, E, 0, 0, 1), 0);

  // Beyond the range of doubles, the velocity is infinite or not a number.
  EXPECT_EQ(drop_velocity(r, E, 1e308, 299.5, 0), INFINITY);
  EXPECT_EQ(drop_velocity(r, E, 1.065, 1e308, -1), -INFINITY);
  EXPECT_TRUE(std::isnan(drop_velocity(r, E, 1e308, -1e308, 1)));  // infinite weight against infinite force
  EXPECT_TRUE(std::isnan(drop_velocity(r, E, NAN, 299.5, 0)));
  // An infinite field strength with the field off still leaves the weight alone.
  EXPECT_EQ(drop_velocity(r, E, 1.065, 1e308, 0), drop_velocity(r, E, 1.065, 299.5, 0));
}
