#include "app/app_state.h"

#include "app/run_control.h"

Fl_Double_Window* window = 0;
Fl_Value_Input* density_input = 0;
Fl_Value_Input* voltage_input = 0;
Ca_Canvas* canvas = 0;
Ca_X_Axis* x_axis = 0;
Ca_Y_Axis* y_axis = 0;
int field_direction = 0;

Drop** drops = 0;
int drop_count = 0;

bool stop_requested = false;
bool motion_idle = true;
bool spray_waiting = false;
int (*random_draw)() = standard_draw;
