#include <caplot/Ca_SvgDriver.h>

#include <caplot/detail/png_encode.h>

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/Fl_Pixmap.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

// Contents
//   - formatting: numbers, text, fonts, base64
//   - the document and the clip groups
//   - pens: fill, stroke and the pixel grid
//   - integer shapes, shapes from vertices, circles and arcs
//   - texts and fonts
//   - images
//   - the surface

// --- Formatting --------------------------------------------------------------

namespace {

// A coordinate or length as SVG text: at most three decimals, no trailing
// zeros, a decimal point whatever the process's locale (std::to_chars
// knows no locale). Values beyond a million pixels are pinned there and a
// NaN becomes 0, so that odd input never produces a number SVG cannot read.
std::string num(double v) {
  if (!(v == v)) v = 0;
  v = std::max(-1e6, std::min(1e6, v));
  char buf[32];
  char* end = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3).ptr;
  while (end[-1] == '0') --end;
  if (end[-1] == '.') --end;
  *end = 0;
  return std::strcmp(buf, "-0") == 0 ? "0" : buf;
}

void hex_color(std::string& out, uchar r, uchar g, uchar b) {
  char buf[8];
  std::snprintf(buf, sizeof buf, "#%02x%02x%02x", r, g, b);
  out += buf;
}

// Appends a code point as UTF-8.
void utf8(std::string& out, unsigned c) {
  if (c < 0x80) {
    out += char(c);
  } else if (c < 0x800) {
    out += char(0xC0 | c >> 6);
    out += char(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += char(0xE0 | c >> 12);
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  } else {
    out += char(0xF0 | c >> 18);
    out += char(0x80 | (c >> 12 & 0x3F));
    out += char(0x80 | (c >> 6 & 0x3F));
    out += char(0x80 | (c & 0x3F));
  }
}

// Appends n bytes of a toolkit text as XML character data, or as the
// value of a double-quoted attribute (`attribute`: a quote is escaped
// too). The toolkit reads its texts as UTF-8 and shows a byte that is not
// part of a valid sequence as the Latin-1 character of that value; the
// same is written here, so the document is always well-formed UTF-8.
// Characters XML cannot hold (control characters) are dropped.
void xml_text(std::string& out, const char* s, size_t n, bool attribute = false) {
  const unsigned char* p = reinterpret_cast<const unsigned char*>(s);
  for (size_t i = 0; i < n;) {
    const unsigned c = p[i];
    if (c >= 0x80) {
      // A sequence's length from its lead byte, then its continuation
      // bytes; overlong forms, surrogates and values past U+10FFFF are
      // not valid sequences.
      int need = c >= 0xF0 && c <= 0xF4 ? 3 : c >= 0xE0 && c <= 0xEF ? 2 : c >= 0xC2 && c <= 0xDF ? 1 : -1;
      unsigned v = c & (need == 3 ? 0x07 : need == 2 ? 0x0F : 0x1F);
      bool ok = need > 0 && i + size_t(need) < n;
      for (int k = 1; ok && k <= need; ++k) {
        if ((p[i + k] & 0xC0) != 0x80)
          ok = false;
        else
          v = v << 6 | (p[i + k] & 0x3F);
      }
      if (ok && ((need == 2 && v < 0x800) || (need == 3 && (v < 0x10000 || v > 0x10FFFF)) ||
                 (v >= 0xD800 && v <= 0xDFFF) || v == 0xFFFE || v == 0xFFFF))
        ok = false;
      if (ok) {
        out.append(s + i, size_t(need + 1));
        i += need + 1;
        continue;
      }
      utf8(out, c < 0xA0 ? 0xFFFD : c);  // C1 controls have no Latin-1 glyph
      ++i;
      continue;
    }
    if (c == '&')
      out += "&amp;";
    else if (c == '<')
      out += "&lt;";
    else if (c == '>')
      out += "&gt;";
    else if (c == '"' && attribute)
      out += "&quot;";
    else if (c >= 0x20 || c == '\t')
      out += char(c);
    ++i;
  }
}

// Appends a value for a double-quoted XML attribute (a font's name, which
// a program chooses), made valid as texts are.
void xml_attribute(std::string& out, const std::string& s) { xml_text(out, s.data(), s.size(), true); }

// The families the toolkit gives its built-in fonts, and the generic SVG
// family each stands for: fontconfig's generic names on X11 systems, the
// fonts it picks for them on Windows. A drawing names the generic family,
// so that it looks alike wherever it is shown.
struct Generic_Family {
  const char* toolkit;
  const char* svg;
};
const Generic_Family GENERIC_FAMILIES[] = {
#ifdef _WIN32
    {"Microsoft Sans Serif", "sans-serif"},
    {"Times New Roman", "serif"},
    {"Courier New", "monospace"},
    {"Terminal", "monospace"},
#else
    {"sans", "sans-serif"},
    {"mono", "monospace"},
    {"screen", "monospace"},
#endif
};

// The font attributes of a toolkit font. The toolkit names its fonts with
// a leading style letter (' ' plain, 'B' bold, 'I' italic, 'P' both) and a
// family; its built-in families become SVG's generic ones.
std::string font_attributes(Fl_Font face, int size) {
  const char* name = Fl::get_font(face);
  std::string family = name && *name ? name + 1 : "sans-serif";
  const char style = name && *name ? name[0] : ' ';
  for (const Generic_Family& g : GENERIC_FAMILIES)
    if (family == g.toolkit) family = g.svg;
  std::string out = " font-family=\"";
  xml_attribute(out, family);
  out += "\" font-size=\"" + std::to_string(size) + "\"";
  if (style == 'B' || style == 'P') out += " font-weight=\"bold\"";
  if (style == 'I' || style == 'P') out += " font-style=\"italic\"";
  return out;
}

std::string base64(const std::vector<unsigned char>& in) {
  static const char table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string out;
  out.reserve((in.size() + 2) / 3 * 4);
  for (size_t i = 0; i < in.size(); i += 3) {
    const unsigned v = unsigned(in[i]) << 16 | (i + 1 < in.size() ? unsigned(in[i + 1]) << 8 : 0) |
                       (i + 2 < in.size() ? in[i + 2] : 0);
    out += table[v >> 18 & 63];
    out += table[v >> 12 & 63];
    out += i + 1 < in.size() ? table[v >> 6 & 63] : '=';
    out += i + 2 < in.size() ? table[v & 63] : '=';
  }
  return out;
}

}  // namespace

