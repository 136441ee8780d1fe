// The notebook's state shared with the experiment's events: when the
// session started, the drop picked for timing, the stopwatch, the
// notebook's window once opened, and how the notebook asks the user
// (replaced by the tests).
//
// The folder notebook/ holds the measurement notebook: its rows and files,
// the stopwatch and the picking of drops, its window and histogram. It may
// include the running experiment (app/experiment/), the settings' files
// (app/settings/, not their window), the model, the widgets, the platform
// and the plotting library; not the composition root.
#ifndef APP_NOTEBOOK_NOTEBOOK_STATE_H
#define APP_NOTEBOOK_NOTEBOOK_STATE_H

#include <string>
#include <vector>

class Stopwatch;
class Notebook_Window;

// --- Measurement notebook ("Caderno de medidas") -------------------------
extern const std::string session_start;  // "AAAA-MM-DD hh:mm:ss" when the program started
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

#endif
