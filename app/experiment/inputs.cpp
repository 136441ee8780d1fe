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

// A message line made at its first use, in the window's natural
// coordinates like every other widget.
Fl_Box* message_box(int x, int w) {
  Fl_Box* b = new Fl_Box(x, 41, w, 18);
  b->align(FL_ALIGN_LEFT | FL_ALIGN_INSIDE | FL_ALIGN_CLIP);
  b->labelsize(12);
  b->labelcolor(PROBLEM_COLOR);
  window->add(b);
  if (Scaled_Window* sw = dynamic_cast<Scaled_Window*>(window)) sw->layout_changed();
  return b;
}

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
  // Made at the first refusal, below the inputs. The spray's message, on
  // the same line, gives way.
  if (!input_message) input_message = message_box(200, 560);
  show_spray_message("");
  input_message->label(text);
  input_message->show();
  input_message->redraw();
  return false;
}

void show_spray_message(const std::string& text) {
  if (text.empty()) {
    if (spray_message) spray_message->hide();
    return;
  }
  if (!spray_message) spray_message = message_box(20, 740);
  spray_message->copy_label(text.c_str());
  spray_message->show();
  spray_message->redraw();
}
