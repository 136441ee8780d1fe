/*
 * Holds the notebook's shared state as globals: the session's start, read from the clock once at
 * static initialization, the selected drop, the stopwatch, the window and the dialog hooks.
 */
#include "app/notebook/notebook_state.h"

#include "app/notebook/notebook_window.h"
#include "app/notebook/stopwatch.h"

#include <ctime>

namespace {

std::string now_text() {
  const std::time_t now = std::time(nullptr);
  std::tm t;
  localtime_r(&now, &t);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &t);
  return text;
}

}  // namespace

const std::string session_start = now_text();
int selected_drop = -1;
Stopwatch stopwatch;
Notebook_Window* notebook_window = 0;
// Pointers, so each dialog can be replaced by another function with the same signature.
bool (*ask_confirmation)(const char*, const char*) = confirm_with_dialog;
std::string (*ask_export_path)() = export_path_from_chooser;
std::vector<std::string> (*ask_import_paths)() = import_paths_from_chooser;
