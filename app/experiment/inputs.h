// The experiment's two inputs, the oil density and the plate voltage: what
// a spray reads from them, and the message below them when one is not a
// number.
#ifndef APP_EXPERIMENT_INPUTS_H
#define APP_EXPERIMENT_INPUTS_H

#include <string>

class Fl_Widget;

// Whether the texts of both inputs are numbers. When one is not, a short
// message below the inputs says so (the first such message makes its box);
// it goes when both are numbers again.
bool inputs_are_numbers();

// The inputs' callback: the message goes as soon as both are numbers.
void input_changed_cb(Fl_Widget*, void*);

// Says why a spray shows no drop (unseen_spray_reason in
// app/model/model_limits.h), on the line between the inputs and the
// buttons, across the window; "" takes the message away.
void show_spray_message(const std::string& text);

#endif
