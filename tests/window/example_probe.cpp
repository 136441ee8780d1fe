// Screen against save for an example program of the library's guide.
//
// Linked into a copy of an example, beside its main(), it starts with the
// program's event loop and, at several moments while the example's own
// timers run (a live monitor appends fifty times a second), lets the loop
// paint, reads every shown window's pixels back from the X server and saves
// the same window with ca_save_png(), and compares the two pixel for pixel.
// Between moments it does what a user does: it turns the mouse wheel over
// the first canvas (an explorer zooms), resizes the window, and drags the
// canvas (an explorer pans). It then ends the program: status 0 when every
// moment matched, 1 otherwise, with the pixels that differ on the standard
// error and both pictures kept in $PROBE_KEEP (a folder) when that is set.
#include <caplot/Ca_Canvas.h>
#include <caplot/ca_save.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

struct Pixels {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;
};

Pixels read_png(const std::string& path) {
  Pixels p;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) return p;
  image.format = PNG_FORMAT_RGB;
  p.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, p.rgb.data(), 0, nullptr)) return Pixels();
  p.w = int(image.width);
  p.h = int(image.height);
  return p;
}

void write_png(const Pixels& p, const std::string& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(p.w);
  image.height = png_uint_32(p.h);
  image.format = PNG_FORMAT_RGB;
  png_image_write_to_file(&image, path.c_str(), 0, p.rgb.data(), 0, nullptr);
}

// The window as the X server shows it, read without painting anything.
Pixels screen_of(Fl_Window* w) {
  XSync(fl_display, False);
  Pixels p;
  w->make_current();
  if (uchar* data = fl_read_image(nullptr, 0, 0, w->w(), w->h())) {
    p.w = w->w();
    p.h = w->h();
    p.rgb.assign(data, data + size_t(p.w) * p.h * 3);
    delete[] data;
  }
  return p;
}

Ca_Canvas* first_canvas(Fl_Widget* w) {
  if (Ca_Canvas* c = dynamic_cast<Ca_Canvas*>(w)) return c;
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i)
      if (Ca_Canvas* c = first_canvas(g->child(i))) return c;
  return nullptr;
}

int moment = 0, failures = 0;

// One comparison of every shown window; returns the number that differ.
void compare(const char* what) {
  for (Fl_Window* w = Fl::first_window(); w; w = Fl::next_window(w)) {
    // The loop paints what the example's timers changed, as it would
    // before waiting for events (once the window is mapped: a busy machine
    // may take a while).
    // A resize's new area reaches the window once the server has exposed
    // it: a round trip, then the loop again, twice over.
    w->wait_for_expose();
    for (int i = 0; i < 2; ++i) {
      XSync(fl_display, False);
      Fl::check();
    }
    const Pixels screen = screen_of(w);
    char path[64];
    std::snprintf(path, sizeof path, "/tmp/probe-%d-%d.png", int(getpid()), moment);
    std::string error;
    if (!ca_save_png(w, path, &error)) {
      std::fprintf(stderr, "moment %d (%s): %s\n", moment, what, error.c_str());
      ++failures;
      continue;
    }
    const Pixels saved = read_png(path);
    std::remove(path);
    int differ = 0, first_x = -1, first_y = -1;
    if (saved.w != screen.w || saved.h != screen.h) {
      differ = -1;
    } else {
      for (int y = 0; y < screen.h; ++y)
        for (int x = 0; x < screen.w; ++x)
          if (std::memcmp(&screen.rgb[(size_t(y) * screen.w + x) * 3], &saved.rgb[(size_t(y) * screen.w + x) * 3],
                          3) != 0 &&
              differ++ == 0)
            first_x = x, first_y = y;
    }
    std::fprintf(stderr, "moment %d (%s), window \"%s\" %dx%d: %s", moment, what, w->label() ? w->label() : "",
                 w->w(), w->h(), differ == 0 ? "screen = save\n" : "");
    if (differ == 0) continue;
    ++failures;
    if (differ < 0)
      std::fprintf(stderr, "saved %dx%d\n", saved.w, saved.h);
    else
      std::fprintf(stderr, "%d pixels differ, the first at (%d, %d)\n", differ, first_x, first_y);
    if (const char* keep = std::getenv("PROBE_KEEP")) {
      write_png(screen, std::string(keep) + "/screen-" + std::to_string(moment) + ".png");
      write_png(saved, std::string(keep) + "/saved-" + std::to_string(moment) + ".png");
    }
  }
}

// An event delivered to the window at a canvas's middle, as the toolkit
// delivers those from the X server.
void event_at(Fl_Window* w, Ca_Canvas* c, int event, int dx, int dy) {
  Fl::e_x = c->x() + c->w() / 2 + dx;
  Fl::e_y = c->y() + c->h() / 2 + dy;
  Fl::e_x_root = w->x() + Fl::e_x;
  Fl::e_y_root = w->y() + Fl::e_y;
  Fl::e_dx = 0;
  Fl::e_dy = event == FL_MOUSEWHEEL ? -1 : 0;
  Fl::e_state = event == FL_DRAG || event == FL_PUSH ? FL_BUTTON1 : 0;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::handle(event, w);
  Fl::e_state = 0;
}

void step(void*) {
  Fl_Window* w = Fl::first_window();
  if (!w) return Fl::repeat_timeout(0.1, step);
  Ca_Canvas* c = first_canvas(w);
  switch (moment) {
    case 0: compare("shown"); break;
    case 1: compare("running"); break;
    case 2:
      if (c) event_at(w, c, FL_MOUSEWHEEL, 0, 0);
      compare("wheel over the canvas");
      break;
    case 3:
      // Larger, as far as the screen holds it: pixels off the screen
      // cannot be read back.
      w->resize(w->x(), w->y(), std::min(w->w() + 120, Fl::w() - w->x()), std::min(w->h() + 80, Fl::h() - w->y()));
      compare("resized");
      break;
    case 4:
      if (c) {
        event_at(w, c, FL_PUSH, 0, 0);
        event_at(w, c, FL_DRAG, 30, 20);
        event_at(w, c, FL_RELEASE, 30, 20);
      }
      compare("dragged");
      break;
    case 5: compare("running on"); break;
    default:
      std::fprintf(stderr, "%d of %d moments differ\n", failures, moment);
      std::exit(failures ? 1 : 0);
  }
  ++moment;
  Fl::repeat_timeout(0.6, step);
}

// Before main(): the probe's timer waits in the toolkit's list until the
// example runs its loop.
struct Start {
  Start() { Fl::add_timeout(1.0, step); }
} start;

}  // namespace
