#include <caplot/Ca_SvgDriver.h>

#include <caplot/detail/svg_format.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <climits>
#include <cmath>

// Contents
//   - the document and the clip groups
//   - pens: fill, stroke and the pixel grid
//   - the surface
// Elsewhere: the drawing calls that make shapes (Ca_SvgDriver_shapes.cpp),
// texts (Ca_SvgDriver_text.cpp) and images (Ca_SvgDriver_images.cpp), and
// the formatting they share (Ca_SvgDriver_format.cpp).

using ca_svg::hex_color;
using ca_svg::num;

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

// --- The surface -------------------------------------------------------------------

Ca_SvgSurface::Ca_SvgSurface(Ca_SvgDriver* driver)
    : Fl_Surface_Device(driver), previous_(Fl_Surface_Device::surface()) {
  set_current();
}

Ca_SvgSurface::~Ca_SvgSurface() { previous_->set_current(); }
