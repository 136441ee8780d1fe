// A graphics driver that draws nothing, so that a benchmark measures only
// the cost of our own code and of the toolkit's thin drawing front end.
#ifndef BENCH_NULL_DRIVER_H
#define BENCH_NULL_DRIVER_H

#include <caplot/Ca_GraphicsDriver.h>

// Every drawing primitive does nothing, so a paint touches no pixels. Only colour and font are
// passed to the base class, because the code being measured may read them back, as the text
// metrics below do through size().
class NullDriver : public Fl_Graphics_Driver {
public:
  // The indexed colour reaches the base so the current colour stays readable; the RGB form is
  // dropped entirely.
  void color(Fl_Color c) override { Fl_Graphics_Driver::color(c); }
  void color(uchar, uchar, uchar) override {}
  void line_style(int, int = 0, char* = 0) override {}
  void rect(int, int, int, int) override {}
  void rectf(int, int, int, int) override {}
  void xyline(int, int, int) override {}
  void xyline(int, int, int, int) override {}
  void xyline(int, int, int, int, int) override {}
  void yxline(int, int, int) override {}
  void yxline(int, int, int, int) override {}
  void yxline(int, int, int, int, int) override {}
  void line(int, int, int, int) override {}
  void line(int, int, int, int, int, int) override {}
  void point(int, int) override {}
  void loop(int, int, int, int, int, int) override {}
  void loop(int, int, int, int, int, int, int, int) override {}
  void polygon(int, int, int, int, int, int) override {}
  void polygon(int, int, int, int, int, int, int, int) override {}
  void begin_points() override {}
  void begin_line() override {}
  void begin_loop() override {}
  void begin_polygon() override {}
  void begin_complex_polygon() override {}
  void gap() override {}
  void vertex(double, double) override {}
  void transformed_vertex(double, double) override {}
  void curve(double, double, double, double, double, double, double, double) override {}
  void circle(double, double, double) override {}
  void arc(double, double, double, double, double) override {}
  void arc(int, int, int, int, double, double) override {}
  void pie(int, int, int, int, double, double) override {}
  void end_points() override {}
  void end_line() override {}
  void end_loop() override {}
  void end_polygon() override {}
  void end_complex_polygon() override {}
  void push_clip(int, int, int, int) override {}
  // The box is reported unchanged with 0 returned, and not_clipped answers 1, so callers never
  // skip drawing on a clip test.
  int clip_box(int x, int y, int w, int h, int& X, int& Y, int& W, int& H) override {
    X = x;
    Y = y;
    W = w;
    H = h;
    return 0;
  }
  int not_clipped(int, int, int, int) override { return 1; }
  void push_no_clip() override {}
  void pop_clip() override {}
  // Forwarding keeps size() current for the fixed metrics below.
  void font(Fl_Font face, Fl_Fontsize size) override { Fl_Graphics_Driver::font(face, size); }
  void draw(const char*, int, int, int) override {}
  void draw(int, const char*, int, int, int) override {}
  void rtl_draw(const char*, int, int, int) override {}
  // Each byte is half the font size wide: at size 12, five bytes measure 30. The height is the
  // size and the descent is size/4 with integer division, so 3 at size 12.
  double width(const char*, int n) override { return n * size() * 0.5; }
  double width(unsigned int) override { return size() * 0.5; }
  int height() override { return size(); }
  int descent() override { return size() / 4; }
};

// Installs a NullDriver as the current drawing surface while alive.
class NullSurface : public Fl_Surface_Device {
public:
  // The current surface is captured before set_current() replaces it, and the destructor
  // reinstates it, so NullSurfaces must be destroyed in reverse order of creation.
  NullSurface() : Fl_Surface_Device(&driver_), previous_(Fl_Surface_Device::surface()) { set_current(); }
  ~NullSurface() { previous_->set_current(); }

private:
  // The driver is owned here; the base only receives its address.
  NullDriver driver_;
  Fl_Surface_Device* previous_;
};

#endif
