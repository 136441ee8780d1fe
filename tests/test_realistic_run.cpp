// A run under the teacher's options, without a display: Brownian motion in
// the motion step, the seeded spray of continuous sizes and charges, X-ray
// pulses, and what the run tells its listeners.
#include "app/model/drop_model.h"
#include "app/experiment/run_control.h"
#include "app/experiment/run_events.h"
#include "app/experiment/xray.h"
#include "support/experiment.h"

#include <FL/Fl_Button.H>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// What the run told its listeners, in order.
std::vector<Run_Event> heard;
void hear(const Run_Event& e, void*) { heard.push_back(e); }

class RealisticRun : public ExperimentTest {
protected:
  void SetUp() override {
    ExperimentTest::SetUp();
    heard.clear();
    run_events.listen(hear);
  }
  void TearDown() override {
    run_events.forget(hear);
    ExperimentTest::TearDown();
  }
  // Ends the run as if its last step had answered a stop, so that the next
  // spray starts at once (without a shown window it could not wait).
  void end_run() {
    Fl::remove_timeout(motion_step);
    motion_idle = true;
  }
  int charge_of(int i) const { return int(std::lround(drops[i]->charge / ELEMENTARY_CHARGE)); }
};

struct Sprayed {
  double radius, charge, x, y;
  bool operator==(const Sprayed& o) const { return radius == o.radius && charge == o.charge && x == o.x && y == o.y; }
};
std::vector<Sprayed> population() {
  std::vector<Sprayed> v;
  for (int i = 0; i < drop_count; i++) v.push_back({drops[i]->radius, drops[i]->charge, drops[i]->x, drops[i]->y});
  return v;
}

}  // namespace

// A drop in the air trembles sideways as well as up and down; the sides
// reflect it (this one starts a hair from the left side), and a drop that
// lies on a plate is held there and does not tremble.
TEST_F(RealisticRun, BrownianMotionMovesDropsSidewaysInsideTheRegionNotAtRest) {
  model_options.brownian = true;
  spray({{2, 1, 1, 16384}, {2, 1, 16384, 0}});
  const double start_x = drops[0]->x;
  double lowest_x = start_x;
  bool moved_sideways = false;
  for (int step = 0; step < 300; step++) {
    ASSERT_TRUE(fire_step());
    lowest_x = std::min(lowest_x, drops[0]->x);
    moved_sideways = moved_sideways || drops[0]->x != start_x;
    ASSERT_GE(drops[0]->x, 0) << "step " << step;
    ASSERT_LE(drops[0]->x, 5);
    EXPECT_EQ(drops[1]->x, 2.5);
    EXPECT_EQ(drops[1]->y, 0);
  }
  EXPECT_TRUE(moved_sideways);
  EXPECT_GT(std::fabs(drops[0]->x - start_x), 1e-4) << "about 0.01 mm after 3 s";
  // The marker is drawn where the drop now is, sideways too.
  EXPECT_EQ(markers()[0]->x(), drops[0]->x);

  // Off again, the drop keeps its column from the next step on.
  model_options.brownian = false;
  const double x = drops[0]->x;
  ASSERT_TRUE(fire_step());
  EXPECT_EQ(drops[0]->x, x);
}

// With the teacher's seed the k-th spray is the same in every lesson, and so
// is the Brownian motion after it; another spray differs. Sizes and charges
// are continuous: 0.2 to 1.2 um, 1 to 10 e.
TEST_F(RealisticRun, ASeededSprayRepeatsDrawForDrawWithItsMotion) {
  model_options.seed = 2026;
  model_options.continuous = model_options.brownian = true;
  random_draw = standard_draw;
  auto lesson = [this](int spray) {
    end_run();
    spray_number = spray - 1;
    spray_cb(0, 0);
    std::vector<Sprayed> seen = population();
    for (int step = 0; step < 20; step++) EXPECT_TRUE(fire_step());
    const std::vector<Sprayed> moved = population();
    seen.insert(seen.end(), moved.begin(), moved.end());
    return seen;
  };
  const std::vector<Sprayed> first = lesson(3);
  for (int i = 0; i < drop_count; i++) {
    EXPECT_GE(drops[i]->radius, 2e-7);
    EXPECT_LE(drops[i]->radius, 1.2e-6);
    EXPECT_GE(charge_of(i), 1);
    EXPECT_LE(charge_of(i), 10);
    EXPECT_EQ(drops[i]->charge, charge_of(i) * ELEMENTARY_CHARGE);
  }
  EXPECT_TRUE(first == lesson(3)) << "the same spray, the same motion";
  EXPECT_FALSE(first == lesson(4));
}

