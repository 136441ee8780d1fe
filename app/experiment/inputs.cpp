#include "app/experiment/inputs.h"

#include "app/experiment/experiment_state.h"
#include "app/widgets/decimal_input.h"
#include "app/widgets/scaled_window.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <FL/Fl_Value_Input.H>
#include <FL/fl_draw.H>

namespace {

// Dark enough for 4.5 : 1 on the window's grey, as small text needs.
const Fl_Color PROBLEM_COLOR = fl_rgb_color(160, 0, 0);

bool is_number(const Fl_Value_Input* in) { return shows_a_number(*in); }

}  // namespace

// A message that an input is not a number goes as soon as both are.
void input_changed_cb(Fl_Widget*, void*) {
  if (input_message && input_message->visible() && is_number(density_input) && is_number(voltage_input))
    input_message->hide();
}


bool inputs_are_numbers() {
  const bool density = is_number(density_input), voltage = is_number(voltage_input);
  if (density && voltage) {
    if (input_message) input_message->hide();
    return true;
  }
  const char* text = !density && !voltage
                         ? "A densidade e a tensão não são números: escreva, por exemplo, 1,065 e 299,5."
                     : !density ? "A densidade não é um número: escreva, por exemplo, 1,065."
                                : "A tensão não é um número: escreva, por exemplo, 299,5.";
  if (!input_message) {
    // Made at the first refusal, below the inputs, in the window's natural
    // coordinates like every other widget.
    input_message = new Fl_Box(200, 41, 560, 18);
    input_message->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE);
    input_message->labelsize(12);
    input_message->labelcolor(PROBLEM_COLOR);
    window->add(input_message);
    window->layout_changed();
  }
  input_message->label(text);
  input_message->show();
  input_message->redraw();
  return false;
}
