// A graphics driver that draws nothing and writes down every drawing call,
// so tests can assert exactly what a widget or plot object painted without
// an X display. Font metrics are fixed: every byte is size/2 pixels wide, a
// line is `size` pixels high and the descent is size/4.
#ifndef TESTS_SUPPORT_RECORDER_H
#define TESTS_SUPPORT_RECORDER_H

// The device header brings in Xlib, whose macros (None, Bool) would break
// GoogleTest's own names if GoogleTest came second.
#include <gtest/gtest.h>

#include <caplot/Ca_GraphicsDriver.h>
#include <initializer_list>
#include <string>
#include <vector>

class Recorder : public Fl_Graphics_Driver {
public:
  std::vector<std::string> calls;

  void color(Fl_Color c) override;
  void color(uchar r, uchar g, uchar b) override;
  void line_style(int style, int width = 0, char* dashes = 0) override;
  void rect(int x, int y, int w, int h) override;
  void rectf(int x, int y, int w, int h) override;
  void xyline(int x, int y, int x1) override;
  void xyline(int x, int y, int x1, int y2) override;
  void xyline(int x, int y, int x1, int y2, int x3) override;
  void yxline(int x, int y, int y1) override;
  void yxline(int x, int y, int y1, int x2) override;
  void yxline(int x, int y, int y1, int x2, int y3) override;
  void line(int x, int y, int x1, int y1) override;
  void line(int x, int y, int x1, int y1, int x2, int y2) override;
  void point(int x, int y) override;
  void loop(int x0, int y0, int x1, int y1, int x2, int y2) override;
  void loop(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override;
  void polygon(int x0, int y0, int x1, int y1, int x2, int y2) override;
  void polygon(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override;
  void begin_points() override;
  void begin_line() override;
  void begin_loop() override;
  void begin_polygon() override;
  void begin_complex_polygon() override;
  void gap() override;
  void vertex(double x, double y) override;
  void transformed_vertex(double x, double y) override;
  void curve(double, double, double, double, double, double, double, double) override;
  void circle(double x, double y, double r) override;
  void arc(double x, double y, double r, double start, double end) override;
  void arc(int x, int y, int w, int h, double a1, double a2) override;
  void pie(int x, int y, int w, int h, double a1, double a2) override;
  void end_points() override;
  void end_line() override;
  void end_loop() override;
  void end_polygon() override;
  void end_complex_polygon() override;
  void push_clip(int x, int y, int w, int h) override;
  int clip_box(int x, int y, int w, int h, int& X, int& Y, int& W, int& H) override;
  int not_clipped(int x, int y, int w, int h) override;
  void push_no_clip() override;
  void pop_clip() override;
  void font(Fl_Font face, Fl_Fontsize size) override;
  void draw(const char* str, int n, int x, int y) override;
  void draw(int angle, const char* str, int n, int x, int y) override;
  void rtl_draw(const char* str, int n, int x, int y) override;
  double width(const char* str, int n) override;
  double width(unsigned int c) override;
  void text_extents(const char*, int n, int& dx, int& dy, int& w, int& h) override;
  int height() override;
  int descent() override;

private:
  void add(const char* op, std::initializer_list<double> args);
};

// While alive, every fl_* drawing call goes to a Recorder instead of the
// display; the previous drawing surface is restored on destruction.
class Recording {
public:
  Recording();
  ~Recording();
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;

  const std::vector<std::string>& calls() const { return driver_.calls; }
  // The calls recorded so far, which are then forgotten.
  std::vector<std::string> take();
  // The recorded calls whose text starts with one of the prefixes, in order.
  std::vector<std::string> only(std::initializer_list<const char*> prefixes) const;
  void clear() { driver_.calls.clear(); }

private:
  class Surface : public Fl_Surface_Device {
  public:
    explicit Surface(Fl_Graphics_Driver* d) : Fl_Surface_Device(d) {}
  };
  Recorder driver_;
  Surface surface_;
  Fl_Surface_Device* previous_;
};

// Formats a number as the recorder does ("%.10g"), for building expectations.
std::string num(double v);

// The calls of one drawing, as the recorder writes them down.
using Calls = std::vector<std::string>;

// The calls whose text starts with one of the prefixes, in order.
Calls only(const Calls& calls, std::initializer_list<const char*> prefixes);

// The parts one after the other: an expected drawing built from pieces.
inline Calls cat(std::initializer_list<Calls> parts) {
  Calls out;
  for (const Calls& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

#endif