// --- The document and the clip groups ----------------------------------------

Ca_SvgDriver::Ca_SvgDriver(int x, int y, int w, int h, Fl_Graphics_Driver* metrics)
    : view_x_(x),
      view_y_(y),
      view_w_(w > 0 ? w : 0),
      view_h_(h > 0 ? h : 0),
      metrics_(metrics ? metrics : Fl_Display_Device::display_device()->driver()),
      ox_(0),
      oy_(0),
      r_(0),
      g_(0),
      b_(0),
      style_(0),
      width_(0),
      group_open_(false),
      kind_(NOTHING) {
  // The outermost clip is the visible part, so that widgets outside it are
  // skipped as on screen; it needs no clip group of its own.
  clips_.push_back(Clip{false, x, y, view_w_, view_h_});
}

std::string Ca_SvgDriver::svg() const {
  std::string out = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
  out += "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\"";
  out += " width=\"" + std::to_string(view_w_) + "\" height=\"" + std::to_string(view_h_) + "\"";
  out += " viewBox=\"" + std::to_string(view_x_) + " " + std::to_string(view_y_) + " " + std::to_string(view_w_) + " " +
         std::to_string(view_h_) + "\">\n";
  out += body_;
  if (group_open_) out += "</g>\n";
  out += "</svg>\n";
  return out;
}

void Ca_SvgDriver::origin(int dx, int dy) {
  ox_ = dx;
  oy_ = dy;
}

// The elements are written flat, each clip rectangle in force opening a
// group clipped to it; a rectangle that holds the whole view needs none.
void Ca_SvgDriver::clip_changed() {
  if (group_open_) body_ += "</g>\n";
  group_open_ = false;
  const Clip& c = clip();
  if (c.none || c.w <= 0 || c.h <= 0) return;  // nothing clipped, or nothing drawn at all
  if (c.x <= view_x_ && c.y <= view_y_ && 0LL + c.x + c.w >= 0LL + view_x_ + view_w_ &&
      0LL + c.y + c.h >= 0LL + view_y_ + view_h_)
    return;
  const std::string key =
      std::to_string(c.x) + " " + std::to_string(c.y) + " " + std::to_string(c.w) + " " + std::to_string(c.h);
  auto found = clip_ids_.find(key);
  if (found == clip_ids_.end()) {
    const std::string id = "c" + std::to_string(clip_ids_.size() + 1);
    found = clip_ids_.emplace(key, id).first;
    body_ += "<clipPath id=\"" + id + "\"><rect x=\"" + std::to_string(c.x) + "\" y=\"" + std::to_string(c.y) +
             "\" width=\"" + std::to_string(c.w) + "\" height=\"" + std::to_string(c.h) + "\"/></clipPath>\n";
  }
  body_ += "<g clip-path=\"url(#" + found->second + ")\">\n";
  group_open_ = true;
}

