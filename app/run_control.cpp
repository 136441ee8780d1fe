// Spraying and restarting: the start and the stop of the timed motion.
#include "app/run_control.h"

#include "app/app_state.h"
#include "app/callbacks.h"
#include "app/drop.h"
#include "app/motion.h"
#include "app/notebook/experiment_events.h"
#include "app/physics.h"
#include "app/window.h"
#include <caplot/Ca_Canvas.h>

#include <FL/Fl.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>
#include <cstdlib>

// The reduction below keeps the generator's top 15 bits, which is uniform only
// when its range is a whole power of two (it is 2^15 or 2^31 in practice).
static_assert(((unsigned(RAND_MAX) + 1u) & unsigned(RAND_MAX)) == 0 && RAND_MAX >= 32767,
              "rand() must cover a power-of-two range of at least 15 bits");

int standard_draw() { return int(unsigned(std::rand()) / ((unsigned(RAND_MAX) + 1u) / 32768u)); }

double random_between(int upper, int lower, bool continuous) {
  const double v = lower + double(upper - lower) * random_draw() / 32768;
  return continuous ? v : std::floor(v);
}

void spray_cb(Fl_Widget*, void*) {
  // An input that is not a number is never used as one: the spray is
  // refused, with a word below the inputs, and nothing changes.
  if (!inputs_are_numbers()) return;

  density_input->deactivate();
  voltage_input->deactivate();

  if (drops) {
    for (int i = 0; i < drop_count; i++) delete drops[i];
    delete[] drops;
  }
  drop_count = int(random_between(20, 1, false));
  drops = new Drop*[drop_count];
  canvas->clear_objects();

  // Four draws per drop, always in this order.
  for (int i = 0; i < drop_count; i++) {
    const double k = random_between(4, 1, false);
    const int n = int(random_between(4, 1, false));
    const double x = random_between(5, 0, true);
    const double y = random_between(5, 0, true);
    drops[i] = new Drop(k * 3e-7, n * ELEMENTARY_CHARGE, x, y);
    mark_drop(*drops[i]);
  }
  notebook_spray();

  // A spray pressed while another one waits below (a double click, a
  // bouncing mouse button) only replaces the population: the waiting spray
  // starts the run once the pending step has answered. Were it to wait and
  // start a run itself, the outer wait would last through that whole run and
  // start yet another one when it ended, even after "Reiniciar".
  if (spray_waiting) return;

  // A run in progress has exactly one step pending; it answers the stop
  // within one period. Until then the event loop runs from here, so every
  // callback (this one included) can run inside the wait. Once the last
  // window is gone the program is ending and that step may never come:
  // leave without starting a run, so that Fl::run() can return.
  //
  // The loop sleeps until the next event, or for at most one timer period,
  // instead of polling. (The period bounds the sleep because the toolkit
  // does not always count pending timers in a wait nested inside a timer.)
  stop_requested = true;
  spray_waiting = true;
  while (!motion_idle) {
    Fl::wait(0.01);
    if (!Fl::first_window()) {
      spray_waiting = false;
      return;
    }
  }
  spray_waiting = false;

  stop_requested = false;
  motion_idle = false;
  Fl::add_timeout(0.01, motion_step);
}

void restart_cb(Fl_Widget*, void*) {
  density_input->activate();
  voltage_input->activate();
  // The pending step (if any) answers the request; the drops stay allocated
  // until the next spray.
  stop_requested = true;
  canvas->clear_objects();
  notebook_restart();
}
