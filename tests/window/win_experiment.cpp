// The experiment on a real X server: what a spray shows, the motion, restart,
// and the run control's wait inside the event loop (which needs a shown
// window: Fl::check() reports whether any window is left).
#include "app/experiment/run_control.h"
#include "support/experiment.h"
#include "support/live.h"

#include <FL/Fl_Button.H>
#include <FL/Fl_Value_Input.H>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// Window coordinates of the centre of a drop's disc.
struct Pixel {
  int x, y;
};
Pixel centre(double x_mm, double y_mm) {
  return {int(std::lround(x_axis->to_pixel(x_mm))), int(std::lround(y_axis->to_pixel(y_mm)))};
}
Pixel centre(const Drop& d) { return centre(d.x, d.y); }

// The inside of the canvas's frame.
const int IN_X = 52, IN_Y = 122, IN_W = 706, IN_H = 536;

// Dark pixels of the text in the density and voltage inputs.
int input_text(const Snapshot& s) { return s.count_dark(202, 17, 76, 21) + s.count_dark(442, 17, 76, 21); }

// Moves the pending motion step `seconds` into the future, so that whatever
// a test schedules meanwhile surely runs first. Exactly one stays pending.
void delay_pending_step(double seconds) {
  ASSERT_TRUE(Fl::has_timeout(motion_step));
  Fl::remove_timeout(motion_step);
  Fl::add_timeout(seconds, motion_step);
}

class LiveExperiment : public ExperimentTest {
protected:
  void SetUp() override {
    ExperimentTest::SetUp();
    ASSERT_TRUE(show_and_wait(window));
  }
  // Lets the event loop run until a motion step has been painted.
  void wait_for_step() {
    const double y = drops[0]->y;
    ASSERT_TRUE(run_until([&] { return drops[0]->y != y; }));
    settle();
  }
};

}  // namespace

TEST_F(LiveExperiment, SprayShowsBlueDiscsAtTheirPlacesAndGreysTheInputs) {
  EXPECT_GT(input_text(snapshot(window)), 20);
  random_draw = standard_draw;
  std::srand(7);
  spray_cb(0, 0);
  const Snapshot s = snapshot(window);
  ASSERT_GE(drop_count, 1);
  ASSERT_LE(drop_count, 19);

  EXPECT_FALSE(density_input->active());
  EXPECT_FALSE(voltage_input->active());
  EXPECT_EQ(input_text(s), 0) << "greyed, the input texts are no longer dark";

  for (int i = 0; i < drop_count; i++) {
    const Pixel p = centre(*drops[i]);
    EXPECT_TRUE(s.is(p.x, p.y, FL_BLUE)) << "drop " << i << " at " << p.x << ", " << p.y;
  }
  // Every blue pixel of the canvas belongs to the disc of some drop.
  for (int y = IN_Y; y < IN_Y + IN_H; y++)
    for (int x = IN_X; x < IN_X + IN_W; x++) {
      if (!s.is(x, y, FL_BLUE)) continue;
      bool near = false;
      for (int i = 0; i < drop_count && !near; i++) {
        const Pixel p = centre(*drops[i]);
        near = std::abs(x - p.x) <= 5 && std::abs(y - p.y) <= 5;
      }
      EXPECT_TRUE(near) << "stray blue pixel at " << x << ", " << y;
    }
}

