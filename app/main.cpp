// The oil-drop experiment: one window, run by the toolkit's event loop.
#include "app/app_state.h"
#include "app/settings/model_settings.h"
#include "app/settings/settings_file.h"
#include "app/model/random_source.h"
#include "app/window.h"
#include "app/zoom.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>

int main() {
  std::srand(unsigned(std::time(0)));
  // The options' random numbers from the clock too, finer than the second:
  // two programs started together in a classroom differ.
  random_source.seed(std::uint64_t(std::chrono::system_clock::now().time_since_epoch().count()));
  // The teacher's options and the zoom chosen last time; the window opens
  // at that zoom. What a kill while they were being saved left beside them
  // goes first.
  remove_settings_leftovers();
  load_model_settings();
  load_zoom();
  install_zoom_keys();
  build_window()->show();
  return Fl::run();
}
