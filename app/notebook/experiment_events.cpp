#include "app/notebook/experiment_events.h"

#include "app/experiment/experiment_state.h"
#include "app/notebook/notebook_state.h"
#include "app/model/model_options.h"
#include "app/experiment/run_events.h"
#include "app/notebook/drop_picking.h"
#include "app/notebook/notebook_window.h"
#include "app/notebook/stopwatch.h"
#include <caplot/Ca_Canvas.h>

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <chrono>

namespace {

bool notebook_on_view() { return notebook_window && notebook_window->visible(); }

// A key held down repeats: the toolkit reports every repeat as another
// press, but the release once. So a press counts only after a release, or
// when the last press is long past (its release went to another program).
bool space_held = false;
std::chrono::steady_clock::time_point last_space;

bool space_repeats() {
  const auto now = std::chrono::steady_clock::now();
  const bool repeat = space_held && now - last_space < std::chrono::seconds(1);
  space_held = true;
  last_space = now;
  return repeat;
}

// Every event of the program passes here before the toolkit delivers it.
int route(int event, Fl_Window* w) {
  const bool ours = w && (w == window || w == notebook_window);
  // A dialog of the notebook (a question, the file chooser) takes its own
  // keys and clicks.
  if (notebook_on_view() && ours && (!Fl::modal() || Fl::modal() == w)) {
    // Taken here, before the toolkit offers the key to the focused widget:
    // a button that has the focus must not be pressed as well.
    if (event == FL_KEYBOARD && Fl::event_key() == ' ' &&
        !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META))) {
      if (!space_repeats()) notebook_window->toggle_stopwatch();
      return 1;
    }
    if (event == FL_PUSH && w == window && Fl::event_button() == FL_LEFT_MOUSE && canvas &&
        Fl::event_inside(canvas)) {
      select_drop(drop_at(Fl::event_x(), Fl::event_y()));
      notebook_window->selection_changed();
    }
  }
  if (event == FL_KEYUP && Fl::event_key() == ' ') space_held = false;
  return Fl::handle_(event, w);
}

}  // namespace

namespace {

void on_run_event(const Run_Event& e, void*) {
  switch (e.kind) {
    case Run_Event::SPRAYED:
    case Run_Event::RESTARTED:
      selected_drop = -1;
      stopwatch.see(selected_sighting());
      if (notebook_window) notebook_window->experiment_changed();
      break;
    case Run_Event::STEPPED:
      mark_selection();
      // The selected drop's height after the step, which the stopwatch
      // compares with the one before it to follow the timed drop.
      if (e.moved)
        stopwatch.step({e.field, e.density, e.voltage, spray_number, xray_pulses, model_options},
                       selected_sighting());
      else
        stopwatch.see(selected_sighting());
      if (notebook_window) notebook_window->stopwatch_changed();
      break;
    case Run_Event::PULSED:
      if (notebook_window) notebook_window->selection_changed();
      break;
    case Run_Event::REDRAWN: mark_selection(); break;
  }
}

}  // namespace

void connect_notebook() { run_events.listen(on_run_event); }

void route_notebook_events() { Fl::event_dispatch(route); }
