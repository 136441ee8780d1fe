// The oil-drop experiment: one window, run by the toolkit's event loop.
#include "app/window.h"
#include "app/zoom.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <cstdlib>
#include <ctime>

int main() {
  std::srand(unsigned(std::time(0)));
  // The zoom chosen last time; the window opens at it.
  load_zoom();
  install_zoom_keys();
  build_window()->show();
  return Fl::run();
}
