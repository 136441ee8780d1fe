// The experiment's application-wide state, all in one place.
//
// The widgets are created once by build_window() and live until the process
// ends (the window owns them). The drop population belongs to the spray and
// the motion step; the two flags are the run control's.
#ifndef APP_APP_STATE_H
#define APP_APP_STATE_H

#include <string>
#include <vector>

class Fl_Box;
class Fl_Double_Window;
class Fl_Value_Input;
class Ca_Canvas;
class Ca_X_Axis;
class Ca_Y_Axis;
struct Drop;
class Stopwatch;
class Notebook_Window;

// --- Window ------------------------------------------------------------
extern Fl_Double_Window* window;
extern Fl_Value_Input* density_input;  // oil density, g/cm^3
extern Fl_Value_Input* voltage_input;  // plate voltage, V
extern Fl_Box* input_message;          // "not a number" below the inputs; null until first needed
extern Ca_Canvas* canvas;              // the 5 mm x 5 mm region, drops drawn here
extern Ca_X_Axis* x_axis;              // hidden; maps x (mm) to pixel columns
extern Ca_Y_Axis* y_axis;              // the millimetre scale; maps y (mm) to rows

// Direction of the electric field: -1 up (force on the positive charge
// against the weight), 0 off, +1 down. Set only by the field buttons.
extern int field_direction;

// --- Drops -------------------------------------------------------------
extern Drop** drops;    // drop_count pointers to separately allocated drops; null at start
extern int drop_count;  // 0 at start, 1..19 after a spray

// --- Run control -------------------------------------------------------
extern bool stop_requested;  // the next motion step ends the run instead of moving
extern bool motion_idle;     // no motion step is scheduled
extern bool spray_waiting;   // a spray waits for the pending step to answer its stop

// --- Measurement notebook ("Caderno de medidas") -------------------------
extern const std::string session_start;  // "AAAA-MM-DD hh:mm:ss" when the program started
extern int spray_number;                 // sprays since start; the first is 1
extern int selected_drop;                // index into drops of the drop picked for timing; -1: none
extern Stopwatch stopwatch;              // counts the motion steps taken while it runs
extern Notebook_Window* notebook_window;  // null until the notebook is first opened

// How the notebook asks the user: to confirm an action (true: go ahead),
// for the file to export to ("" when cancelled), and for the files to
// import (none when cancelled). The toolkit's dialogs; tests put their own
// answers here.
extern bool (*ask_confirmation)(const char* question, const char* action);
extern std::string (*ask_export_path)();
extern std::vector<std::string> (*ask_import_paths)();

// How the program opens a document in the desktop's viewer (the teacher's
// guide, F1): true when a viewer was started, else false with the reason in
// Portuguese in `problem`; and how it tells the user about a problem that
// needs no answer. open_with_desktop (desktop.h) and the toolkit's alert
// (alert_with_dialog in guide.h); tests record the calls here instead.
extern bool (*open_document)(const std::string& path, std::string& problem);
extern void (*tell_user)(const char* message);

// Where the spray's random numbers come from: each call returns one uniform
// draw in 0..32767. The clock-seeded standard generator (standard_draw in
// run_control.h); tests put a scripted source here to fix and count draws.
extern int (*random_draw)();

#endif
