// Support for tests that run against a real X server (Xvfb in CI): show a
// window, wait for it to be painted by polling the event loop, read back its
// pixels. Nothing here sleeps for a fixed time.
#ifndef TESTS_SUPPORT_LIVE_H
#define TESTS_SUPPORT_LIVE_H

#include <FL/Enumerations.H>
#include <functional>
#include <vector>

class Fl_Button;
class Fl_Window;

// Runs the toolkit's event loop until `done()` holds or `timeout` seconds
// have passed; returns done().
bool run_until(const std::function<bool()>& done, double timeout = 10);

// Shows the window and waits until the X server has mapped it and every
// pending repaint has been flushed. False on time-out. Fails the calling
// test with a clear message when the screen cannot hold the window.
bool show_and_wait(Fl_Window* w, double timeout = 10);

// Flushes pending repaints and waits until the server has carried them out.
void settle();

// The window's pixels as the server shows them.
struct Snapshot {
  int w = 0, h = 0;
  std::vector<unsigned char> rgb;  // w * h * 3 bytes, rows top to bottom

  // 0xRRGGBB of the pixel at window coordinates (x, y).
  unsigned at(int x, int y) const;
  // True when the pixel has exactly the toolkit colour c.
  bool is(int x, int y, Fl_Color c) const;
  // Pixels of colour c inside the rectangle.
  int count(int x, int y, int w, int h, Fl_Color c) const;
  // Pixels inside the rectangle darker than `level` in every channel.
  int count_dark(int x, int y, int w, int h, int level = 100) const;
};

Snapshot snapshot(Fl_Window* w);

// The experiment's window, built and shown once per test process and kept
// open for the process's later tests.
class Fl_Double_Window;
Fl_Double_Window* shown_experiment_window();

// 0xRRGGBB of a toolkit colour index.
unsigned rgb_of(Fl_Color c);

// The contrast ratio of two 0xRRGGBB colours, from their relative
// luminance as the accessibility guidelines define it: 1 (the same) to 21
// (black on white).
double contrast_ratio(unsigned a, unsigned b);

// Input, delivered as the toolkit delivers it from the X server.
// A left click at window coordinates.
void click(Fl_Window* w, int x, int y);
// A key pressed and released in `w`: its key code, the text it types and
// the modifiers held (FL_CTRL ...).
void press_key(Fl_Window* w, int key, const char* text, int state = 0);
// Each character of `text` typed in `w`, as a key of its own.
void type_text(Fl_Window* w, const char* text);

// The pixels that drawing the button's label changes (compared with the
// button drawn without it), and how many of them lie outside the inside of
// its box.
struct Label_Ink {
  int pixels = 0, outside = 0;
};
Label_Ink label_ink(Fl_Window* w, Fl_Button* b);

#endif
