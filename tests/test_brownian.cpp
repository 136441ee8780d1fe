// Brownian motion against Einstein's relation, the reflection at the sides,
// and the random source it draws from.
#include "app/model/brownian.h"
#include "app/model/random_source.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

const double PI = 3.14159265358979323846;

}  // namespace

TEST(RandomSource, TheSameSeedGivesTheSameDraws) {
  Random_Source a(42), b(42), c(43);
  double first[4];
  for (double& x : first) x = a.uniform();
  bool differs = false;
  for (double x : first) {
    EXPECT_EQ(b.uniform(), x);
    differs = differs || c.uniform() != x;
  }
  EXPECT_TRUE(differs) << "another seed, other draws";
  // Seeding again starts over, normal draws included.
  double n1, n2, m1, m2;
  a.seed(7);
  a.normal_pair(n1, n2);
  a.uniform();
  a.seed(7);
  a.normal_pair(m1, m2);
  EXPECT_EQ(n1, m1);
  EXPECT_EQ(n2, m2);
}

// Over many steps the mean squared displacement along each axis is
// 2 D_B t, with D_B = k T / D (Einstein) and D the drag of Stokes' law,
// 6 pi eta r, from textbook constants: the air's viscosity at 20 degrees
// C, or Sutherland's law for air (1.458e-6 T^1.5 / (T + 110.4)), and with
// the slip factor Millikan measured (1 + b / (p r), b = 8.2e-3 Pa m at
// the atmosphere's 101325 Pa). The clean model's own small correction
// (below 0.1 % at these radii) is left out: it is far within the check.
// 20000 drops of 100 steps each (1 s), from one seed: the mean of the
// squares scatters by 1 %, the check allows 5 %. The mean displacement
// itself is 0 within the same scatter. A worked figure first: 0.6 um at
// 20 degrees C gives D_B = 1.93e-11 m^2/s.
TEST(Brownian, MeanSquaredDisplacementIsEinsteins) {
  struct Case {
    double radius, temperature;
    bool slip, sutherland;
  } cases[] = {{6e-7, 293.15, false, false}, {2e-7, 293.15, true, false}, {1.2e-6, 310, true, true}};
  const int DROPS = 20000, STEPS = 100;
  Random_Source random(20240917);
  for (const Case& c : cases) {
    Model_Options o;
    o.brownian = true;
    o.temperature = c.temperature;
    o.slip = c.slip;
    o.sutherland = c.sutherland;
    const double T = c.temperature, r = c.radius;
    const double eta = c.sutherland ? 1.458e-6 * std::pow(T, 1.5) / (T + 110.4) : 1.856e-5;
    const double drag = c.slip ? 6 * PI * eta * r / (1 + 8.2e-3 / (101325 * r)) : 6 * PI * eta * r;
    const double t = STEPS * 0.01;
    const double want = 2 * (1.380649e-23 * T / drag) * t * 1e6;  // mm^2
    if (!c.slip && !c.sutherland) {
      EXPECT_NEAR(want / 2 / t, 1.93e-5, 0.005e-5);  // mm^2/s, worked by hand
    }

    double sum_x = 0, sum_y = 0, squares_x = 0, squares_y = 0;
    for (int i = 0; i < DROPS; i++) {
      double x = 0, y = 0;
      for (int k = 0; k < STEPS; k++) {
        const Displacement d = brownian_displacement(r, o, random);
        x += d.x;
        y += d.y;
      }
      sum_x += x;
      sum_y += y;
      squares_x += x * x;
      squares_y += y * y;
    }
    SCOPED_TRACE(testing::Message() << "radius " << r << ", T " << T << ", slip " << c.slip);
    EXPECT_NEAR(squares_x / DROPS / want, 1, 0.05);
    EXPECT_NEAR(squares_y / DROPS / want, 1, 0.05);
    const double spread = std::sqrt(want / DROPS);
    EXPECT_LT(std::fabs(sum_x / DROPS), 5 * spread);
    EXPECT_LT(std::fabs(sum_y / DROPS), 5 * spread);
  }
}

TEST(Brownian, ReflectionAtTheSides) {
  const struct {
    double x, want;
  } cases[] = {
      {2.5, 2.5},   {0, 0},     {5, 5},        // inside and on the sides: unchanged
      {-0.1, 0.1},  {5.1, 4.9},                // across one side by 0.1 mm
      {-5.5, 4.5},  {12, 2},    {-12, 2},      // wider than the region: folded again
      {10, 0},      {-10, 0},   {1e6 + 3, 3},  // whole periods
  };
  for (const auto& c : cases) EXPECT_NEAR(reflect_at_sides(c.x), c.want, 1e-9) << c.x;
  for (double x : {double(NAN), double(INFINITY), -double(INFINITY)}) EXPECT_TRUE(std::isnan(reflect_at_sides(x))) << x;
}