namespace {

// Clip rectangles are kept within +-2^29 pixels, 2^30 wide and high, so
// that their edges (a position plus a size) always fit in an int.
int bounded(long long v, long long lo, long long hi) { return int(v < lo ? lo : v > hi ? hi : v); }

}  // namespace

void Ca_SvgDriver::push_clip(int x, int y, int w, int h) {
  const long long p = 1LL << 29, s = 1LL << 30;
  Clip c{false, bounded(0LL + x + ox_, -p, p), bounded(0LL + y + oy_, -p, p), bounded(w, 0, s), bounded(h, 0, s)};
  const Clip& outer = clip();
  if (!outer.none) {
    // Every clip lies within the one it is pushed inside.
    // The view, the outermost clip, may lie anywhere: edges are taken wide.
    const int l = std::max(c.x, outer.x), t = std::max(c.y, outer.y);
    const long long r = std::min(0LL + c.x + c.w, 0LL + outer.x + outer.w);
    const long long b = std::min(0LL + c.y + c.h, 0LL + outer.y + outer.h);
    c = Clip{false, l, t, r > l ? int(r - l) : 0, b > t ? int(b - t) : 0};
  }
  clips_.push_back(c);
  clip_changed();
}

void Ca_SvgDriver::push_no_clip() {
  clips_.push_back(Clip{true, 0, 0, 0, 0});
  clip_changed();
}

// The outermost clip, the view, is never popped.
void Ca_SvgDriver::pop_clip() {
  if (clips_.size() > 1) clips_.pop_back();
  clip_changed();
}

int Ca_SvgDriver::not_clipped(int x, int y, int w, int h) {
  const Clip& c = clip();
  if (c.none) return 1;
  const long long l = 0LL + x + ox_, t = 0LL + y + oy_;
  return l < 0LL + c.x + c.w && l + w > c.x && t < 0LL + c.y + c.h && t + h > c.y;
}

int Ca_SvgDriver::clip_box(int x, int y, int w, int h, int& X, int& Y, int& W, int& H) {
  X = x;
  Y = y;
  W = w;
  H = h;
  const Clip& c = clip();
  if (c.none) return 0;
  const long long cx = 0LL + c.x - ox_, cy = 0LL + c.y - oy_;
  const long long l = std::max<long long>(x, cx), t = std::max<long long>(y, cy);
  const long long r = std::min(0LL + x + w, cx + c.w), b = std::min(0LL + y + h, cy + c.h);
  X = int(l);
  Y = int(t);
  W = int(r > l ? r - l : 0);
  H = int(b > t ? b - t : 0);
  return X != x || Y != y || W != w || H != h;
}

// --- Pens ----------------------------------------------------------------------

void Ca_SvgDriver::color(Fl_Color c) {
  Fl_Graphics_Driver::color(c);
  Fl::get_color(c, r_, g_, b_);
}

void Ca_SvgDriver::color(uchar r, uchar g, uchar b) {
  Fl_Graphics_Driver::color(fl_rgb_color(r, g, b));
  r_ = r;
  g_ = g;
  b_ = b;
}

void Ca_SvgDriver::line_style(int style, int width, char* dashes) {
  style_ = style;
  width_ = width;
  dashes_ = dashes ? dashes : "";
}

std::string Ca_SvgDriver::fill() const {
  std::string out = " fill=\"";
  hex_color(out, r_, g_, b_);
  return out + "\"";
}

// A line of odd width is centred on the middle of its pixels (half a pixel
// right of and below the toolkit's coordinate), one of even width on their
// edges: both then cover whole pixels, as on screen. Width 0, the toolkit's
// thin line, is one pixel wide.
double Ca_SvgDriver::stroke_offset() const { return (width_ <= 0 || width_ % 2) ? 0.5 : 0.0; }

