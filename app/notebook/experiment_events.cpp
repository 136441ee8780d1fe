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
#include <FL/Fl_Input_.H>
#include <chrono>

namespace {

bool notebook_on_view() { return notebook_window && notebook_window->visible(); }

// A key held down repeats: the toolkit reports every repeat as another
// press, but the release once. So a press counts only after a release, or
// when the last press is long past (its release went to another program).
int held_key = 0;
std::chrono::steady_clock::time_point last_press;

bool key_repeats(int key) {
  const auto now = std::chrono::steady_clock::now();
  const bool repeat = held_key == key && now - last_press < std::chrono::seconds(1);
  held_key = key;
  last_press = now;
  return repeat;
}

bool plain_key() { return !(Fl::event_state() & (FL_SHIFT | FL_CTRL | FL_ALT | FL_META)); }

// Whether the widget with the keyboard is a text input, whose own keys
// (Enter, the arrows moving the cursor) stay its own.
bool typing() { return dynamic_cast<Fl_Input_*>(Fl::focus()) != nullptr; }

bool enter_key(int key) { return key == FL_Enter || key == FL_KP_Enter; }

// Which way an arrow key steps through the drops: right and down to the
// next, left and up to the one before; 0 for any other key.
int arrow_step(int key) {
  return key == FL_Right || key == FL_Down ? 1 : key == FL_Left || key == FL_Up ? -1 : 0;
}

// Every event of the program passes here before the toolkit delivers it.
int route(int event, Fl_Window* w) {
  const bool ours = w && (w == window || w == notebook_window);
  // A dialog of the notebook (a question, the file chooser) takes its own
  // keys and clicks.
  if (notebook_on_view() && ours && (!Fl::modal() || Fl::modal() == w)) {
    const int key = Fl::event_key();
    // Taken here, before the toolkit offers the key to the focused widget:
    // a button that has the focus must not be pressed as well. Enter does
    // what Space does, except in a text input, where it keeps its meaning
    // (the distance's Enter records).
    if (event == FL_KEYBOARD && plain_key() && (key == ' ' || (enter_key(key) && !typing()))) {
      if (!key_repeats(enter_key(key) ? FL_Enter : key)) notebook_window->toggle_stopwatch();
      return 1;
    }
    // The arrow keys in the experiment's window step through the drops on
    // view, as a click picks one; Tab still moves the keyboard between the
    // buttons and inputs (the only way to reach them without a mouse), and
    // in a text input the arrows move its cursor.
    if (event == FL_KEYBOARD && w == window && plain_key() && arrow_step(key) && !typing() &&
        drop_beside(selected_drop, arrow_step(key)) >= 0) {
      select_drop(drop_beside(selected_drop, arrow_step(key)));
      notebook_window->selection_changed();
      return 1;
    }
    if (event == FL_PUSH && w == window && Fl::event_button() == FL_LEFT_MOUSE && canvas &&
        Fl::event_inside(canvas)) {
      select_drop(drop_at(Fl::event_x(), Fl::event_y()));
      notebook_window->selection_changed();
    }
  }
  if (event == FL_KEYUP) {
    const int key = enter_key(Fl::event_key()) ? FL_Enter : Fl::event_key();
    if (key == held_key) held_key = 0;
  }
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
