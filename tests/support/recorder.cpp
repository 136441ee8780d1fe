/*
 * Records each drawing call as one line of text in Recorder::calls: the call's name, then its
 * arguments, each formatted by num(). Tests can then compare a drawing as a list of strings.
 * Recording makes a Recorder the current surface for its lifetime and restores the previous
 * surface when destroyed; take(), only() and clear() read or empty that same vector. Vertices and
 * circle centres pass through the current transformation first, and clip queries report that
 * nothing is clipped. Text metrics are fixed and derived from the size set through font().
 */
#include "support/recorder.h"

#include <FL/fl_draw.H>
#include <cstdio>
#include <cstring>

// "%.10g" keeps ten significant digits and drops trailing zeros, so 643 - 10.12 prints as "632.88"
// and 12.0 prints as "12". Expectations built with num therefore match recorded calls byte for
// byte.
std::string num(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Each argument follows a single space; an empty list leaves only the name, as in "begin_loop".
void Recorder::add(const char* op, std::initializer_list<double> args) {
  std::string s = op;
  for (double a : args) {
    s += ' ';
    s += num(a);
  }
  calls.push_back(s);
}

// The base colour is set before recording so the current colour stays readable; the recorded
// number is the Fl_Color value itself, e.g. "color 56".
void Recorder::color(Fl_Color c) {
  Fl_Graphics_Driver::color(c);
  add("color", {double(c)});
}
void Recorder::color(uchar r, uchar g, uchar b) { add("rgb", {double(r), double(g), double(b)}); }
// The dash pattern's contents are not recorded; only whether one was given chooses the recorded
// name.
void Recorder::line_style(int style, int width, char* dashes) {
  if (dashes)
    add("line_style_dashed", {double(style), double(width)});
  else
    add("line_style", {double(style), double(width)});
}
void Recorder::rect(int x, int y, int w, int h) { add("rect", {double(x), double(y), double(w), double(h)}); }
void Recorder::rectf(int x, int y, int w, int h) { add("rectf", {double(x), double(y), double(w), double(h)}); }
void Recorder::xyline(int x, int y, int x1) { add("xyline", {double(x), double(y), double(x1)}); }
void Recorder::xyline(int x, int y, int x1, int y2) { add("xyline", {double(x), double(y), double(x1), double(y2)}); }
void Recorder::xyline(int x, int y, int x1, int y2, int x3) {
  add("xyline", {double(x), double(y), double(x1), double(y2), double(x3)});
}
void Recorder::yxline(int x, int y, int y1) { add("yxline", {double(x), double(y), double(y1)}); }
void Recorder::yxline(int x, int y, int y1, int x2) { add("yxline", {double(x), double(y), double(y1), double(x2)}); }
void Recorder::yxline(int x, int y, int y1, int x2, int y3) {
  add("yxline", {double(x), double(y), double(y1), double(x2), double(y3)});
}
void Recorder::line(int x, int y, int x1, int y1) { add("line", {double(x), double(y), double(x1), double(y1)}); }
void Recorder::line(int x, int y, int x1, int y1, int x2, int y2) {
  add("line", {double(x), double(y), double(x1), double(y1), double(x2), double(y2)});
}
void Recorder::point(int x, int y) { add("point", {double(x), double(y)}); }
void Recorder::loop(int x0, int y0, int x1, int y1, int x2, int y2) {
  add("loop", {double(x0), double(y0), double(x1), double(y1), double(x2), double(y2)});
}
void Recorder::loop(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  add("loop", {double(x0), double(y0), double(x1), double(y1), double(x2), double(y2), double(x3), double(y3)});
}
void Recorder::polygon(int x0, int y0, int x1, int y1, int x2, int y2) {
  add("polygon", {double(x0), double(y0), double(x1), double(y1), double(x2), double(y2)});
}
void Recorder::polygon(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  add("polygon", {double(x0), double(y0), double(x1), double(y1), double(x2), double(y2), double(x3), double(y3)});
}
void Recorder::begin_points() { add("begin_points", {}); }
void Recorder::begin_line() { add("begin_line", {}); }
void Recorder::begin_loop() { add("begin_loop", {}); }
void Recorder::begin_polygon() { add("begin_polygon", {}); }
void Recorder::begin_complex_polygon() { add("begin_complex_polygon", {}); }
void Recorder::gap() { add("gap", {}); }
// Vertices are recorded after the current transformation, as the display
// driver would place them.
void Recorder::vertex(double x, double y) { add("vertex", {fl_transform_x(x, y), fl_transform_y(x, y)}); }
void Recorder::transformed_vertex(double x, double y) { add("vertex", {x, y}); }
void Recorder::curve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
  add("curve", {x0, y0, x1, y1, x2, y2, x3, y3});
}
// The centre is transformed like a vertex, but the radius is recorded as given.
void Recorder::circle(double x, double y, double r) { add("circle", {fl_transform_x(x, y), fl_transform_y(x, y), r}); }
// Unlike vertex and circle, this arc is recorded without transformation.
void Recorder::arc(double x, double y, double r, double start, double end) { add("arc", {x, y, r, start, end}); }
void Recorder::arc(int x, int y, int w, int h, double a1, double a2) {
  add("arc", {double(x), double(y), double(w), double(h), a1, a2});
}
void Recorder::pie(int x, int y, int w, int h, double a1, double a2) {
  add("pie", {double(x), double(y), double(w), double(h), a1, a2});
}
void Recorder::end_points() { add("end_points", {}); }
void Recorder::end_line() { add("end_line", {}); }
void Recorder::end_loop() { add("end_loop", {}); }
void Recorder::end_polygon() { add("end_polygon", {}); }
void Recorder::end_complex_polygon() { add("end_complex_polygon", {}); }
void Recorder::push_clip(int x, int y, int w, int h) { add("push_clip", {double(x), double(y), double(w), double(h)}); }
// The box comes back unchanged and 0 is returned, and not_clipped says everything is visible, so
// no drawing code skips work because of clipping.
int Recorder::clip_box(int x, int y, int w, int h, int& X, int& Y, int& W, int& H) {
  X = x;
  Y = y;
  W = w;
  H = h;
  return 0;
}
int Recorder::not_clipped(int, int, int, int) { return 1; }
void Recorder::push_no_clip() { add("push_no_clip", {}); }
void Recorder::pop_clip() { add("pop_clip", {}); }
// Forwarding to the base first means size(), used by width, height and descent, sees the new size.
void Recorder::font(Fl_Font face, Fl_Fontsize size) {
  Fl_Graphics_Driver::font(face, size);
  add("font", {double(face), double(size)});
}
// The text is built directly rather than through add, quoted, with exactly n bytes taken from str,
// so it need not end in a zero byte.
void Recorder::draw(const char* str, int n, int x, int y) {
  calls.push_back("text '" + std::string(str, size_t(n)) + "' " + num(x) + " " + num(y));
}
void Recorder::draw(int angle, const char* str, int n, int x, int y) {
  calls.push_back("text_angle " + num(angle) + " '" + std::string(str, size_t(n)) + "' " + num(x) + " " + num(y));
}
void Recorder::rtl_draw(const char* str, int n, int x, int y) {
  calls.push_back("text_rtl '" + std::string(str, size_t(n)) + "' " + num(x) + " " + num(y));
}
double Recorder::width(const char*, int n) { return n * size() * 0.5; }
double Recorder::width(unsigned int) { return size() * 0.5; }
// dy is minus the ascent (height minus descent): for size 12 the box starts 9 above the baseline,
// with w 6 a byte and h 12.
void Recorder::text_extents(const char* str, int n, int& dx, int& dy, int& w, int& h) {
  dx = 0;
  dy = -(height() - descent());
  w = int(width(str, n));
  h = height();
}
int Recorder::height() { return size(); }
int Recorder::descent() { return size() / 4; }

// The surface that was current is captured before surface_ replaces it, so the destructor can put
// it back; Recordings must be destroyed in reverse order of creation.
Recording::Recording() : surface_(&driver_), previous_(Fl_Surface_Device::surface()) { surface_.set_current(); }

Recording::~Recording() { previous_->set_current(); }

// Swapping hands the vector over without copying and leaves calls empty for the next drawing.
std::vector<std::string> Recording::take() {
  std::vector<std::string> out;
  out.swap(driver_.calls);
  return out;
}

// The break keeps each call at most once, even when several prefixes match, and the original order
// is kept. An empty prefix matches every call.
Calls only(const Calls& calls, std::initializer_list<const char*> prefixes) {
  Calls out;
  for (const std::string& c : calls)
    for (const char* p : prefixes)
      if (c.compare(0, std::strlen(p), p) == 0) {
        out.push_back(c);
        break;
      }
  return out;
}

// The global qualifier is needed because the member's own name hides the free function.
std::vector<std::string> Recording::only(std::initializer_list<const char*> prefixes) const {
  return ::only(driver_.calls, prefixes);
}