// The stroke of the current line style. A thin line covers both of its end
// pixels on screen, hence square caps; its dashes are then one pixel
// shorter and its gaps one longer, so each dash covers as many pixels as on
// screen. Dash lengths are the toolkit's: a dash is 3 widths, a dot and a
// gap one (with round caps: 2 widths, 1 pixel and 2 widths less one).
std::string Ca_SvgDriver::stroke() const {
  const int w = width_ > 0 ? width_ : 1;
  const bool thin = width_ <= 0;
  std::string out = " fill=\"none\" stroke=\"";
  hex_color(out, r_, g_, b_);
  out += "\" stroke-width=\"" + std::to_string(w) + "\"";
  const int cap = style_ >> 8 & 3, join = style_ >> 12 & 3;
  if (thin || cap == 3)
    out += " stroke-linecap=\"square\"";
  else if (cap == 2)
    out += " stroke-linecap=\"round\"";
  if (join == 2)
    out += " stroke-linejoin=\"round\"";
  else if (join == 3)
    out += " stroke-linejoin=\"bevel\"";

  // Lengths are taken wide: three times a width of INT_MAX is a dash too.
  std::vector<long long> pattern;
  if (!dashes_.empty()) {
    for (unsigned char d : dashes_) pattern.push_back(d);
  } else if (style_ & 0xFF) {
    const bool round = cap == 2;
    const long long wide = w;
    const long long dash = round ? 2 * wide : 3 * wide, dot = round ? 1 : wide, gap = round ? 2 * wide - 1 : wide;
    switch (style_ & 0xFF) {
      case FL_DASH:
        pattern = {dash, gap};
        break;
      case FL_DOT:
        pattern = {dot, gap};
        break;
      case FL_DASHDOT:
        pattern = {dash, gap, dot, gap};
        break;
      case FL_DASHDOTDOT:
        pattern = {dash, gap, dot, gap, dot, gap};
        break;
      default:
        break;
    }
  }
  if (!pattern.empty()) {
    if (pattern.size() % 2) pattern.push_back(pattern.back());
    out += " stroke-dasharray=\"";
    for (size_t i = 0; i < pattern.size(); ++i) {
      long long v = pattern[i];
      if (thin) v += i % 2 ? 1 : -1;
      out += (i ? " " : "") + std::to_string(v > 0 ? v : 0);
    }
    out += "\"";
  }
  return out;
}

// --- Integer shapes ----------------------------------------------------------

namespace {

std::string points_attribute(const std::vector<double>& xy, double offset) {
  std::string out = " points=\"";
  for (size_t i = 0; i + 1 < xy.size(); i += 2) {
    if (i) out += ' ';
    out += num(xy[i] + offset) + "," + num(xy[i + 1] + offset);
  }
  return out + "\"";
}

}  // namespace

// The coordinates x0, y0, x1, y1, ... of a shape. The screen rounds every
// vertex to a whole pixel; so are those of a shape whose edges all run
// horizontally or vertically (ticks, grid lines, bars, square markers),
// which then stays as crisp as on screen. Slanted and curved shapes keep
// their exact vertices, so they stay smooth when the figure is enlarged.
std::vector<double> Ca_SvgDriver::coordinates(const std::vector<Point>& p, bool closed) {
  bool square = true;
  for (size_t i = 0; i < p.size() && square; ++i) {
    const Point& a = i ? p[i - 1] : p.back();
    if (i == 0 && !closed) continue;
    square = a.x == p[i].x || a.y == p[i].y;
  }
  std::vector<double> xy;
  for (const Point& q : p) {
    xy.push_back(square ? std::rint(q.x) : q.x);
    xy.push_back(square ? std::rint(q.y) : q.y);
  }
  return xy;
}

void Ca_SvgDriver::stroke_points(const std::vector<Point>& p, bool closed) {
  if (p.empty() || hidden()) return;
  body_ += closed ? "<polygon" : "<polyline";
  body_ += points_attribute(coordinates(p, closed), stroke_offset()) + stroke() + "/>\n";
}

void Ca_SvgDriver::fill_points(const std::vector<Point>& p) {
  if (p.empty() || hidden()) return;
  body_ += "<polygon" + points_attribute(coordinates(p, true), 0) + fill() + " fill-rule=\"evenodd\"/>\n";
}

