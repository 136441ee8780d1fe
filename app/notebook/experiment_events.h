// What the notebook hears from the experiment, and the keys and clicks it
// takes from both windows.
#ifndef APP_NOTEBOOK_EXPERIMENT_EVENTS_H
#define APP_NOTEBOOK_EXPERIMENT_EVENTS_H

// Subscribes the notebook to the run's events (run_events in app_state.h);
// once is enough, and more is harmless. From then on:
//   a spray or a restart: the selection (a drop no longer on view) is
//     forgotten;
//   a motion step: the selection's ring is drawn; if the step moved the
//     drops, the stopwatch counts 0.01 s under the step's conditions (the
//     field, the inputs, the spray, its X-ray pulses, the model in force);
//     either way it sees where the selected drop went;
//   an X-ray pulse: the notebook shows the drops' new charge state;
//   the drops drawn again: the ring is drawn again.
void connect_notebook();

// Routes the toolkit's events through the notebook first: while the
// notebook is open, the Space bar starts and stops the stopwatch in either
// window (and then presses no focused button), and so does Enter unless a
// text input has the keyboard; a click on the experiment's canvas picks the
// drop under it, or none; in the experiment's window the arrow keys pick
// the next drop on view (right, down) or the one before (left, up), unless
// a text input has the keyboard. Tab keeps moving the keyboard between the
// widgets.
void route_notebook_events();

#endif
