// The experiment's two inputs, the oil density and the plate voltage: what
// a spray reads from them, and the message below them when one is not a
// number.
#ifndef APP_EXPERIMENT_INPUTS_H
#define APP_EXPERIMENT_INPUTS_H

class Fl_Widget;

// Whether the texts of both inputs are numbers. When one is not, a short
// message below the inputs says so (the first such message makes its box);
// it goes when both are numbers again.
bool inputs_are_numbers();

// The inputs' callback: the message goes as soon as both are numbers.
void input_changed_cb(Fl_Widget*, void*);

#endif
