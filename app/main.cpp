// The oil-drop experiment: one window, run by the toolkit's event loop.
#include "app/window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <cstdlib>
#include <ctime>

int main() {
  std::srand(unsigned(std::time(0)));
  build_window()->show();
  return Fl::run();
}
