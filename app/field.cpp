#include "app/app_state.h"
#include "app/callbacks.h"

// The new direction takes effect at the next motion step; nothing is redrawn.
void field_up_cb(Fl_Widget*, void*) { field_direction = -1; }
void field_down_cb(Fl_Widget*, void*) { field_direction = +1; }
void field_off_cb(Fl_Widget*, void*) { field_direction = 0; }
