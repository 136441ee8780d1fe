// The notebook's line that names the model in force: the options in
// Portuguese, and the viscosity of the air that students who compute by
// hand copy from it onto their worksheet, in force whatever the options.
#include "app/model/drop_model.h"
#include "app/notebook/model_summary.h"

#include <gtest/gtest.h>

#include <string>

namespace {

Model_Options with(void (*set)(Model_Options&)) {
  Model_Options o;
  set(o);
  return o;
}

TEST(ModelSummary, NamesTheViscosityInForceFirst) {
  const struct {
    Model_Options options;
    const char* line;
  } cases[] = {
      {Model_Options(), "Modelo original (η = 1,856 × 10⁻⁵ Pa·s)"},
      // Brownian motion at another temperature leaves the fixed viscosity.
      {with([](Model_Options& o) {
         o.brownian = true;
         o.temperature = 300.5;
       }),
       "Modelo (η = 1,856 × 10⁻⁵ Pa·s): movimento browniano, T = 300,5 K"},
      // Sutherland's viscosity follows the temperature.
      {with([](Model_Options& o) { o.sutherland = true; }),
       "Modelo (η = 1,813 × 10⁻⁵ Pa·s): viscosidade de Sutherland, T = 293,15 K"},
      {with([](Model_Options& o) {
         o.sutherland = true;
         o.brownian = true;
         o.temperature = 300.5;
       }),
       "Modelo (η = 1,848 × 10⁻⁵ Pa·s): movimento browniano, viscosidade de Sutherland, T = 300,5 K"},
      // Options that do not touch the viscosity.
      {with([](Model_Options& o) {
         o.slip = true;
         o.hide_e = true;
       }),
       "Modelo (η = 1,856 × 10⁻⁵ Pa·s): deslizamento, e oculto"},
  };
  for (const auto& c : cases) EXPECT_EQ(model_summary(c.options), c.line);
}

// Temperatures no classroom has still give a number in the same notation,
// its power of ten written out.
TEST(ModelSummary, ViscosityAtAnyTemperature) {
  Model_Options o;
  o.sutherland = true;
  o.temperature = 5;
  EXPECT_EQ(viscosity_text(o), "η = 1,413 × 10⁻⁷ Pa·s");
  o.temperature = 1000;
  EXPECT_EQ(viscosity_text(o), "η = 4,152 × 10⁻⁵ Pa·s");
  // A viscosity just below 1 × 10⁻⁵ that rounds up to it: "1,000 × 10⁻⁵",
  // never "10,000 × 10⁻⁶".
  double low = 100, high = 200;  // air_viscosity grows with the temperature
  for (int i = 0; i < 200; i++) {
    const double mid = (low + high) / 2;
    (air_viscosity(mid) < 0.99999e-5 ? low : high) = mid;
  }
  o.temperature = high;
  ASSERT_GT(air_viscosity(o.temperature), 0.99995e-5);
  ASSERT_LT(air_viscosity(o.temperature), 1e-5);
  EXPECT_EQ(viscosity_text(o), "η = 1,000 × 10⁻⁵ Pa·s");
}

}  // namespace
