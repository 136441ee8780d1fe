#include "app/window.h"

#include "app/app_state.h"
#include "app/callbacks.h"
#include "app/decimal_input.h"
#include "app/field_button.h"
#include "app/fitted_button.h"
#include "app/guide.h"
#include "app/motion.h"
#include "app/notebook/notebook_window.h"
#include "app/scaled_window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Value_Input.H>

namespace {

// Dark enough for 4.5 : 1 on the window's grey, as small text needs.
const Fl_Color PROBLEM_COLOR = fl_rgb_color(160, 0, 0);

// Hides every window, so that Fl::run() returns: the notebook's, and any
// dialog of it, as well as the experiment's.
void close_program_cb(Fl_Widget*, void*) {
  while (Fl_Window* w = Fl::first_window()) w->hide();
}

// The markers' sizes follow the window's scale.
void rescaled_cb(Scaled_Window*, void*) { redraw_drops(); }

bool is_number(const Fl_Value_Input* in) { return shows_a_number(*in); }

// A message that an input is not a number goes as soon as both are.
void input_changed_cb(Fl_Widget*, void*) {
  if (input_message && input_message->visible() && is_number(density_input) && is_number(voltage_input))
    input_message->hide();
}

}  // namespace

Fl_Double_Window* build_window() {
  Scaled_Window* w = new Scaled_Window(250, 50, 775, 675, "Experimento de Tolvane");
  window = w;
  input_message = 0;
  window->begin();

  // Widgets in drawing order: the frame box before, and so behind, the canvas
  // and the axes. The toolkit expects UTF-8 text: "ó" is two bytes here.
  // The inputs take a decimal comma as well as a point.
  density_input = new Decimal_Input(200, 15, 80, 25, "Densidade óleo(g/cm^3): ");
  density_input->value(1.065);
  voltage_input = new Decimal_Input(440, 15, 80, 25, "Valor do campo (V): ");
  voltage_input->value(299.5);

  // Labels too wide for their button (the field buttons' in DejaVu Sans 14)
  // are drawn smaller rather than across the neighbouring buttons. The
  // field's buttons show which of them is in force.
  Fl_Button* spray = new Fitted_Button(20, 60, 100, 25, "Borrifar óleo");
  Fl_Button* field_up = new Field_Button(130, 60, 160, 25, "Ligar campo para cima", -1);
  Fl_Button* field_down = new Field_Button(300, 60, 160, 25, "Ligar campo para baixo", +1);
  Fl_Button* field_off = new Field_Button(470, 60, 120, 25, "Desligar campo", 0);
  Fl_Button* restart = new Fitted_Button(600, 60, 100, 25, "Reiniciar");

  Fl_Box* frame = new Fl_Box(5, 100, 765, 570);
  frame->box(FL_DOWN_BOX);

  canvas = new Ca_Canvas(50, 120, 710, 540);
  canvas->box(FL_DOWN_BOX);
  canvas->color(FL_WHITE);
  canvas->align(FL_ALIGN_TOP);
  canvas->margin(15);

  x_axis = new Ca_X_Axis(50, 660, 710, 30);
  x_axis->scale_mode(CA_LINEAR);
  x_axis->align(FL_ALIGN_BOTTOM);
  x_axis->tick_color(FL_BLACK);
  x_axis->tick_layout(CA_AXIS_LINE);
  x_axis->hide();

  y_axis = new Ca_Y_Axis(10, 120, 40, 540, "mm  ");
  y_axis->align(FL_ALIGN_TOP | FL_ALIGN_RIGHT);
  y_axis->tick_color(FL_BLACK);
  y_axis->tick_layout(CA_TICKS_RIGHT_TOP);
  y_axis->grid_mode(CA_LABEL_GRID);

  // The region is 5 mm square; on the vertical axis 0 is the bottom.
  x_axis->range_min(0);
  x_axis->range_max(5);
  y_axis->range_min(0);
  y_axis->range_max(5);
  y_axis->make_current();

  // In the free space right of the voltage input, after every other widget.
  Fl_Button* notebook = new Fitted_Button(600, 15, 160, 25, "Caderno de medidas");

  window->end();

  density_input->callback(input_changed_cb);
  voltage_input->callback(input_changed_cb);
  spray->callback(spray_cb);
  field_up->callback(field_up_cb);
  field_down->callback(field_down_cb);
  field_off->callback(field_off_cb);
  restart->callback(restart_cb);
  notebook->callback(open_notebook_cb);
  // Closing the experiment ends the program, the notebook's window open or not.
  window->callback(close_program_cb);
  w->rescale_callback(rescaled_cb);
  // F1 opens the teacher's guide, from this window and the notebook's.
  install_guide_key();
  return window;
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
    if (Scaled_Window* w = dynamic_cast<Scaled_Window*>(window)) w->layout_changed();
  }
  input_message->label(text);
  input_message->show();
  input_message->redraw();
  return false;
}
