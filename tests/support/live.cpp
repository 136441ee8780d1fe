#include "support/live.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <chrono>

bool run_until(const std::function<bool()>& done, double timeout) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (!done()) {
    if (std::chrono::steady_clock::now() > end) return done();
    Fl::wait(0.01);
  }
  return true;
}

namespace {

// Waits until the display has carried out every drawing request: a round
// trip to the X server; on Windows, the thread's batch of GDI calls.
void sync_display() {
#ifdef _WIN32
  GdiFlush();
#else
  if (fl_display) XSync(fl_display, False);
#endif
}

// Bits per pixel of the screen.
int screen_depth() {
#ifdef _WIN32
  const HDC screen = GetDC(nullptr);
  const int depth = GetDeviceCaps(screen, BITSPIXEL);
  ReleaseDC(nullptr, screen);
  return depth;
#else
  return fl_visual->depth;
#endif
}

}  // namespace

void settle() {
  Fl::flush();
  sync_display();
  Fl::check();
  Fl::flush();
  sync_display();
}

bool show_and_wait(Fl_Window* w, double timeout) {
  fl_open_display();
  const int sw = Fl::w(), sh = Fl::h(), depth = screen_depth();
  EXPECT_TRUE(w->x() + w->w() <= sw && w->y() + w->h() <= sh && depth >= 24)
      << "the screen (" << sw << "x" << sh << "x" << depth
      << ") cannot show the window whole in true colour; run under "
         "scripts/with-xvfb";
  w->show();
  w->wait_for_expose();
  const bool ok = run_until([&] { return w->visible() && !w->damage() && !Fl::damage(); }, timeout);
  settle();
  return ok;
}

unsigned Snapshot::at(int x, int y) const {
  const unsigned char* p = &rgb[size_t(y * w + x) * 3];
  return unsigned(p[0]) << 16 | unsigned(p[1]) << 8 | p[2];
}

unsigned rgb_of(Fl_Color c) {
  uchar r, g, b;
  Fl::get_color(c, r, g, b);
  return unsigned(r) << 16 | unsigned(g) << 8 | b;
}

bool Snapshot::is(int x, int y, Fl_Color c) const { return at(x, y) == rgb_of(c); }

int Snapshot::count(int x0, int y0, int cw, int ch, Fl_Color c) const {
  const unsigned want = rgb_of(c);
  int n = 0;
  for (int y = y0; y < y0 + ch; ++y)
    for (int x = x0; x < x0 + cw; ++x)
      if (at(x, y) == want) ++n;
  return n;
}

int Snapshot::count_dark(int x0, int y0, int cw, int ch, int level) const {
  int n = 0;
  for (int y = y0; y < y0 + ch; ++y)
    for (int x = x0; x < x0 + cw; ++x) {
      const unsigned v = at(x, y);
      if (int(v >> 16) < level && int(v >> 8 & 0xFF) < level && int(v & 0xFF) < level) ++n;
    }
  return n;
}

Snapshot snapshot(Fl_Window* w) {
  settle();
  Snapshot s;
  s.w = w->w();
  s.h = w->h();
  w->make_current();
  uchar* p = fl_read_image(0, 0, 0, s.w, s.h);
  if (p) {
    s.rgb.assign(p, p + size_t(s.w) * s.h * 3);
    delete[] p;
  } else {
    s.rgb.assign(size_t(s.w) * s.h * 3, 0);
    ADD_FAILURE() << "could not read the window's pixels";
  }
  return s;
}