// The toolkit draws a rectangle's outline on its outer pixels.
void Ca_SvgDriver::rect(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || hidden()) return;
  const double o = stroke_offset();
  body_ += "<rect x=\"" + num(double(x) + ox_ + o) + "\" y=\"" + num(double(y) + oy_ + o) + "\" width=\"" +
           num(w - 1) + "\" height=\"" + num(h - 1) + "\"" + stroke() + "/>\n";
}

namespace {

// A filled rectangle, its corner moved by the origin (sums taken wide, so
// that no position overflows an int).
std::string filled_rect(long long x, long long y, int w, int h, const std::string& fill) {
  return "<rect x=\"" + std::to_string(x) + "\" y=\"" + std::to_string(y) + "\" width=\"" + std::to_string(w) +
         "\" height=\"" + std::to_string(h) + "\"" + fill + "/>\n";
}

}  // namespace

void Ca_SvgDriver::rectf(int x, int y, int w, int h) {
  if (w <= 0 || h <= 0 || hidden()) return;
  body_ += filled_rect(0LL + x + ox_, 0LL + y + oy_, w, h, fill());
}

void Ca_SvgDriver::point(int x, int y) { rectf(x, y, 1, 1); }

std::vector<Ca_SvgDriver::Point> Ca_SvgDriver::at(std::initializer_list<int> xy) const {
  std::vector<Point> p;
  for (auto i = xy.begin(); i != xy.end() && i + 1 != xy.end(); i += 2)
    p.push_back({double(i[0]) + ox_, double(i[1]) + oy_});
  return p;
}

void Ca_SvgDriver::xyline(int x, int y, int x1) { stroke_points(at({x, y, x1, y}), false); }
void Ca_SvgDriver::xyline(int x, int y, int x1, int y2) { stroke_points(at({x, y, x1, y, x1, y2}), false); }
void Ca_SvgDriver::xyline(int x, int y, int x1, int y2, int x3) {
  stroke_points(at({x, y, x1, y, x1, y2, x3, y2}), false);
}
void Ca_SvgDriver::yxline(int x, int y, int y1) { stroke_points(at({x, y, x, y1}), false); }
void Ca_SvgDriver::yxline(int x, int y, int y1, int x2) { stroke_points(at({x, y, x, y1, x2, y1}), false); }
void Ca_SvgDriver::yxline(int x, int y, int y1, int x2, int y3) {
  stroke_points(at({x, y, x, y1, x2, y1, x2, y3}), false);
}
void Ca_SvgDriver::line(int x, int y, int x1, int y1) { stroke_points(at({x, y, x1, y1}), false); }
void Ca_SvgDriver::line(int x, int y, int x1, int y1, int x2, int y2) {
  stroke_points(at({x, y, x1, y1, x2, y2}), false);
}
void Ca_SvgDriver::loop(int x0, int y0, int x1, int y1, int x2, int y2) {
  stroke_points(at({x0, y0, x1, y1, x2, y2}), true);
}
void Ca_SvgDriver::loop(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  stroke_points(at({x0, y0, x1, y1, x2, y2, x3, y3}), true);
}

// On screen the toolkit fills these small polygons and also draws their
// outline, so that their edge pixels are covered.
void Ca_SvgDriver::polygon(int x0, int y0, int x1, int y1, int x2, int y2) {
  fill_points(at({x0, y0, x1, y1, x2, y2}));
  stroke_points(at({x0, y0, x1, y1, x2, y2}), true);
}
void Ca_SvgDriver::polygon(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) {
  fill_points(at({x0, y0, x1, y1, x2, y2, x3, y3}));
  stroke_points(at({x0, y0, x1, y1, x2, y2, x3, y3}), true);
}

// --- Shapes from vertices ----------------------------------------------------

void Ca_SvgDriver::begin_points() {
  kind_ = POINTS;
  points_.clear();
}
void Ca_SvgDriver::begin_line() {
  kind_ = LINE;
  points_.clear();
}
void Ca_SvgDriver::begin_loop() {
  kind_ = LOOP;
  points_.clear();
}
void Ca_SvgDriver::begin_polygon() {
  kind_ = POLYGON;
  points_.clear();
}
void Ca_SvgDriver::begin_complex_polygon() {
  kind_ = COMPLEX;
  points_.clear();
  starts_.assign(1, 0);
}

