// The experiment's state: the window's widgets, the field, the drops and
// the run, which the spray, the motion step, the field and X-ray buttons
// share; and the model in force with its random numbers and the run's
// events, which the run publishes for whoever listens.
//
// The folder experiment/ holds the running experiment: the spray and the
// run control, the motion step, the field and its buttons, the X-ray
// source, the inputs and the run's events. It may include the model
// (app/model/), the generic widgets (app/widgets/), the platform
// (app/platform/) and the plotting library; nothing above it (the
// notebook, the settings, the composition root).
//
// The widgets are created once by build_window() and live until the process
// ends (the window owns them). The drop population belongs to the spray and
// the motion step; the flags are the run control's; the model options are
// the teacher's settings in force.
#ifndef APP_EXPERIMENT_EXPERIMENT_STATE_H
#define APP_EXPERIMENT_EXPERIMENT_STATE_H

class Fl_Box;
class Fl_Button;
class Scaled_Window;
class Fl_Value_Input;
class Ca_Canvas;
class Ca_X_Axis;
class Ca_Y_Axis;
struct Drop;
struct Model_Options;
class Random_Source;
class Run_Events;

// --- Window ------------------------------------------------------------
extern Scaled_Window* window;  // an Fl_Double_Window whose contents scale with it
extern Fl_Value_Input* density_input;  // oil density, g/cm^3
extern Fl_Value_Input* voltage_input;  // plate voltage, V
extern Fl_Box* input_message;          // "not a number" below the inputs; null until first needed
extern Fl_Box* spray_message;          // why a spray shows no drop, over the buttons; null until first needed
extern Ca_Canvas* canvas;              // the 5 mm x 5 mm region, drops drawn here
extern Ca_X_Axis* x_axis;              // hidden; maps x (mm) to pixel columns
extern Ca_Y_Axis* y_axis;              // the millimetre scale; maps y (mm) to rows
extern Fl_Button* xray_button;         // "Raios X": active only while a run is in progress

// Direction of the electric field: -1 up (force on the positive charge
// against the weight), 0 off, +1 down. Set only by the field buttons.
extern int field_direction;

// --- Drops -------------------------------------------------------------
extern Drop** drops;      // drop_count pointers to separately allocated drops; null at start
extern int drop_count;    // 0 at start, 1..19 after a spray
extern int spray_number;  // sprays since start; the first is 1
extern int xray_pulses;   // X-ray pulses the drops of this spray have had

// --- The model -----------------------------------------------------------
// The teacher's options in force (app/model/model_options.h): the clean model at
// start, the settings file's once main() has read it. The motion step
// reads them at every step, the spray at every spray.
extern Model_Options model_options;
// The one source of the random numbers the options need (Brownian motion,
// continuous sizes and charges, X-ray pulses): from the clock at start,
// from the teacher's seed at each spray when one is set.
extern Random_Source random_source;

// What happens in a run (spray, step, pulse, restart, redraw), for whoever
// listens: the notebook, the X-ray button's bookkeeping, tests.
extern Run_Events run_events;

// --- Run control -------------------------------------------------------
extern bool stop_requested;  // the next motion step ends the run instead of moving
extern bool motion_idle;     // no motion step is scheduled
extern bool spray_waiting;   // a spray waits for the pending step to answer its stop

// Where the spray's random numbers come from: each call returns one uniform
// draw in 0..32767. The clock-seeded standard generator (standard_draw in
// run_control.h); tests put a scripted source here to fix and count draws.
extern int (*random_draw)();

#endif
