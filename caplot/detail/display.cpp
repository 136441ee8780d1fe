#include <caplot/detail/display.h>

#include <caplot/Ca_GraphicsDriver.h>

#include <FL/Fl.H>
#include <FL/x.H>

#ifndef _WIN32

// The toolkit ends the program when it cannot reach the X display, so the
// display is opened here first, with a message instead.
bool ca_display_ready(std::string* error, const char* path) {
  if (fl_display) return true;
  Display* d = XOpenDisplay(0);
  if (!d) {
    if (error)
      *error = "cannot save \"" + std::string(path) +
               "\": no X display to draw the figure with (is DISPLAY set?)";
    return false;
  }
#if CA_FLTK_1_4
  fl_x11_use_display(d);
  fl_open_display();
#else
  fl_open_display(d);
#endif
  return true;
}

#else

// Windows draws with GDI, which every program has.
bool ca_display_ready(std::string*, const char*) {
  fl_open_display();
  return true;
}

#endif