TEST_F(LiveExperiment, DiscsHaveRadiusFourAndFallWithTheFieldOff) {
  spray({{3, 1, 8192, 24576}, {3, 2, 24576, 16384}});  // (1.25, 3.75) and (3.75, 2.5) mm
  const Pixel start[] = {centre(1.25, 3.75), centre(3.75, 2.5)};
  Snapshot s = snapshot(window);
  for (const Pixel& p : start) {
    for (int d : {0, 3}) {
      EXPECT_TRUE(s.is(p.x + d, p.y, FL_BLUE) && s.is(p.x - d, p.y, FL_BLUE) && s.is(p.x, p.y + d, FL_BLUE) &&
                  s.is(p.x, p.y - d, FL_BLUE))
          << "inside the disc, " << d << " pixels from " << p.x << ", " << p.y;
    }
    EXPECT_EQ(s.count(p.x - 5, p.y - 5, 11, 11, FL_BLUE), s.count(p.x - 4, p.y - 4, 9, 9, FL_BLUE))
        << "nothing blue beyond 4 pixels";
    EXPECT_GE(s.count(p.x - 4, p.y - 4, 9, 9, FL_BLUE), 37) << "about pi * 4 * 4 pixels";
  }

  // Drops of this size fall about 10 pixels a second.
  ASSERT_TRUE(run_until([] { return centre(*drops[0]).y >= centre(1.25, 3.75).y + 10; }, 30));
  s = snapshot(window);
  for (int i = 0; i < 2; i++) {
    const Pixel now = centre(*drops[i]);
    EXPECT_EQ(now.x, start[i].x);
    EXPECT_GE(now.y, start[i].y + 9) << "drop " << i << " moved down";
    EXPECT_TRUE(s.is(now.x, now.y, FL_BLUE)) << "drop " << i << " is drawn where it is now";
    EXPECT_FALSE(s.is(start[i].x, start[i].y, FL_BLUE)) << "and no longer where it was";
  }
}

TEST_F(LiveExperiment, RestartRemovesEveryDiscAndGivesTheInputsBack) {
  spray({{1, 1, 1000, 5000}, {2, 2, 9000, 15000}, {3, 3, 30000, 30000}});
  wait_for_step();
  ASSERT_GT(snapshot(window).count(IN_X, IN_Y, IN_W, IN_H, FL_BLUE), 0);

  restart_cb(0, 0);
  Snapshot s = snapshot(window);
  EXPECT_EQ(s.count(IN_X, IN_Y, IN_W, IN_H, FL_BLUE), 0);
  EXPECT_TRUE(density_input->active());
  EXPECT_TRUE(voltage_input->active());
  EXPECT_GT(input_text(s), 20);

  ASSERT_TRUE(run_until([] { return motion_idle; }));
  EXPECT_EQ(snapshot(window).count(IN_X, IN_Y, IN_W, IN_H, FL_BLUE), 0) << "the step that answers draws nothing";
  EXPECT_FALSE(Fl::has_timeout(motion_step));
}

// Positions beyond the range of doubles, or not numbers at all, go through
// the real drawing once; then the drops rest at a boundary and are drawn there.
TEST_F(LiveExperiment, AbsurdInputsEndWithTheDropsDrawnAtABoundary) {
  struct Case {
    double density, voltage;
    int field;
    double rest;
  } cases[] = {{1e308, 299.5, 0, 0}, {1.065, 1e308, -1, 5}, {1e308, -1e308, +1, 5}, {-1e300, 299.5, 0, 5}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.density << ", " << c.voltage << ", field " << c.field);
    density_input->value(c.density);
    voltage_input->value(c.voltage);
    field_direction = c.field;
    spray({{2, 2, 16384, 16384}});
    ASSERT_TRUE(run_until([] { return motion_idle; }));
    EXPECT_EQ(drops[0]->y, c.rest);
    const Pixel p = centre(2.5, c.rest);
    EXPECT_TRUE(snapshot(window).is(p.x, p.y, FL_BLUE)) << p.x << ", " << p.y;
  }
}

// Running -> spray and Stopping -> spray: the pending step answers inside the
// spray's wait, and the new drops take over.
TEST_F(LiveExperiment, SprayDuringARunReplacesTheDrops) {
  for (bool restart_first : {false, true}) {
    SCOPED_TRACE(restart_first ? "from Stopping" : "from Running");
    spray({{3, 1, 4000, 20000}, {3, 1, 6000, 20000}});
    wait_for_step();
    const Pixel old_places[] = {centre(*drops[0]), centre(*drops[1])};
    if (restart_first) restart_cb(0, 0);

    spray({{3, 1, 28000, 12000}});
    // The stop has been answered: the canvas is empty until the first step of the new run.
    EXPECT_TRUE(markers().empty());
    EXPECT_FALSE(stop_requested);
    EXPECT_FALSE(motion_idle);
    EXPECT_TRUE(Fl::has_timeout(motion_step));
    EXPECT_EQ(drop_count, 1);

    ASSERT_TRUE(run_until([] { return markers().size() == 1; }));
    const Snapshot s = snapshot(window);
    const Pixel p = centre(*drops[0]);
    EXPECT_TRUE(s.is(p.x, p.y, FL_BLUE));
    for (const Pixel& o : old_places) EXPECT_FALSE(s.is(o.x, o.y, FL_BLUE));
    EXPECT_LT(drops[0]->y, mm(12000)) << "and it moves";

    restart_cb(0, 0);
    ASSERT_TRUE(run_until([] { return motion_idle; }));
  }
}

