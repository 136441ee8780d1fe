// Spraying and restarting without a display: the random draws, the new
// population, and the state table of the run (Idle, Running, Stopping) as far
// as it goes without the event loop. A spray during a run waits inside the
// event loop, which needs a shown window: tests/window/win_experiment.cpp.
#include "app/experiment/run_control.h"
#include "support/experiment.h"

#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

TEST(RandomBetween, OneDrawScaledAndRoundedDown) {
  struct Case {
    int upper, lower;
    bool continuous;
    int draw;
    double expected;
  } cases[] = {
      {20, 1, false, 0, 1},       {20, 1, false, 1724, 1},   {20, 1, false, 1725, 2},
      {20, 1, false, 32767, 19},  {4, 1, false, 0, 1},       {4, 1, false, 10922, 1},
      {4, 1, false, 10923, 2},    {4, 1, false, 21846, 3},   {4, 1, false, 32767, 3},
      {5, 0, true, 0, 0},         {5, 0, true, 1, 5.0 / 32768}, {5, 0, true, 16384, 2.5},
      {5, 0, true, 32767, 5.0 * 32767 / 32768},  // the largest position: never 5
  };
  random_draw = ScriptedDraws::next;
  for (const Case& c : cases) {
    ScriptedDraws::load({c.draw});
    EXPECT_EQ(random_between(c.upper, c.lower, c.continuous), c.expected)
        << c.upper << ", " << c.lower << ", " << c.continuous << " with draw " << c.draw;
    EXPECT_EQ(ScriptedDraws::used, 1u);
  }
  random_draw = standard_draw;
}

TEST(RandomBetween, StandardDrawsCoverFifteenBitsUniformly) {
  std::srand(12345);
  int lowest = 32768, highest = -1, upper_half = 0;
  const int n = 20000;
  for (int i = 0; i < n; i++) {
    const int r = standard_draw();
    lowest = std::min(lowest, r);
    highest = std::max(highest, r);
    if (r >= 16384) upper_half++;
  }
  EXPECT_GE(lowest, 0);
  EXPECT_LE(highest, 32767);
  // Both ends of the range are reached, and the halves are evenly used
  // (a reduction that kept too few bits, or the wrong ones, fails here).
  EXPECT_LT(lowest, 100);
  EXPECT_GT(highest, 32667);
  EXPECT_NEAR(upper_half, n / 2, 500);
}

using Spray = ExperimentTest;

TEST_F(Spray, DrawsCountThenRadiusChargeXYOfEachDropInOrder) {
  spray({{1, 3, 100, 32767}, {3, 2, 32767, 0}, {2, 1, 16384, 8192}});
  EXPECT_EQ(ScriptedDraws::used, 1u + 4 * 3);

  ASSERT_EQ(drop_count, 3);
  const double radius[] = {3e-7, 9e-7, 6e-7}, charge[] = {3 * 1.60217646e-19, 2 * 1.60217646e-19, 1.60217646e-19};
  const double x[] = {mm(100), 5.0 * 32767 / 32768, 2.5}, y[] = {5.0 * 32767 / 32768, 0, 1.25};
  const std::vector<Ca_Point*> m = markers();
  ASSERT_EQ(m.size(), 3u);
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(drops[i]->radius, radius[i]) << i;
    EXPECT_EQ(drops[i]->charge, charge[i]) << i;
    EXPECT_EQ(drops[i]->x, x[i]) << i;
    EXPECT_EQ(drops[i]->y, y[i]) << i;
    // Each drop is shown at once, as a blue disc of radius 4 without outline.
    EXPECT_EQ(m[i]->x(), x[i]);
    EXPECT_EQ(m[i]->y(), y[i]);
    EXPECT_EQ(m[i]->color(), FL_BLUE);
    EXPECT_EQ(m[i]->style(), CA_MARK_DISC);
    EXPECT_EQ(m[i]->size(), 4);
    EXPECT_EQ(m[i]->border_color(), FL_BLACK);
    EXPECT_EQ(m[i]->border_width(), 0);
  }
}

TEST_F(Spray, FewestAndMostDrops) {
  for (int count : {1, 19}) {
    ScriptedDraws::load({count == 1 ? 0 : 32767});
    for (int i = 0; i < count; i++) ScriptedDraws::append({0, 0, 0, 16384});
    spray_cb(0, 0);
    EXPECT_EQ(drop_count, count);
    EXPECT_EQ(ScriptedDraws::used, 1u + 4 * count);
    EXPECT_EQ(markers().size(), size_t(count));
    // End the run so the next spray starts from Idle.
    restart_cb(0, 0);
    ASSERT_TRUE(fire_step());
  }
}

TEST_F(Spray, RealGeneratorGivesDropsOfTheThreeSizesAndChargesInTheRegion) {
  random_draw = standard_draw;
  std::srand(2024);
  for (int run = 0; run < 200; run++) {
    spray_cb(0, 0);
    ASSERT_GE(drop_count, 1);
    ASSERT_LE(drop_count, 19);
    for (int i = 0; i < drop_count; i++) {
      const Drop& d = *drops[i];
      const double k = d.radius / 3e-7, n = d.charge / 1.60217646e-19;
      EXPECT_TRUE(d.radius == 3e-7 || d.radius == 2 * 3e-7 || d.radius == 3 * 3e-7) << k;
      EXPECT_TRUE(d.charge == 1.60217646e-19 || d.charge == 2 * 1.60217646e-19 || d.charge == 3 * 1.60217646e-19) << n;
      EXPECT_TRUE(d.x >= 0 && d.x < 5 && d.y >= 0 && d.y < 5) << d.x << ", " << d.y;
    }
    restart_cb(0, 0);
    ASSERT_TRUE(fire_step());
  }
}

