// The oil-drop experiment: one window, run by the toolkit's event loop.
#include "app/app_state.h"
#include "app/settings/model_settings.h"
#include "app/settings/settings_file.h"
#include "app/model/random_source.h"
#include "app/platform/copy_slot.h"
#include "app/platform/desktop.h"
#include "app/widgets/scaled_window.h"
#include "app/window.h"
#include "app/window_layout.h"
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
  // Which copy this is: a copy started beside another opens its window
  // apart from the first one's, and says so in its title. The slot is held
  // until the program ends.
  Copy_Slot copy;
  Fl_Double_Window* experiment = build_window();
  place_copy(static_cast<Scaled_Window*>(experiment), copy.take(user_data_folder()));
  experiment->show();
  return Fl::run();
}
