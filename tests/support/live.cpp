/*
 * Drives the toolkit's event loop from tests and reads back what it drew. run_until polls in short
 * waits up to a deadline; show_and_wait, snapshot and label_ink all go through settle, so pixels
 * are read only after pending repaints reach the display. Snapshot keeps rows of RGB bytes that at
 * packs into 0xRRGGBB, the form every colour comparison here uses. The input helpers set the
 * toolkit's event globals and hand the event straight to the window.
 */
#include "support/live.h"

#include <gtest/gtest.h>

#include <FL/Fl.H>
#include <FL/Fl_Button.H>
#include <FL/Fl_Group.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <FL/x.H>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

bool run_until(const std::function<bool()>& done, double timeout) {
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(timeout);
  while (!done()) {
    // Past the deadline done() is asked once more, so a condition met during the last wait still
    // counts.
    if (std::chrono::steady_clock::now() > end) return done();
    // Waits at most 10 ms, so the deadline is checked at least that often while nothing arrives.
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
  // The second flush and sync carry out redraws scheduled by the events Fl::check handled.
  Fl::flush();
  sync_display();
}

bool show_and_wait(Fl_Window* w, double timeout) {
  fl_open_display();
  // Colours are compared exactly, so a screen of fewer than 24 bits per pixel would fail those
  // comparisons.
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
  // Three bytes per pixel, row by row: pixel (2, 1) of a 10-wide snapshot starts at byte (1 * 10 +
  // 2) * 3 = 36. Coordinates are not checked.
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
      // Each channel is tested alone: at level 100, 0x505050 counts as dark, but 0x205A70 does
      // not, since 0x70 is 112.
      if (int(v >> 16) < level && int(v >> 8 & 0xFF) < level && int(v & 0xFF) < level) ++n;
    }
  return n;
}

Snapshot snapshot(Fl_Window* w) {
  settle();
  Snapshot s;
  s.w = w->w();
  s.h = w->h();
  // fl_read_image reads from the current drawing surface, so the window is made current first.
  w->make_current();
  uchar* p = fl_read_image(0, 0, 0, s.w, s.h);
  if (p) {
    s.rgb.assign(p, p + size_t(s.w) * s.h * 3);
    delete[] p;
  } else {
    // A black image of full size keeps later at() calls in range after a failed read.
    s.rgb.assign(size_t(s.w) * s.h * 3, 0);
    ADD_FAILURE() << "could not read the window's pixels";
  }
  return s;
}

double contrast_ratio(unsigned a, unsigned b) {
  auto luminance = [](unsigned rgb) {
    auto channel = [](unsigned v) {
      const double c = v / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * channel(rgb >> 16 & 0xFF) + 0.7152 * channel(rgb >> 8 & 0xFF) + 0.0722 * channel(rgb & 0xFF);
  };
  const double la = luminance(a), lb = luminance(b);
  // The 0.05 offsets bound the ratio: black on white gives 1.05 / 0.05 = 21.
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Fl_Widget* labelled(Fl_Group* g, const std::string& text) {
  for (int i = 0; i < g->children(); i++) {
    Fl_Widget* w = g->child(i);
    // Depth first in child order: a match inside a nested group wins over later siblings.
    if (w->label() && text == w->label()) return w;
    if (Fl_Group* inner = w->as_group())
      if (Fl_Widget* found = labelled(inner, text)) return found;
  }
  return nullptr;
}

void click(Fl_Window* w, int x, int y) {
  Fl::e_x = x;
  Fl::e_y = y;
  Fl::e_x_root = w->x() + x;
  Fl::e_y_root = w->y() + y;
  Fl::e_keysym = FL_Button + FL_LEFT_MOUSE;
  Fl::e_state = FL_BUTTON1;
  Fl::handle(FL_PUSH, w);
  Fl::e_state = 0;
  Fl::handle(FL_RELEASE, w);
}

void press_key(Fl_Window* w, int key, const char* text, int state) {
  // The toolkit may change the text in place (a shortcut is tried with
  // its letter's case swapped), so it gets a copy.
  static char typed[16];
  std::snprintf(typed, sizeof typed, "%s", text);
  Fl::e_keysym = key;
  Fl::e_text = typed;
  Fl::e_length = int(std::strlen(typed));
  Fl::e_state = state;
  Fl::handle(FL_KEYBOARD, w);
  Fl::handle(FL_KEYUP, w);
  Fl::e_state = 0;
}

void type_text(Fl_Window* w, const char* text) {
  for (const char* c = text; *c; c++) {
    const char one[2] = {*c, 0};
    // The byte is read as unsigned, so characters above 127 give no negative key code.
    press_key(w, (unsigned char)*c, one);
  }
}

Label_Ink label_ink(Fl_Window* w, Fl_Button* b) {
  const Snapshot with = snapshot(w);
  const std::string text = b->label();
  b->label("");
  b->redraw();
  const Snapshot without = snapshot(w);
  // copy_label, because `text` is destroyed when the function returns.
  b->copy_label(text.c_str());
  b->redraw();
  settle();
  const int ix = b->x() + Fl::box_dx(b->box()), iy = b->y() + Fl::box_dy(b->box());
  const int iw = b->w() - Fl::box_dw(b->box()), ih = b->h() - Fl::box_dh(b->box());
  Label_Ink ink;
  // The scan reaches 30 px beside and 10 px above and below the button, so ink spilling past its
  // box is counted as outside.
  for (int y = std::max(0, b->y() - 10); y < std::min(w->h(), b->y() + b->h() + 10); y++)
    for (int x = std::max(0, b->x() - 30); x < std::min(w->w(), b->x() + b->w() + 30); x++) {
      if (with.at(x, y) == without.at(x, y)) continue;
      ink.pixels++;
      if (x < ix || x >= ix + iw || y < iy || y >= iy + ih) ink.outside++;
    }
  return ink;
}
