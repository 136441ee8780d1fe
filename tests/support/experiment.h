// A fresh experiment for one test: the window built anew (not shown), the run
// state as at start-up, the clean model, and scripted random draws (the
// spray's; random_source starts from seed 0). Whatever the test leaves
// behind (drops, a pending motion step, its window) is removed afterwards and
// the application state that was there before is put back, so other tests in
// the same process keep their own window.
#ifndef TESTS_SUPPORT_EXPERIMENT_H
#define TESTS_SUPPORT_EXPERIMENT_H

#include "app/app_state.h"
#include "app/experiment/callbacks.h"
#include "app/experiment/drop.h"
#include "app/model/model_options.h"
#include "app/experiment/motion.h"
#include "app/model/random_source.h"
#include "app/widgets/scaled_window.h"
#include "app/window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Point.h>
#include <caplot/axes/Ca_Axis.h>

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <vector>

// The draws one spray takes, in order: the drop count, then per drop its
// radius factor, charge factor, x and y. Values are raw 15-bit draws.
struct DropDraws {
  int k, n;    // 1..3 each
  int rx, ry;  // 0..32767: the position is 5 * r / 32768 mm
};

// The raw draw that random_between(upper, lower, whole) turns into `value`.
inline int draw_for(int value, int upper, int lower) {
  return ((value - lower) * 32768 + (upper - lower) - 1) / (upper - lower);
}

inline std::vector<int> spray_draws(const std::vector<DropDraws>& drops_wanted) {
  std::vector<int> d{draw_for(int(drops_wanted.size()), 20, 1)};
  for (const DropDraws& w : drops_wanted) d.insert(d.end(), {draw_for(w.k, 4, 1), draw_for(w.n, 4, 1), w.rx, w.ry});
  return d;
}

// Position in mm of a raw draw, as the spray computes it.
inline double mm(int r) { return 5.0 * r / 32768; }

// Random draws served from a list; running past its end fails the test.
struct ScriptedDraws {
  inline static std::vector<int> queue;
  inline static size_t used = 0;

  static void load(const std::vector<int>& q) {
    queue = q;
    used = 0;
  }
  static void append(const std::vector<int>& q) { queue.insert(queue.end(), q.begin(), q.end()); }
  static int next() {
    if (used >= queue.size()) {
      ADD_FAILURE() << "the spray asked for more than the " << queue.size() << " scripted draws";
      return 0;
    }
    return queue[used++];
  }
};

// Runs the pending motion step as the toolkit's timer would: the timeout is
// taken off the list, then its callback runs. False if none was pending.
inline bool fire_step() {
  if (!Fl::has_timeout(motion_step)) return false;
  Fl::remove_timeout(motion_step);
  motion_step(0);
  return true;
}

// The point markers on the canvas, oldest first.
inline std::vector<Ca_Point*> markers() {
  std::vector<Ca_Point*> v;
  for (Ca_ObjectNode* n = canvas->first_object(); n; n = n->next) v.push_back(dynamic_cast<Ca_Point*>(n->object));
  return v;
}

class ExperimentTest : public ::testing::Test {
protected:
  void SetUp() override {
    saved_ = State::current();
    Ca_Canvas::current_canvas = 0;
    drops = 0;
    drop_count = 0;
    stop_requested = false;
    motion_idle = true;
    spray_waiting = false;
    field_direction = 0;
    xray_pulses = 0;
    model_options = Model_Options();
    random_source.seed(0);
    random_draw = ScriptedDraws::next;
    ScriptedDraws::load({});
    build_window();
  }

  void TearDown() override {
    Fl::remove_timeout(motion_step);
    delete window;
    for (int i = 0; i < drop_count; i++) delete drops[i];
    delete[] drops;
    saved_.restore();
  }

  // Sprays with the given draws; they must all be used.
  void spray(const std::vector<DropDraws>& wanted) {
    ScriptedDraws::load(spray_draws(wanted));
    spray_cb(0, 0);
    EXPECT_EQ(ScriptedDraws::used, ScriptedDraws::queue.size());
  }

private:
  struct State {
    Scaled_Window* window;
    Fl_Value_Input *density, *voltage;
    Ca_Canvas *canvas, *current_canvas;
    Ca_X_Axis* x;
    Ca_Y_Axis* y;
    Fl_Button* xray;
    int field;
    Drop** drops;
    int count;
    int pulses;
    bool stop, idle;
    int (*draw)();
    Model_Options model;

    static State current() {
      return {::window,  density_input,  voltage_input, ::canvas,       Ca_Canvas::current_canvas,
              x_axis,    y_axis,         xray_button,   field_direction, ::drops,
              drop_count, xray_pulses,   stop_requested, motion_idle,   random_draw,
              model_options};
    }
    void restore() const {
      ::window = window;
      density_input = density;
      voltage_input = voltage;
      ::canvas = canvas;
      Ca_Canvas::current_canvas = current_canvas;
      x_axis = x;
      y_axis = y;
      xray_button = xray;
      field_direction = field;
      ::drops = drops;
      drop_count = count;
      xray_pulses = pulses;
      model_options = model;
      stop_requested = stop;
      motion_idle = idle;
      random_draw = draw;
    }
  };
  State saved_;
};

#endif
