// Where the model of the air holds: the teacher's numbers outside it are
// named with their likely mistake before they are saved, a spray whose
// drops no one can see says why, and b can follow the temperature.
#include "app/model/drop_model.h"
#include "app/model/model_limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& l : lines) all += l + "\n";
  return all;
}

// The three sizes of the clean model's sprays.
const std::vector<double> RADII = {3e-7, 6e-7, 9e-7};
const double OIL = 1.065;  // g/cm^3

}  // namespace

// Each number out of range gives one sentence, naming the unit mistaken
// when the number reads right in another; the bounds themselves are
// within.
TEST(ModelLimits, NumbersOutOfRangeNameTheLikelyMistake) {
  const struct {
    double temperature, pressure, b;
    std::vector<const char*> said;  // one entry per warning, a part of it
  } cases[] = {
      {293.15, 101325, 8.2e-3, {}},
      {200, 1e3, 8.2e-4, {}},
      {400, 2e5, 8.2e-2, {}},
      {20, 101325, 8.2e-3, {"20 K: queria dizer 20 \xC2\xB0" "C = 293,15 K?"}},
      {-30.5, 101325, 8.2e-3, {"-30,5 K: queria dizer -30,5 \xC2\xB0" "C = 242,65 K?"}},
      {1e-300, 101325, 8.2e-3, {"1e-300 K est\xC3\xA1 fora da faixa"}},
      {199.9, 101325, 8.2e-3, {"199,9 K est\xC3\xA1 fora da faixa"}},
      {293.15, 101.325, 8.2e-3, {"101,325 Pa: queria dizer 101,325 kPa = 101325 Pa?"}},
      {293.15, 1e-300, 8.2e-3, {"1e-300 Pa est\xC3\xA1 fora da faixa"}},
      {293.15, 3e5, 8.2e-3, {"300000 Pa est\xC3\xA1 fora da faixa"}},
      {293.15, 101325, 8.2, {"8,2 Pa\xC2\xB7m: queria dizer 8,2 \xC3\x97 10\xE2\x81\xBB\xC2\xB3 Pa\xC2\xB7m = 0,0082 Pa\xC2\xB7m?"}},
      {293.15, 101325, 1e300, {"b = 1e+300 Pa\xC2\xB7m est\xC3\xA1 fora da faixa"}},
      {293.15, 101325, 0, {"b = 0 Pa\xC2\xB7m est\xC3\xA1 fora da faixa"}},
      {20, 101.325, 8.2e-3, {"20 \xC2\xB0" "C", "101,325 kPa"}},
  };
  for (const auto& c : cases) {
    Model_Options o;
    o.temperature = c.temperature;
    o.pressure = c.pressure;
    o.slip_constant = c.b;
    const std::vector<std::string> said = model_range_warnings(o);
    ASSERT_EQ(said.size(), c.said.size()) << joined(said);
    for (size_t i = 0; i < said.size(); i++) EXPECT_TRUE(contains(said[i], c.said[i])) << said[i];
  }
}

// A spray shows no drop when, field off, every drop crosses the 5 mm region
// in under a second or has no velocity at all: the reason names the
// teacher's numbers out of range when the clean model would have shown
// the drops (T, p or b), the density otherwise. Numbers that no option in force reads
// play no part.
TEST(ModelLimits, ASprayThatShowsNoDropSaysWhy) {
  Model_Options clean;
  EXPECT_EQ(unseen_spray_reason(RADII, OIL, clean), "");
  EXPECT_EQ(unseen_spray_reason({}, OIL, clean), "") << "no drop to see";

  const struct {
    const char* what;
    bool sutherland, slip, buoyancy;
    double temperature, pressure, b;
    std::vector<const char*> named;  // empty: every drop can be seen
  } cases[] = {
      {"viscosity at 1e-300 K", true, false, false, 1e-300, 101325, 8.2e-3, {"Confira T nas"}},
      {"the air's density at 1e-300 Pa (none: the drops fall as in vacuum, slowly enough)", false, false, true,
       293.15, 1e-300, 8.2e-3, {}},
      {"the air's density at 1e-300 K", false, false, true, 1e-300, 101325, 8.2e-3, {"Confira T nas"}},
      {"slip at 1e-300 Pa", false, true, false, 293.15, 1e-300, 8.2e-3, {"Confira p nas"}},
      {"slip at b = 1e300", false, true, false, 293.15, 101325, 1e300, {"Confira b nas"}},
      {"20 \xC2\xB0" "C and 101,325 kPa typed as K and Pa", true, true, false, 20, 101.325, 8.2e-3,
       {"Confira T e p nas"}},
      {"1e-300 K, read by no option", false, true, false, 1e-300, 101325, 8.2e-3, {}},
      {"a cold but real air", true, true, true, 250, 90000, 8.2e-3, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Model_Options o;
    o.sutherland = c.sutherland;
    o.slip = c.slip;
    o.buoyancy = c.buoyancy;
    o.temperature = c.temperature;
    o.pressure = c.pressure;
    o.slip_constant = c.b;
    const std::string reason = unseen_spray_reason(RADII, OIL, o);
    if (c.named.empty()) {
      EXPECT_EQ(reason, "");
      continue;
    }
    EXPECT_TRUE(contains(reason, "Nenhuma gota vis\xC3\xADvel: todas cruzam a regi\xC3\xA3o em menos de 1 s.")) << reason;
    EXPECT_TRUE(contains(reason, "configura\xC3\xA7\xC3\xB5" "es do professor")) << reason;
    for (const char* n : c.named) EXPECT_TRUE(contains(reason, n)) << reason;
  }

  // A density no oil has: the density is named, not the teacher's settings.
  const std::string reason = unseen_spray_reason(RADII, 1e6, clean);
  EXPECT_TRUE(contains(reason, "Confira a densidade do \xC3\xB3leo (1000000 g/cm\xC2\xB3).")) << reason;
}

// b follows the air's mean free path: in proportion to eta(T) sqrt(T),
// its value at 20 °C kept.
TEST(ModelLimits, BFollowsTheTemperature) {
  EXPECT_DOUBLE_EQ(slip_constant_at(293.15, 8.2e-3), 8.2e-3);
  for (double t : {200.0, 250.0, 330.0, 400.0}) {
    const double expected =
        8.2e-3 * air_viscosity(t) * std::sqrt(t) / (air_viscosity(293.15) * std::sqrt(293.15));
    EXPECT_NEAR(slip_constant_at(t, 8.2e-3), expected, 1e-15) << t;
  }
  EXPECT_NEAR(slip_constant_at(330, 8.2e-3), 9.52e-3, 0.01e-3);
  EXPECT_NEAR(slip_constant_at(230, 8.2e-3), 5.98e-3, 0.01e-3);
  EXPECT_LT(slip_constant_at(250, 8.2e-3), slip_constant_at(300, 8.2e-3));
}