void Ca_SvgDriver::vertex(double x, double y) { transformed_vertex(transform_x(x, y), transform_y(x, y)); }

// A vertex that repeats the previous one adds nothing, as on screen; a
// vertex that is not a number is left out.
void Ca_SvgDriver::transformed_vertex(double x, double y) {
  if (!std::isfinite(x) || !std::isfinite(y)) return;
  const Point p{x + ox_, y + oy_};
  const size_t start = kind_ == COMPLEX && !starts_.empty() ? starts_.back() : 0;
  if (points_.size() > start && points_.back().x == p.x && points_.back().y == p.y) return;
  points_.push_back(p);
}

// A piece of a complex polygon ends; pieces of fewer than three points are
// dropped.
void Ca_SvgDriver::gap() {
  if (kind_ != COMPLEX) return;
  const size_t start = starts_.back();
  if (points_.size() - start < 3) points_.resize(start);
  if (points_.size() > start) starts_.push_back(points_.size());
}

void Ca_SvgDriver::end_points() {
  kind_ = NOTHING;
  if (!hidden()) {
    // The toolkit rounds a point to the nearest pixel. The points are
    // already moved by the origin; one beyond 2^30 pixels lies outside any
    // view (and any int), and is left out.
    const double far = 1 << 30;
    for (const Point& p : points_) {
      const double x = std::floor(p.x + 0.5), y = std::floor(p.y + 0.5);
      if (std::fabs(x) <= far && std::fabs(y) <= far) body_ += filled_rect((long long)x, (long long)y, 1, 1, fill());
    }
  }
  points_.clear();
}

void Ca_SvgDriver::end_line() {
  kind_ = NOTHING;
  if (points_.size() < 2) {
    end_points();
    return;
  }
  stroke_points(points_, false);
  points_.clear();
}

bool Ca_SvgDriver::closed_ring() {
  kind_ = NOTHING;
  // A ring given with its first point repeated at the end closes the same.
  if (points_.size() > 2 && points_.front().x == points_.back().x && points_.front().y == points_.back().y)
    points_.pop_back();
  if (points_.size() < 3) {
    end_line();
    return false;
  }
  return true;
}

void Ca_SvgDriver::end_loop() {
  if (!closed_ring()) return;
  stroke_points(points_, true);
  points_.clear();
}

void Ca_SvgDriver::end_polygon() {
  if (!closed_ring()) return;
  fill_points(points_);
  points_.clear();
}

void Ca_SvgDriver::end_complex_polygon() {
  kind_ = COMPLEX;
  gap();
  kind_ = NOTHING;
  if (points_.size() < 3) {
    end_line();
    return;
  }
  if (!hidden()) {
    std::string d;
    for (size_t s = 0; s + 1 < starts_.size(); ++s) {
      for (size_t i = starts_[s]; i < starts_[s + 1]; ++i)
        d += (i == starts_[s] ? "M" : "L") + num(points_[i].x) + "," + num(points_[i].y);
      d += "Z";
    }
    body_ += "<path d=\"" + d + "\"" + fill() + " fill-rule=\"evenodd\"/>\n";
  }
  points_.clear();
}

// --- Circles and arcs ----------------------------------------------------------

namespace {

// An ellipse centred at (cx, cy), or the part of it from angle a1 to a2
// (degrees, counter-clockwise from 3 o'clock, as the toolkit's arcs), as an
// SVG element; `pie` joins the ends of the arc to the centre.
std::string ellipse(double cx, double cy, double rx, double ry, double a1, double a2, bool pie,
                    const std::string& pen) {
  if (std::fabs(a2 - a1) >= 360)
    return "<ellipse cx=\"" + num(cx) + "\" cy=\"" + num(cy) + "\" rx=\"" + num(rx) + "\" ry=\"" + num(ry) + "\"" +
           pen + "/>\n";
  const double k = 3.14159265358979323846 / 180;
  const double x1 = cx + rx * std::cos(a1 * k), y1 = cy - ry * std::sin(a1 * k);
  const double x2 = cx + rx * std::cos(a2 * k), y2 = cy - ry * std::sin(a2 * k);
  // Screen y grows downwards: a counter-clockwise arc has SVG's sweep flag 0.
  const int large = std::fabs(a2 - a1) > 180, sweep = a2 < a1;
  std::string d = pie ? "M" + num(cx) + "," + num(cy) + "L" : "M";
  d += num(x1) + "," + num(y1) + "A" + num(rx) + "," + num(ry) + " 0 " + std::to_string(large) + "," +
       std::to_string(sweep) + " " + num(x2) + "," + num(y2);
  if (pie) d += "Z";
  return "<path d=\"" + d + "\"" + pen + "/>\n";
}

}  // namespace

