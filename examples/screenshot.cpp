// Renders the gallery's window and writes its pixels as a binary PPM image
// (the file named on the command line), for the documentation. It waits
// for the window to be painted by polling the event loop.
#include "examples/gallery_window.h"

#include <FL/Fl.H>
#include <FL/Fl_Double_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <cstdio>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s output.ppm\n", argv[0]);
    return 2;
  }
  Fl_Double_Window* w = build_gallery();
  w->show();
  w->wait_for_expose();
  // Every widget repaints on the first flushes; poll until nothing is left.
  for (int i = 0; i < 1000 && (w->damage() || Fl::damage()); ++i) Fl::wait(0.01);
  Fl::flush();
  XSync(fl_display, False);

  w->make_current();
  uchar* rgb = fl_read_image(0, 0, 0, w->w(), w->h());
  std::FILE* f = std::fopen(argv[1], "wb");
  if (!rgb || !f) {
    std::perror(argv[1]);
    return 1;
  }
  std::fprintf(f, "P6\n%d %d\n255\n", w->w(), w->h());
  std::fwrite(rgb, 3, size_t(w->w()) * size_t(w->h()), f);
  std::fclose(f);
  delete[] rgb;
  return 0;
}
