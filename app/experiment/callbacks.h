// The button callbacks of the experiment window.
#ifndef APP_EXPERIMENT_CALLBACKS_H
#define APP_EXPERIMENT_CALLBACKS_H

class Fl_Widget;

// Field buttons: each stores its direction, which the motion step reads,
// and shows it on the field buttons (field_button.h).
void field_up_cb(Fl_Widget*, void*);    // -1
void field_down_cb(Fl_Widget*, void*);  // +1
void field_off_cb(Fl_Widget*, void*);   // 0

// "Borrifar óleo": replaces the drops with a new random population (of the
// clean model's three sizes and charges, or with continuous sizes and
// charges when the teacher's options say so) and starts the motion,
// stopping a run in progress first. Refused, with a message, while an
// input's text is not a number (inputs_are_numbers).
void spray_cb(Fl_Widget*, void*);
// "Reiniciar": stops the run, empties the view and gives the inputs back.
void restart_cb(Fl_Widget*, void*);
// "Raios X": one pulse of ionising radiation on every drop in view
// (app/experiment/xray.h).
void xray_cb(Fl_Widget*, void*);

#endif