// The toolkit draws a circle as the ellipse in its bounding box rounded to
// whole pixels: filled inside a polygon or complex polygon, outlined
// otherwise.
void Ca_SvgDriver::circle(double x, double y, double r) {
  if (hidden()) return;
  const double xt = transform_x(x, y) + ox_, yt = transform_y(x, y) + oy_;
  const double rx = r * std::hypot(transform_dx(1, 0), transform_dx(0, 1));
  const double ry = r * std::hypot(transform_dy(1, 0), transform_dy(0, 1));
  if (!std::isfinite(xt) || !std::isfinite(yt) || !std::isfinite(rx) || !std::isfinite(ry)) return;
  const double llx = std::rint(xt - rx), w = std::rint(xt + rx) - llx;
  const double lly = std::rint(yt - ry), h = std::rint(yt + ry) - lly;
  if (kind_ == POLYGON || kind_ == COMPLEX) {
    body_ += ellipse(llx + w / 2, lly + h / 2, w / 2, h / 2, 0, 360, false, fill());
  } else {
    const double o = stroke_offset();
    body_ += ellipse(llx + w / 2 + o, lly + h / 2 + o, w / 2, h / 2, 0, 360, false, stroke());
  }
}

// Both draw in the box shrunk by one pixel on the right and at the bottom,
// as the toolkit does on screen.
void Ca_SvgDriver::arc(int x, int y, int w, int h, double a1, double a2) {
  if (w <= 0 || h <= 0 || hidden()) return;
  const double o = stroke_offset();
  body_ += ellipse(double(x) + ox_ + (w - 1) / 2.0 + o, double(y) + oy_ + (h - 1) / 2.0 + o, (w - 1) / 2.0,
                   (h - 1) / 2.0, a1, a2,
                   false, stroke());
}

void Ca_SvgDriver::pie(int x, int y, int w, int h, double a1, double a2) {
  if (w <= 0 || h <= 0 || hidden()) return;
  body_ +=
      ellipse(double(x) + ox_ + (w - 1) / 2.0, double(y) + oy_ + (h - 1) / 2.0, (w - 1) / 2.0, (h - 1) / 2.0, a1, a2,
              true, fill());
}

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

// --- Images ---------------------------------------------------------------------

// Pixels are drawn as pixels (no smoothing when the figure is enlarged).
void Ca_SvgDriver::image(const std::vector<uchar>& rgba, int w, int h, int x, int y, int dw, int dh) {
  if (w <= 0 || h <= 0 || hidden()) return;
  std::vector<unsigned char> png;
  if (!ca_encode_png(rgba.data(), w, h, 4, png, 0)) return;
  body_ += "<image x=\"" + std::to_string(0LL + x + ox_) + "\" y=\"" + std::to_string(0LL + y + oy_) + "\" width=\"" +
           std::to_string(dw) + "\" height=\"" + std::to_string(dh) +
           "\" preserveAspectRatio=\"none\" style=\"image-rendering:pixelated\" xlink:href=\"data:image/png;base64," +
           base64(png) + "\"/>\n";
}

namespace {

// Pixel i of a row of d-byte pixels as RGBA: 1 byte is grey, 2 grey and
// alpha, 3 RGB, 4 RGBA (alpha only when `alpha`, as the toolkit ignores
// the fourth byte of fl_draw_image's data).
void to_rgba(const uchar* p, int d, bool alpha, uchar* out) {
  if (d < 3) {
    out[0] = out[1] = out[2] = p[0];
    out[3] = alpha && d == 2 ? p[1] : 255;
  } else {
    out[0] = p[0];
    out[1] = p[1];
    out[2] = p[2];
    out[3] = alpha && d >= 4 ? p[3] : 255;
  }
}

}  // namespace

