// The motion step without a display: one step of the worked example, the
// boundaries, a drop that never arrives, and inputs that make no sense.
#include "support/experiment.h"
#include "support/recorder.h"

#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using MotionStep = ExperimentTest;

TEST_F(MotionStep, WorkedExampleAndFieldChangesFromTheNextStepOn) {
  // Radius 6e-7, one elementary charge, at y = 2.5, default inputs, field off.
  spray({{2, 1, 8192, 16384}});
  ASSERT_TRUE(fire_step());
  EXPECT_NEAR(drops[0]->y, 2.49955096, 5e-9);
  ASSERT_EQ(markers().size(), 1u);
  EXPECT_EQ(markers()[0]->x(), 1.25) << "x never changes";
  EXPECT_EQ(markers()[0]->y(), drops[0]->y);

  double before = drops[0]->y;
  field_direction = +1;
  ASSERT_TRUE(fire_step());
  EXPECT_NEAR(before - drops[0]->y, 0.000905856, 5e-10);

  before = drops[0]->y;
  field_direction = -1;
  ASSERT_TRUE(fire_step());
  EXPECT_NEAR(drops[0]->y - before, 0.00000778, 5e-9);

  // The inputs are read at every step too.
  before = drops[0]->y;
  field_direction = 0;
  density_input->value(2 * 1.065);
  ASSERT_TRUE(fire_step());
  EXPECT_NEAR(before - drops[0]->y, 2 * 0.000449037, 1e-9);
  EXPECT_EQ(drops[0]->x, 1.25);
}

TEST_F(MotionStep, ADropAtTheTopStaysThereWhateverTheFieldDoes) {
  // The small triply charged drop rises fast with the field up; the big one
  // in the middle keeps the run going.
  field_direction = -1;
  spray({{1, 3, 1000, 32767}, {3, 1, 2000, 16384}});
  ASSERT_TRUE(fire_step());
  EXPECT_GT(drops[0]->y, 5) << "drawn above the top once";
  ASSERT_TRUE(fire_step());
  EXPECT_EQ(drops[0]->y, 5);
  for (int s : {0, +1, -1}) {
    field_direction = s;
    ASSERT_TRUE(fire_step());
    EXPECT_EQ(drops[0]->y, 5) << "field " << s;
    EXPECT_EQ(markers()[0]->y(), 5);
  }
  EXPECT_FALSE(motion_idle);
}

TEST_F(MotionStep, ADropAtTheBottomStaysThereWhateverTheFieldDoes) {
  field_direction = -1;  // would lift this small drop, were it not at rest
  spray({{1, 3, 1000, 0}, {3, 1, 2000, 16384}});
  for (int s : {-1, 0, +1}) {
    field_direction = s;
    ASSERT_TRUE(fire_step());
    EXPECT_EQ(drops[0]->y, 0) << "field " << s;
  }
  EXPECT_FALSE(motion_idle);
}

TEST_F(MotionStep, ADropInBalanceKeepsTheRunGoing) {
  // No weight and no voltage: the net force is exactly 0.
  density_input->value(0);
  voltage_input->value(0);
  spray({{2, 1, 100, 16384}});
  for (int i = 0; i < 1000; i++) ASSERT_TRUE(fire_step()) << "step " << i;
  EXPECT_EQ(drops[0]->y, 2.5);
  EXPECT_FALSE(motion_idle);
  restart_cb(0, 0);
  ASSERT_TRUE(fire_step());
  EXPECT_TRUE(motion_idle);
}

// Whatever the inputs hold, a drop that leaves the region is at a boundary
// one step later and the run ends; painting never faults on the way.
TEST_F(MotionStep, AbsurdInputsEndAtABoundaryOneStepLater) {
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* what;
    double density, voltage;
    int field;
    int after_first;  // -1 below 0, +1 above 5, 0 not a number
    double at_rest;
  } cases[] = {
      {"huge density", 1e300, 299.5, 0, -1, 0},
      {"density past the doubles", 1e308, 299.5, 0, -1, 0},
      {"infinite density", inf, 299.5, +1, -1, 0},
      {"voltage past the doubles, field up", 1.065, 1e308, -1, +1, 5},
      {"huge negative density", -1e300, 299.5, 0, +1, 5},
      {"infinite weight against infinite force", 1e308, -1e308, +1, 0, 5},
      {"density not a number", NAN, 299.5, 0, 0, 5},
      {"voltage not a number", 1.065, NAN, -1, 0, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    density_input->value(c.density);
    voltage_input->value(c.voltage);
    field_direction = c.field;
    spray({{2, 2, 16384, 16384}});
    Recording rec;
    ASSERT_TRUE(fire_step());
    canvas->draw();
    const double y = drops[0]->y;
    if (c.after_first < 0) {
      EXPECT_LT(y, 0);
    } else if (c.after_first > 0) {
      EXPECT_GT(y, 5);
    } else {
      EXPECT_TRUE(std::isnan(y)) << y;
    }

    ASSERT_TRUE(fire_step());
    canvas->draw();
    EXPECT_EQ(drops[0]->y, c.at_rest);
    EXPECT_EQ(markers()[0]->y(), c.at_rest);
    EXPECT_TRUE(motion_idle);
    EXPECT_FALSE(Fl::has_timeout(motion_step));
  }
}

TEST_F(MotionStep, NonFinitePositionsAreTakenToABoundary) {
  spray({{1, 1, 0, 100}, {1, 1, 100, 100}, {1, 1, 200, 100}, {1, 1, 300, 16384}});
  drops[0]->y = NAN;
  drops[1]->y = std::numeric_limits<double>::infinity();
  drops[2]->y = -std::numeric_limits<double>::infinity();
  ASSERT_TRUE(fire_step());
  EXPECT_EQ(drops[0]->y, 5);
  EXPECT_EQ(drops[1]->y, 5);
  EXPECT_EQ(drops[2]->y, 0);
  EXPECT_FALSE(motion_idle) << "the fourth drop still moves";
}

TEST_F(MotionStep, PaintsTheDropsAsBlueDiscsAtTheirMappedPlaces) {
  spray({{1, 1, 16384, 0}, {1, 1, 32767, 0}});
  ASSERT_TRUE(fire_step());
  Recording rec;
  canvas->draw();
  // The plotted range lies 15 pixels (the margin) inside the canvas's 2-pixel
  // frame: columns 67..743, rows 643 (0 mm) up to 133 (5 mm).
  const std::vector<std::string> discs = rec.only({"circle"});
  ASSERT_EQ(discs.size(), 2u);
  EXPECT_EQ(discs[0], "circle " + num(x_axis->to_pixel(2.5)) + " " + num(y_axis->to_pixel(0)) + " 4");
  EXPECT_EQ(discs[1], "circle " + num(x_axis->to_pixel(mm(32767))) + " " + num(y_axis->to_pixel(0)) + " 4");
  EXPECT_EQ(num(x_axis->to_pixel(2.5)), "405");
  EXPECT_EQ(num(y_axis->to_pixel(0)), "643");
}
