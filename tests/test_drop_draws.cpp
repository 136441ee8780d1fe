// The draws of continuous sizes and charges, and X-ray pulses: their
// distributions against the documented ones, over many seeded draws.
#include "app/model/drop_draws.h"
#include "app/model/random_source.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// The distribution function of the radii drawn, written out here: a
// log-normal of scale 0.6065828899506301 um and sigma 0.35, restricted to
// 0.2 .. 1.2 um.
double drawn_fraction_below(double um) {
  const auto lognormal = [](double x) {
    return 0.5 * std::erfc(-std::log(x / 0.6065828899506301) / (0.35 * std::sqrt(2.0)));
  };
  return (lognormal(um) - lognormal(0.2)) / (lognormal(1.2) - lognormal(0.2));
}

double binomial(int n, int k, double p) {
  double c = 1;
  for (int i = 0; i < k; i++) c = c * (n - i) / (i + 1);
  return c * std::pow(p, k) * std::pow(1 - p, n - k);
}

}  // namespace

// 100000 radii, all within 0.2 .. 1.2 um, both ends reached; the median at
// 0.6 um (it scatters by 0.14 %) and the fractions below several radii as
// the distribution function says (they scatter by 0.16 %).
TEST(DropDraws, RadiiAreLogNormalWithTheirMedianAt0_6um) {
  Random_Source random(1);
  std::vector<double> um(100000);
  for (double& r : um) r = draw_radius(random) * 1e6;
  std::sort(um.begin(), um.end());
  EXPECT_GE(um.front(), 0.2);
  EXPECT_LE(um.back(), 1.2);
  EXPECT_LT(um.front(), 0.26) << "the bottom of the range is reached";
  EXPECT_GT(um.back(), 1.15) << "and the top";
  EXPECT_NEAR(um[um.size() / 2], 0.6, 0.003);

  EXPECT_NEAR(drawn_fraction_below(0.6), 0.5, 1e-12) << "the documented scale puts the median at 0.6 um";
  for (double x : {0.3, 0.45, 0.75, 0.9, 1.1}) {
    const double below = double(std::lower_bound(um.begin(), um.end(), x) - um.begin()) / um.size();
    EXPECT_NEAR(below, drawn_fraction_below(x), 0.008) << x << " um";
  }
}

// For a few radii, 50000 charges each: every one from 1 to 10, each number
// of charges as often as the binomial law of nine further charges with the
// probability 0.8 (r / 1.2 um)^2 says (frequencies scatter by 0.22 % at
// most; the check allows 1.2 %).
TEST(DropDraws, ChargesGrowWithTheSurface) {
  Random_Source random(2);
  for (double r : {0.2e-6, 0.6e-6, 0.9e-6, 1.2e-6}) {
    const int DRAWS = 50000;
    int count[12] = {};
    for (int i = 0; i < DRAWS; i++) {
      const int n = draw_charge(r, random);
      ASSERT_GE(n, 1) << r;
      ASSERT_LE(n, 10) << r;
      count[n]++;
    }
    const double p = 0.8 * (r / 1.2e-6) * (r / 1.2e-6);
    for (int n = 1; n <= 10; n++)
      EXPECT_NEAR(double(count[n]) / DRAWS, binomial(9, n - 1, p), 0.012) << "radius " << r << ", " << n << " e";
  }
}

// 100000 pulses on one drop at each charge: the changes as often as
// documented (frequencies scatter by 0.16 % at most; the check allows
// 0.8 %), a loss that would leave no charge refused.
TEST(DropDraws, PulseChangesAsDocumented) {
  Model_Options clean, neutral, custom;
  neutral.neutral_drops = true;
  custom.xray_one = 0.5;
  custom.xray_two = 0.2;
  const struct {
    const Model_Options* options;
    int charge;
    double minus_two, minus_one, none, plus_one, plus_two;
  } cases[] = {
      {&clean, 5, 0.025, 0.125, 0.70, 0.125, 0.025},   // far from 0: every change
      {&clean, 2, 0, 0.125, 0.725, 0.125, 0.025},      // 2 - 2 would be neutral
      {&clean, 1, 0, 0, 0.85, 0.125, 0.025},           // no loss at all
      {&neutral, 2, 0.025, 0.125, 0.70, 0.125, 0.025},  // down to neutral allowed
      {&neutral, 1, 0, 0.125, 0.725, 0.125, 0.025},    // but never below
      {&neutral, 0, 0, 0, 0.85, 0.125, 0.025},
      {&custom, 4, 0.10, 0.25, 0.30, 0.25, 0.10},      // the teacher's probabilities
  };
  Random_Source random(3);
  for (const auto& c : cases) {
    const int PULSES = 100000;
    int count[5] = {};
    for (int i = 0; i < PULSES; i++) {
      const int change = xray_pulse(c.charge, *c.options, random) - c.charge;
      ASSERT_GE(change, -2);
      ASSERT_LE(change, 2);
      count[change + 2]++;
    }
    const double want[5] = {c.minus_two, c.minus_one, c.none, c.plus_one, c.plus_two};
    for (int k = 0; k < 5; k++)
      EXPECT_NEAR(double(count[k]) / PULSES, want[k], 0.008)
          << "charge " << c.charge << ", neutral " << c.options->neutral_drops << ", change " << k - 2;
  }
}

// Drops followed through many pulses never reach zero charge, unless
// neutral drops are allowed; then they do, and never go below.
TEST(DropDraws, PulsesNeverLeaveADropNeutralUnlessAllowed) {
  Model_Options neutral;
  neutral.neutral_drops = true;
  Random_Source random(4);
  for (const Model_Options& o : {Model_Options(), neutral}) {
    const int lowest = o.neutral_drops ? 0 : 1;
    int reached = 0;
    for (int drop = 0; drop < 1000; drop++) {
      int charge = 1 + drop % 3;
      for (int pulse = 0; pulse < 200; pulse++) {
        charge = xray_pulse(charge, o, random);
        ASSERT_GE(charge, lowest) << "neutral " << o.neutral_drops;
        reached += charge == lowest;
      }
    }
    EXPECT_GT(reached, 0) << "the lowest charge is reached, neutral " << o.neutral_drops;
  }
}
