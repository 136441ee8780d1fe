#include "app/experiment/experiment_state.h"
#include "app/experiment/callbacks.h"
#include "app/experiment/field_button.h"
#include "app/widgets/scaled_window.h"

#include <FL/Fl_Double_Window.H>

namespace {

// The new direction takes effect at the next motion step; only the field
// buttons are redrawn, to show it.
void set_field(int direction) {
  field_direction = direction;
  if (window) show_field_direction(window);
}

}  // namespace

void field_up_cb(Fl_Widget*, void*) { set_field(-1); }
void field_down_cb(Fl_Widget*, void*) { set_field(+1); }
void field_off_cb(Fl_Widget*, void*) { set_field(0); }
