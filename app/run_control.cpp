#include "app/app_state.h"
#include "app/callbacks.h"

// Placeholders until the run control lands.
void spray_cb(Fl_Widget*, void*) {}
void restart_cb(Fl_Widget*, void*) {}
