// The velocity of one drop: worked figures, the statics of the field's force
// against the weight over a table of radii, charges and field directions,
// Stokes' law for large drops, and absurd inputs. The expected values come
// from textbook physics, never from the program's own formula.
#include "app/model/drop_model.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double E = 1.60217646e-19;  // elementary charge, C
const double PI = 3.14159265358979323846;
const double G = 9.79;           // m/s^2, the model's gravity
const double GAP = 0.005;        // m between the plates
const double AIR = 1.856e-5;     // Pa s, the air's viscosity

// A drop's weight, from its radius (m) and the oil's density (g/cm^3): the
// textbook sphere, not the program's formula.
double weight(double r, double density) { return 4.0 / 3.0 * PI * r * r * r * 1000 * density * G; }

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

// Statics, whatever the drag: the field's force against the weight is
// q V / d against m g, so the field changes the velocity by that fraction
// of the fall with the field off, one way or the other; and at the
// voltage where q V / d = m g, the drop hangs still (Millikan's balance).
TEST(DropVelocity, FieldForceAgainstTheWeightForEveryRadiusChargeAndDirection) {
  for (int k = 1; k <= 3; k++)
    for (int n = 1; n <= 3; n++)
      for (double density : {1.065, 1.403}) {
        const double r = k * 3e-7, q = n * E, voltage = 299.5;
        SCOPED_TRACE(testing::Message() << "radius " << r << ", " << n << " e, density " << density);
        const double off = drop_velocity(r, q, density, voltage, 0);
        const double down = drop_velocity(r, q, density, voltage, +1), up = drop_velocity(r, q, density, voltage, -1);
        const double ratio = q * voltage / GAP / weight(r, density);
        EXPECT_NEAR((down - off) / off, ratio, 1e-9 * ratio);
        EXPECT_NEAR((off - up) / off, ratio, 1e-9 * ratio);
        const double balance = weight(r, density) * GAP / q;  // volts
        EXPECT_NEAR(drop_velocity(r, q, density, balance, -1), 0, 1e-9 * off);
      }
}

// A large drop falls at the velocity of Stokes' law, 2 r^2 rho g / (9 eta):
// the correction for drops near the size of the air's mean free path is
// then a few millionths. The velocity grows with the square of the radius.
TEST(DropVelocity, LargeDropsFallAtStokesVelocity) {
  for (double r : {1e-4, 2e-4, 5e-4}) {
    const double stokes = 2 * r * r * 1065 * G / (9 * AIR) * 1000;  // mm/s
    EXPECT_NEAR(drop_velocity(r, E, 1.065, 299.5, 0), stokes, 1e-4 * stokes) << "radius " << r;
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
