#include "app/window.h"

#include "app/app_state.h"
#include "app/experiment/callbacks.h"
#include "app/widgets/decimal_input.h"
#include "app/experiment/field_button.h"
#include "app/experiment/inputs.h"
#include "app/widgets/fitted_button.h"
#include "app/guide.h"
#include "app/experiment/motion.h"
#include "app/notebook/experiment_events.h"
#include "app/notebook/notebook_window.h"
#include "app/widgets/scaled_window.h"
#include "app/window_layout.h"
#include "app/experiment/xray.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis.h>

#include <FL/Fl.H>
#include <FL/Fl_Box.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Value_Input.H>

namespace {

// Hides every window, so that Fl::run() returns: the notebook's, and any
// dialog of it, as well as the experiment's.
void close_program_cb(Fl_Widget*, void*) {
  while (Fl_Window* w = Fl::first_window()) w->hide();
}

// The markers' sizes follow the window's scale.
void rescaled_cb(Scaled_Window*, void*) { redraw_drops(); }

}  // namespace

Fl_Double_Window* build_window() {
  Scaled_Window* w = new Scaled_Window(250, 50, 775, 675, "Experimento de Tolvane");
  window = w;
  input_message = 0;
  spray_message = 0;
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
  // Beside "Reiniciar", last: usable only while a run is in progress.
  xray_button = new Fitted_Button(710, 60, 60, 25, "Raios X");
  xray_button->deactivate();

  window->end();

  density_input->callback(input_changed_cb);
  voltage_input->callback(input_changed_cb);
  spray->callback(spray_cb);
  field_up->callback(field_up_cb);
  field_down->callback(field_down_cb);
  field_off->callback(field_off_cb);
  restart->callback(restart_cb);
  notebook->callback(open_notebook_cb);
  xray_button->callback(xray_cb);
  // What happens in a run reaches the notebook and the X-ray button.
  connect_notebook();
  connect_xray_button();
  // Closing the experiment ends the program, the notebook's window open or not.
  window->callback(close_program_cb);
  w->rescale_callback(rescaled_cb);
  // F1 opens the teacher's guide, from this window and the notebook's.
  install_guide_key();
  // The notebook opens the teacher's settings through the root, which
  // knows both windows.
  Notebook_Window::settings_opener = open_settings_dialog;
  return window;
}