TEST_F(LiveExperiment, RestartDuringTheWaitWins) {
  // A restart pressed while a spray waits for the pending step is the last
  // thing the student asked for: no run starts afterwards, the inputs stay
  // given back, the view stays empty and "Raios X" stays inactive.
  spray({{3, 1, 4000, 20000}});
  delay_pending_step(0.3);
  Fl::add_timeout(0, [](void*) { restart_cb(0, 0); });
  spray({{2, 2, 20000, 20000}});
  EXPECT_TRUE(density_input->active()) << "the restart inside the wait gave the inputs back";
  EXPECT_TRUE(voltage_input->active());
  EXPECT_TRUE(motion_idle);
  EXPECT_FALSE(Fl::has_timeout(motion_step));
  EXPECT_FALSE(xray_button->active());
  ASSERT_EQ(drop_count, 1) << "the waiting spray's population replaced the old one";
  EXPECT_EQ(drops[0]->x, mm(20000));
  run_until([] { return false; }, 0.2);
  EXPECT_TRUE(markers().empty()) << "nothing moves on the emptied view";
  EXPECT_TRUE(motion_idle);

  // The next spray starts at once, as after any restart.
  spray({{1, 1, 10000, 20000}});
  EXPECT_FALSE(motion_idle);
  EXPECT_FALSE(density_input->active());
  EXPECT_TRUE(xray_button->active());
}

TEST_F(LiveExperiment, SprayDuringTheWaitOfAnotherSpray) {
  spray({{3, 1, 4000, 20000}});
  delay_pending_step(0.3);
  // The inner spray's only drop lies on the floor, so the run it starts ends
  // at its first step, which releases the outer spray's wait.
  ScriptedDraws::load(spray_draws({{1, 1, 12000, 20000}, {1, 1, 14000, 20000}}));
  ScriptedDraws::append(spray_draws({{2, 2, 30000, 0}}));
  Fl::add_timeout(0, [](void*) { spray_cb(0, 0); });
  spray_cb(0, 0);
  EXPECT_EQ(ScriptedDraws::used, ScriptedDraws::queue.size());

  // The inner spray's population runs, with exactly one step pending.
  ASSERT_EQ(drop_count, 1);
  EXPECT_EQ(drops[0]->x, mm(30000));
  EXPECT_FALSE(stop_requested);
  EXPECT_FALSE(motion_idle);
  EXPECT_TRUE(Fl::has_timeout(motion_step));
  ASSERT_TRUE(run_until([] { return motion_idle; }));
  EXPECT_EQ(markers().size(), 1u);
}

// The spray's wait sleeps between events and timers instead of polling: the
// toolkit's check callbacks run once per pass of the event loop, so counting
// them over a wait of 0.3 s tells polling (thousands of passes) from
// sleeping (about one per timer period).
namespace {
int loop_passes = 0;
void count_pass(void*) { ++loop_passes; }
}  // namespace

TEST_F(LiveExperiment, TheWaitSleeps) {
  spray({{3, 1, 4000, 20000}});
  delay_pending_step(0.3);
  loop_passes = 0;
  Fl::add_check(count_pass);
  spray({{2, 2, 30000, 20000}});
  Fl::remove_check(count_pass);
  EXPECT_LT(loop_passes, 30 * 20) << "the wait polled the event loop";
  EXPECT_GT(loop_passes, 0);
}