// Each pulse changes every drop in view by a whole number of elementary
// charges, one or two at most, never down to 0 unless neutral drops are
// allowed, and never below; it counts the pulse and tells the listeners.
// Without drops on view (after "Reiniciar") a pulse does nothing at all.
TEST_F(RealisticRun, XRayPulsesChangeChargesByWholeStepsOnlyOnView) {
  for (bool neutral : {false, true}) {
    SCOPED_TRACE(neutral ? "neutral drops allowed" : "no neutral drops");
    model_options.neutral_drops = neutral;
    end_run();
    xray_pulses = 0;
    spray(std::vector<DropDraws>(19, DropDraws{2, 1, 16384, 16384}));
    ASSERT_TRUE(fire_step());
    bool changed = false, reached_zero = false;
    for (int pulse = 1; pulse <= 40; pulse++) {
      std::vector<int> before;
      for (int i = 0; i < drop_count; i++) before.push_back(charge_of(i));
      heard.clear();
      xray_pulse_on_view();
      EXPECT_EQ(xray_pulses, pulse);
      ASSERT_EQ(heard.size(), 1u);
      EXPECT_EQ(heard[0].kind, Run_Event::PULSED);
      for (int i = 0; i < drop_count; i++) {
        const int n = charge_of(i);
        EXPECT_EQ(drops[i]->charge, n * ELEMENTARY_CHARGE) << "a whole number of e, exactly";
        EXPECT_LE(std::abs(n - before[i]), 2);
        EXPECT_GE(n, neutral ? 0 : 1);
        changed = changed || n != before[i];
        reached_zero = reached_zero || n == 0;
      }
    }
    EXPECT_TRUE(changed);
    EXPECT_EQ(reached_zero, neutral);
  }

  restart_cb(0, 0);
  heard.clear();
  const std::vector<Sprayed> before = population();
  xray_pulse_on_view();
  EXPECT_TRUE(population() == before);
  EXPECT_EQ(xray_pulses, 40);
  EXPECT_TRUE(heard.empty());
}

// The run tells what it does in order, with what the step moved the drops
// under; "Raios X" is active exactly while a run is in progress.
TEST_F(RealisticRun, TheRunPublishesWhatHappensAndTheXRayButtonFollowsIt) {
  EXPECT_FALSE(xray_button->active());
  field_direction = +1;
  spray({{2, 1, 16384, 16}});  // near the bottom: it lands within a few steps
  EXPECT_TRUE(xray_button->active());
  ASSERT_TRUE(fire_step());
  xray_pulse_on_view();
  while (fire_step()) {
  }
  EXPECT_FALSE(xray_button->active()) << "every drop at rest: the run is over";

  ASSERT_GE(heard.size(), 4u);
  EXPECT_EQ(heard[0].kind, Run_Event::SPRAYED);
  EXPECT_EQ(heard[1].kind, Run_Event::STEPPED);
  EXPECT_TRUE(heard[1].moved);
  EXPECT_EQ(heard[1].field, +1);
  EXPECT_EQ(heard[1].density, 1.065);
  EXPECT_EQ(heard[1].voltage, 299.5);
  EXPECT_EQ(heard[2].kind, Run_Event::PULSED);
  EXPECT_EQ(heard.back().kind, Run_Event::STEPPED);
  EXPECT_FALSE(heard.back().moved);

  end_run();
  spray({{2, 1, 16384, 16384}});
  EXPECT_TRUE(xray_button->active());
  heard.clear();
  restart_cb(0, 0);
  EXPECT_FALSE(xray_button->active());
  ASSERT_EQ(heard.size(), 1u);
  EXPECT_EQ(heard[0].kind, Run_Event::RESTARTED);
}
