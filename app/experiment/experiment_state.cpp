/*
 * Defines the experiment's shared state with its start values: no widgets until the window is
 * built, the field off, no drops, no sprays or pulses yet, the motion idle with no stop pending,
 * and spray draws from the standard generator.
 */
#include "app/experiment/experiment_state.h"

#include "app/experiment/run_control.h"
#include "app/experiment/run_events.h"
#include "app/model/model_options.h"
#include "app/model/random_source.h"
#include "app/widgets/scaled_window.h"

Scaled_Window* window = 0;
Fl_Value_Input* density_input = 0;
Fl_Value_Input* voltage_input = 0;
Fl_Box* input_message = 0;
Fl_Box* spray_message = 0;
Ca_Canvas* canvas = 0;
Ca_X_Axis* x_axis = 0;
Ca_Y_Axis* y_axis = 0;
Fl_Button* xray_button = 0;
int field_direction = 0;

Drop** drops = 0;
int drop_count = 0;
int spray_number = 0;
int xray_pulses = 0;

Model_Options model_options;
Random_Source random_source;
Run_Events run_events;

bool stop_requested = false;
bool motion_idle = true;
bool spray_waiting = false;
// Tests may swap this pointer for another source of draws.
int (*random_draw)() = standard_draw;
