// What the notebook tells a student about the drop just timed.
#include "app/model/drop_model.h"
#include "app/model/drop_constants.h"
#include "app/notebook/drop_advice.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

const char* const FAST = "Gota r\xC3\xA1pida: cronometre 2 a 3 mm.";
const char* const SLOW = "Gota lenta: escolha outra para a pr\xC3\xB3xima medida.";
const char* const PLATE = "Desligue o campo antes que a gota chegue \xC3\xA0 placa.";

}  // namespace

TEST(DropAdvice, SecondsToThePlateTheDropMovesTo) {
  EXPECT_DOUBLE_EQ(seconds_to_plate(0.1, 2.0), 20.0);    // falling to the bottom plate
  EXPECT_DOUBLE_EQ(seconds_to_plate(-0.1, 4.0), 10.0);   // rising to the top one
  EXPECT_DOUBLE_EQ(seconds_to_plate(-0.1, 5.2), 0.0);    // already past it
  EXPECT_TRUE(std::isinf(seconds_to_plate(0.0, 2.0)));
  EXPECT_TRUE(std::isinf(seconds_to_plate(NAN, 2.0)));
}

TEST(DropAdvice, BySpeedAfterTheFirstTimingAndByThePlateWhileTheFieldIsOn) {
  struct Case {
    const char* what;
    double velocity, height;
    int field;
    bool first;
    std::string says;
  } cases[] = {
      {"a 0,9 um drop falling, field off", 0.101, 4.0, 0, true, ""},
      {"a 0,3 um drop falling, field off (89 s per mm)", 0.0113, 4.0, 0, true, SLOW},
      {"fast, rising, far from the plate", -0.27, 1.0, -1, true, FAST},
      {"fast, but timed before", -0.27, 1.0, -1, false, ""},
      {"rising, 9 s from the top plate", -0.1, 4.1, -1, false, PLATE},
      {"rising, 11 s from the top plate", -0.1, 3.9, -1, false, ""},
      {"fast and near the plate: the plate first", -0.27, 3.0, -1, true, std::string(PLATE) + " " + FAST},
      {"falling near the bottom plate with the field off: nothing to switch off", 0.101, 0.5, 0, false, ""},
      {"falling near the bottom plate with the field down", 0.2, 1.5, 1, false, PLATE},
      {"just under the fast limit", 0.16, 3.0, 0, true, ""},
      {"just over it", -0.17, 1.0, -1, true, FAST},
      {"just over the slow limit", 0.026, 3.0, 0, true, ""},
      {"no speed known", NAN, 3.0, -1, true, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(drop_advice(c.velocity, c.height, c.field, c.first), c.says) << c.what;
}

// The limits split the program's own drops as the lesson needs: with the
// field off at the default inputs the 0,3 um drops are too slow, the others
// not; the fastest drops with the field on are fast.
TEST(DropAdvice, TheProgramsDropsFallOnTheRightSideOfTheLimits) {
  const double e = ELEMENTARY_CHARGE;
  EXPECT_LT(std::fabs(drop_velocity(3e-7, e, 1.065, 299.5, 0)), SLOW_DROP);
  EXPECT_GT(std::fabs(drop_velocity(6e-7, e, 1.065, 299.5, 0)), SLOW_DROP);
  EXPECT_LT(std::fabs(drop_velocity(9e-7, e, 1.065, 299.5, 0)), FAST_DROP);
  EXPECT_GT(std::fabs(drop_velocity(3e-7, 3 * e, 1.065, 299.5, -1)), FAST_DROP);
}