// Two presses of "Borrifar óleo" a few milliseconds apart during a run: the
// second lands inside the first one's wait. They give one run, of the second
// population, started as soon as the pending step has answered; one
// "Reiniciar" then stops it, and the inputs stay active for good.
namespace {
void guard_restart(void*) { restart_cb(0, 0); }
Fl_Widget* spray_button() {
  for (int i = 0; i < window->children(); i++)
    if (window->child(i)->label() && std::string(window->child(i)->label()) == "Borrifar \xC3\xB3leo")
      return window->child(i);
  return nullptr;
}
}  // namespace

TEST_F(LiveExperiment, TwoQuickSpraysGiveOneRunThatOneRestartStops) {
  ASSERT_NE(spray_button(), nullptr);
  spray({{3, 1, 4000, 20000}});
  wait_for_step();
  // The pending step comes 50 ms later, so the second press, 3 ms after the
  // first, surely lands inside the wait. The second population floats
  // mid-way: its run goes on until a restart.
  delay_pending_step(0.05);
  ScriptedDraws::load(spray_draws({{1, 1, 12000, 20000}, {1, 1, 14000, 20000}}));
  ScriptedDraws::append(spray_draws({{2, 2, 30000, 20000}}));
  Fl::add_timeout(5, guard_restart);  // ends a wait that would last through a whole run
  Fl::add_timeout(0.003, [](void*) { spray_button()->do_callback(); });
  spray_button()->do_callback();

  EXPECT_TRUE(Fl::has_timeout(guard_restart)) << "the first press waited through the second one's run";
  Fl::remove_timeout(guard_restart);
  EXPECT_EQ(ScriptedDraws::used, ScriptedDraws::queue.size()) << "both presses sprayed";
  ASSERT_EQ(drop_count, 1);
  EXPECT_EQ(drops[0]->x, mm(30000)) << "the second population runs";
  EXPECT_FALSE(stop_requested);
  EXPECT_FALSE(motion_idle);
  EXPECT_FALSE(spray_waiting);
  EXPECT_TRUE(Fl::has_timeout(motion_step));
  ASSERT_TRUE(run_until([] { return markers().size() == 1; }));

  restart_cb(0, 0);
  // For good: nothing starts again in the next 200 ms.
  run_until([] { return false; }, 0.2);
  EXPECT_TRUE(motion_idle);
  EXPECT_FALSE(Fl::has_timeout(motion_step));
  EXPECT_TRUE(markers().empty());
  EXPECT_EQ(snapshot(window).count(IN_X, IN_Y, IN_W, IN_H, FL_BLUE), 0) << "the drops are gone";
  EXPECT_TRUE(density_input->active());
  EXPECT_TRUE(voltage_input->active());
}

// Closing the last window while a spray waits for the stop: the wait ends at
// once and no new run starts, so Fl::run() can return and the program end.
TEST_F(LiveExperiment, ClosingTheWindowDuringTheWaitEndsTheWait) {
  // Ours must be the last window: others that earlier tests in this process
  // left on screen are put away meanwhile.
  std::vector<Fl_Window*> others;
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w))
    if (w != window) others.push_back(w);
  for (Fl_Window* w : others) w->hide();

  spray({{3, 1, 4000, 20000}});
  // Long after the window is gone: hiding a window takes Wine, which runs
  // the Windows build's tests, two seconds where no window manager runs.
  delay_pending_step(10);
  Fl::add_timeout(0, [](void*) { window->hide(); });
  spray({{2, 2, 20000, 20000}, {1, 1, 10000, 10000}});

  EXPECT_FALSE(window->shown());
  // Left without waiting for the step: it has not answered (the new markers
  // are still there and the stop is still requested) and nothing new is scheduled.
  EXPECT_EQ(markers().size(), 2u);
  EXPECT_TRUE(stop_requested);
  EXPECT_FALSE(motion_idle);
  EXPECT_EQ(Fl::check(), 0) << "no window is left, so Fl::run() returns";

  for (Fl_Window* w : others) EXPECT_TRUE(show_and_wait(w));
}