void Ca_SvgDriver::draw_image(const uchar* buf, int X, int Y, int W, int H, int D, int L) {
  if (!buf || W <= 0 || H <= 0 || D == 0) return;
  if (!L) L = W * D;
  const int d = std::abs(D) > 4 ? 4 : std::abs(D);
  std::vector<uchar> rgba(size_t(W) * H * 4);
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) to_rgba(buf + long(j) * L + long(i) * D, d, false, &rgba[(size_t(j) * W + i) * 4]);
  image(rgba, W, H, X, Y, W, H);
}

void Ca_SvgDriver::draw_image_mono(const uchar* buf, int X, int Y, int W, int H, int D, int L) {
  if (!buf || W <= 0 || H <= 0 || D == 0) return;
  if (!L) L = W * D;
  std::vector<uchar> rgba(size_t(W) * H * 4);
  for (int j = 0; j < H; ++j)
    for (int i = 0; i < W; ++i) to_rgba(buf + long(j) * L + long(i) * D, 1, false, &rgba[(size_t(j) * W + i) * 4]);
  image(rgba, W, H, X, Y, W, H);
}

void Ca_SvgDriver::draw_image(Fl_Draw_Image_Cb cb, void* data, int X, int Y, int W, int H, int D) {
  if (!cb || W <= 0 || H <= 0 || D <= 0) return;
  std::vector<uchar> rows(size_t(W) * H * D);
  for (int j = 0; j < H; ++j) cb(data, 0, j, W, &rows[size_t(j) * W * D]);
  draw_image(rows.data(), X, Y, W, H, D, W * D);
}

void Ca_SvgDriver::draw_image_mono(Fl_Draw_Image_Cb cb, void* data, int X, int Y, int W, int H, int D) {
  if (!cb || W <= 0 || H <= 0 || D <= 0) return;
  std::vector<uchar> rows(size_t(W) * H * D);
  for (int j = 0; j < H; ++j) cb(data, 0, j, W, &rows[size_t(j) * W * D]);
  draw_image_mono(rows.data(), X, Y, W, H, D, W * D);
}

// The part of the image inside the box XP, YP, WP, HP, whose top-left
// corner shows the image's pixel (cx, cy).
void Ca_SvgDriver::rgb_image(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) {
  if (!img || !img->data() || !img->data()[0] || img->d() <= 0) return;
  const int x0 = std::max(cx, 0), y0 = std::max(cy, 0);
  const int x1 = std::min(cx + WP, img->w()), y1 = std::min(cy + HP, img->h());
  if (x1 <= x0 || y1 <= y0) return;
  const int d = img->d() > 4 ? 4 : img->d();
  const int ld = img->ld() ? img->ld() : img->w() * img->d();
  const uchar* bits = reinterpret_cast<const uchar*>(img->data()[0]);
  const int w = x1 - x0, h = y1 - y0;
  std::vector<uchar> rgba(size_t(w) * h * 4);
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i)
      to_rgba(bits + long(y0 + j) * ld + long(x0 + i) * img->d(), d, true, &rgba[(size_t(j) * w + i) * 4]);
  image(rgba, w, h, XP + x0 - cx, YP + y0 - cy, w, h);
}

void Ca_SvgDriver::pixmap_image(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) {
  if (!pxm || pxm->w() <= 0 || pxm->h() <= 0) return;
  Fl_RGB_Image rgb(pxm, FL_WHITE);
  rgb_image(&rgb, XP, YP, WP, HP, cx, cy);
}

// The toolkit's entry points for images, named differently in each series.
#if CA_FLTK_1_4
void Ca_SvgDriver::draw_rgb(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) {
  rgb_image(img, XP, YP, WP, HP, cx, cy);
}
void Ca_SvgDriver::draw_pixmap(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) {
  pixmap_image(pxm, XP, YP, WP, HP, cx, cy);
}
#else
void Ca_SvgDriver::draw(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) {
  rgb_image(img, XP, YP, WP, HP, cx, cy);
}
void Ca_SvgDriver::draw(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) {
  pixmap_image(pxm, XP, YP, WP, HP, cx, cy);
}
#endif

// --- The surface -------------------------------------------------------------------

Ca_SvgSurface::Ca_SvgSurface(Ca_SvgDriver* driver)
    : Fl_Surface_Device(driver), previous_(Fl_Surface_Device::surface()) {
  set_current();
}

Ca_SvgSurface::~Ca_SvgSurface() { previous_->set_current(); }
