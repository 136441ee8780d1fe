// The SVG driver's texts: fonts, the metrics of the driver that measures
// for it, and texts as <text> elements.
#include <caplot/Ca_SvgDriver.h>

#include <caplot/detail/svg_format.h>

#include <FL/fl_draw.H>
#include <climits>
#include <cmath>

using ca_svg::font_attributes;
using ca_svg::num;
using ca_svg::xml_text;

// --- Texts ------------------------------------------------------------------------

void Ca_SvgDriver::font(Fl_Font face, Fl_Fontsize size) {
  Fl_Graphics_Driver::font(face, size);
  metrics_->font(face, size);
}

double Ca_SvgDriver::width(const char* str, int n) { return metrics_->width(str, n); }
double Ca_SvgDriver::width(unsigned int c) { return metrics_->width(c); }
void Ca_SvgDriver::text_extents(const char* str, int n, int& dx, int& dy, int& w, int& h) {
  metrics_->text_extents(str, n, dx, dy, w, h);
}
int Ca_SvgDriver::height() { return metrics_->height(); }
int Ca_SvgDriver::descent() { return metrics_->descent(); }

// Spaces are kept as they are (xml:space), and the width the text has on
// screen is given (textLength), so texts line up as on screen.
void Ca_SvgDriver::text(const char* str, int n, int x, int y, const char* extra) {
  if (!str || n <= 0 || hidden()) return;
  body_ += "<text x=\"" + std::to_string(0LL + x + ox_) + "\" y=\"" + std::to_string(0LL + y + oy_) + "\"" +
           font_attributes(Fl_Graphics_Driver::font(), size()) + fill() + extra + " textLength=\"" +
           num(width(str, n)) + "\" lengthAdjust=\"spacing\" xml:space=\"preserve\">";
  xml_text(body_, str, size_t(n));
  body_ += "</text>\n";
}

void Ca_SvgDriver::draw(const char* str, int n, int x, int y) { text(str, n, x, y, ""); }

void Ca_SvgDriver::draw(int angle, const char* str, int n, int x, int y) {
  const std::string rotate = " transform=\"rotate(" + std::to_string(-(long long)angle) + " " +
                             std::to_string(0LL + x + ox_) + " " + std::to_string(0LL + y + oy_) + ")\"";
  text(str, n, x, y, rotate.c_str());
}

// The width is taken within +-2^30 pixels (a NaN as 0), so that the text's
// start fits in an int.
void Ca_SvgDriver::rtl_draw(const char* str, int n, int x, int y) {
  const double w = std::floor(width(str, n) + 0.5), far = 1 << 30;
  const long long start = 0LL + x - (long long)(w > far ? far : w < -far ? -far : w == w ? w : 0);
  text(str, n, int(start < INT_MIN ? INT_MIN : start > INT_MAX ? INT_MAX : start), y, "");
}
