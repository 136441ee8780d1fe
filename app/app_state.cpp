/*
 * Defines the program's shared state with its start values: no widgets yet, the field off, no
 * drops, the motion idle and no stop pending. Each of the last five pointers starts at a dialog or
 * desktop function, and callers go through the pointer so that another function can take its
 * place.
 */
#include "app/app_state.h"

#include "app/desktop.h"
#include "app/guide.h"
#include "app/notebook/notebook_window.h"
#include "app/notebook/stopwatch.h"
#include "app/run_control.h"

#include <ctime>

namespace {

// Local time as "YYYY-MM-DD HH:MM:SS", 19 characters, which the 32-byte buffer holds with room to
// spare.
std::string now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
  return text;
}

}  // namespace

Fl_Double_Window* window = 0;
Fl_Value_Input* density_input = 0;
Fl_Value_Input* voltage_input = 0;
Fl_Box* input_message = 0;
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

// Stamped once, during static initialisation before main runs, so it gives the program's start
// time.
const std::string session_start = now_text();
int spray_number = 0;
int selected_drop = -1;
Stopwatch stopwatch;
Notebook_Window* notebook_window = 0;
bool (*ask_confirmation)(const char*, const char*) = confirm_with_dialog;
std::string (*ask_export_path)() = export_path_from_chooser;
std::vector<std::string> (*ask_import_paths)() = import_paths_from_chooser;
bool (*open_document)(const std::string&, std::string&) = open_with_desktop;
void (*tell_user)(const char*) = alert_with_dialog;
