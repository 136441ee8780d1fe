// Spraying and restarting: the start and the stop of the timed motion.
#include "app/experiment/run_control.h"

#include "app/experiment/experiment_state.h"
#include "app/experiment/callbacks.h"
#include "app/experiment/drop.h"
#include "app/model/drop_draws.h"
#include "app/model/model_limits.h"
#include "app/model/model_options.h"
#include "app/experiment/motion.h"
#include "app/model/drop_model.h"
#include "app/model/random_source.h"
#include "app/experiment/run_events.h"
#include "app/experiment/inputs.h"
#include <caplot/Ca_Canvas.h>

#include <FL/Fl.H>
#include <FL/Fl_Value_Input.H>
#include <cmath>
#include <cstdlib>
#include <vector>

// The reduction below keeps the generator's top 15 bits, which is uniform only
// when its range is a whole power of two (it is 2^15 or 2^31 in practice).
static_assert(((unsigned(RAND_MAX) + 1u) & unsigned(RAND_MAX)) == 0 && RAND_MAX >= 32767,
              "rand() must cover a power-of-two range of at least 15 bits");

int standard_draw() { return int(unsigned(std::rand()) / ((unsigned(RAND_MAX) + 1u) / 32768u)); }

double random_between(int upper, int lower, bool continuous) {
  const double v = lower + double(upper - lower) * random_draw() / 32768;
  return continuous ? v : std::floor(v);
}

std::uint64_t spray_seed(std::uint64_t seed, int spray) {
  // One round of SplitMix64 over the seed and the spray's number: nearby
  // seeds and numbers give unrelated starts.
  std::uint64_t z = seed + 0x9E3779B97F4A7C15u * std::uint64_t(spray + 1);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
  return z ^ (z >> 31);
}

namespace {

// "Reiniciar" was pressed while a spray waited for the pending step: the
// restart wins, and the waiting spray does not start its run afterwards
// (which would leave a run going with the inputs given back).
bool restarted_in_wait = false;

}  // namespace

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
  spray_number++;
  xray_pulses = 0;
  // With the teacher's seed, every spray starts both generators afresh from
  // it and its own number: the k-th spray after the program starts is the
  // same in every lesson, whatever happened before it, and so are the
  // Brownian motion and the pulses that follow it, as long as the class
  // does the same.
  if (model_options.seed) {
    const std::uint64_t seed = spray_seed(*model_options.seed, spray_number);
    random_source.seed(seed);
    std::srand(unsigned(seed >> 32));
  }
  drop_count = int(random_between(20, 1, false));
  drops = new Drop*[drop_count];
  canvas->clear_objects();

  for (int i = 0; i < drop_count; i++) {
    if (model_options.continuous) {
      // The place as always; the size and the charge from their own
      // distributions (drop_draws.h).
      const double x = random_between(5, 0, true);
      const double y = random_between(5, 0, true);
      const double radius = draw_radius(random_source);
      drops[i] = new Drop(radius, draw_charge(radius, random_source) * ELEMENTARY_CHARGE, x, y);
    } else {
      // Four draws per drop, always in this order.
      const double k = random_between(4, 1, false);
      const int n = int(random_between(4, 1, false));
      const double x = random_between(5, 0, true);
      const double y = random_between(5, 0, true);
      drops[i] = new Drop(k * 3e-7, n * ELEMENTARY_CHARGE, x, y);
    }
    mark_drop(*drops[i]);
  }
  // Numbers no air has (the teacher's settings, or the density typed) can
  // send every drop across the region before anyone sees it: the window
  // then says why the chamber stays empty.
  std::vector<double> radii;
  for (int i = 0; i < drop_count; i++) radii.push_back(drops[i]->radius);
  show_spray_message(unseen_spray_reason(radii, density_input->value(), model_options));
  run_events.publish(Run_Event(Run_Event::SPRAYED));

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
  restarted_in_wait = false;
  while (!motion_idle) {
    Fl::wait(0.01);
    if (!Fl::first_window()) {
      spray_waiting = false;
      return;
    }
  }
  spray_waiting = false;
  // The restart already gave the inputs back, emptied the view and told
  // the listeners; its stop request stays, as after any restart.
  if (restarted_in_wait) return;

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
  if (spray_waiting) restarted_in_wait = true;
  canvas->clear_objects();
  show_spray_message("");
  run_events.publish(Run_Event(Run_Event::RESTARTED));
}
