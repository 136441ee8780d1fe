// The gallery of the plotting library: one window of panels, each showing
// one feature at work. The panels are built in gallery_window.cpp.
#include "examples/gallery_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>

int main(int argc, char** argv) {
  build_gallery()->show(argc, argv);
  return Fl::run();
}