// The state table. Idle: motion_idle, no step pending. Running: a step
// pending, no stop requested. Stopping: a step pending, a stop requested.
using RunState = ExperimentTest;

TEST_F(RunState, IdleSprayStartsAtOnceWithTheInputsGreyed) {
  ASSERT_TRUE(motion_idle);
  ASSERT_TRUE(density_input->active() && voltage_input->active());
  spray({{2, 1, 16384, 16384}});
  // No wait (it would have needed the event loop), flags cleared, one step pending.
  EXPECT_FALSE(motion_idle);
  EXPECT_FALSE(stop_requested);
  EXPECT_TRUE(Fl::has_timeout(motion_step));
  EXPECT_FALSE(density_input->active());
  EXPECT_FALSE(voltage_input->active());
}

TEST_F(RunState, RunningStepsUntilEveryDropRestsThenIdleWithDropsOnView) {
  // A drop on the floor and one just above it, falling at about 0.1 mm/s.
  spray({{3, 1, 100, 0}, {3, 1, 200, 1}});
  ASSERT_TRUE(fire_step());
  EXPECT_LT(drops[1]->y, 0) << "crossed the floor: drawn beyond it once";
  EXPECT_EQ(markers()[1]->y(), drops[1]->y);
  EXPECT_FALSE(motion_idle);
  EXPECT_TRUE(Fl::has_timeout(motion_step));

  ASSERT_TRUE(fire_step());
  EXPECT_EQ(drops[0]->y, 0);
  EXPECT_EQ(drops[1]->y, 0);
  EXPECT_TRUE(motion_idle);
  EXPECT_FALSE(Fl::has_timeout(motion_step));
  ASSERT_EQ(markers().size(), 2u);
  EXPECT_EQ(markers()[1]->y(), 0);
  EXPECT_FALSE(density_input->active()) << "the end of a run gives nothing back";

  // Spraying again works at once, with the same (still greyed) inputs.
  spray({{1, 1, 0, 20000}});
  EXPECT_FALSE(motion_idle);
  EXPECT_TRUE(Fl::has_timeout(motion_step));
  EXPECT_EQ(drop_count, 1);
}

TEST_F(RunState, RestartStopsTheRunAndTheNextStepAnswersWithAnEmptyCanvas) {
  spray({{2, 2, 1000, 20000}, {1, 3, 3000, 10000}});
  ASSERT_TRUE(fire_step());
  Drop** population = drops;
  const double y0 = drops[0]->y, y1 = drops[1]->y;

  restart_cb(0, 0);  // Running -> Stopping
  EXPECT_TRUE(density_input->active());
  EXPECT_TRUE(voltage_input->active());
  EXPECT_TRUE(stop_requested);
  EXPECT_TRUE(markers().empty()) << "the view empties at once";
  EXPECT_FALSE(motion_idle);
  EXPECT_TRUE(Fl::has_timeout(motion_step));

  restart_cb(0, 0);  // a second press changes nothing
  EXPECT_TRUE(stop_requested);
  EXPECT_FALSE(motion_idle);
  EXPECT_TRUE(Fl::has_timeout(motion_step));

  ASSERT_TRUE(fire_step());  // Stopping -> Idle
  EXPECT_TRUE(markers().empty());
  EXPECT_FALSE(stop_requested);
  EXPECT_TRUE(motion_idle);
  EXPECT_FALSE(Fl::has_timeout(motion_step));
  // Nothing moved, and the drops stay allocated until the next spray.
  EXPECT_EQ(drops, population);
  EXPECT_EQ(drops[0]->y, y0);
  EXPECT_EQ(drops[1]->y, y1);
}

TEST_F(RunState, RestartWhileIdleLeavesTheStopRequestWhichTheNextSprayClears) {
  spray({{1, 1, 0, 0}});
  ASSERT_TRUE(fire_step());  // resting at once: the run ends
  ASSERT_TRUE(motion_idle);
  ASSERT_EQ(markers().size(), 1u);

  restart_cb(0, 0);
  restart_cb(0, 0);
  EXPECT_TRUE(density_input->active());
  EXPECT_TRUE(stop_requested);
  EXPECT_TRUE(motion_idle);
  EXPECT_TRUE(markers().empty());
  EXPECT_FALSE(Fl::has_timeout(motion_step));

  spray({{1, 1, 0, 30000}});
  EXPECT_FALSE(stop_requested);
  EXPECT_FALSE(motion_idle);
  ASSERT_TRUE(fire_step());
  EXPECT_EQ(markers().size(), 1u) << "the new run moves and draws its drop";
  EXPECT_LT(drops[0]->y, mm(30000));
}

TEST_F(RunState, FieldDirectionCarriesOverFromRunToRun) {
  field_direction = -1;
  spray({{1, 1, 0, 16384}});
  restart_cb(0, 0);
  ASSERT_TRUE(fire_step());
  spray({{1, 1, 0, 16384}});
  EXPECT_EQ(field_direction, -1);
  ASSERT_TRUE(fire_step());
  EXPECT_GT(drops[0]->y, 2.5) << "the small drop rises with the field up";
}
