#include <caplot/Ca_Legend.h>

#include <caplot/Ca_Band.h>
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_ErrorBars.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Scatter.h>
#include <caplot/Ca_Series.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/band.h>
#include <caplot/detail/ca_map.h>
#include <caplot/detail/ca_round.h>
#include <caplot/detail/marker.h>
#include <caplot/detail/pen.h>
#include <caplot/detail/plot_area.h>

#include <FL/Fl.H>
#include <FL/fl_draw.H>
#include <cmath>

namespace {

// Every length of the layout is kept within +-2^24 pixels and every
// position within +-2^29, so that no sum of them overflows an int, whatever
// sizes a caller sets.
int clamp_length(long long v) {
  const long long limit = 1LL << 24;
  return int(v < -limit ? -limit : v > limit ? limit : v);
}
int clamp_position(long long v) {
  const long long limit = 1LL << 29;
  return int(v < -limit ? -limit : v > limit ? limit : v);
}

}  // namespace

Ca_Legend::Ca_Legend(Fl_Align corner) : Ca_Legend(0.0, 0.0, corner) { at_position_ = false; }

Ca_Legend::Ca_Legend(double x, double y, Fl_Align corner)
    : Ca_Object_(0),
      corner_(corner),
      at_position_(true),
      x_(x),
      y_(y),
      box_(FL_BORDER_BOX),
      color_(FL_WHITE),
      text_font_(FL_HELVETICA),
      text_size_(12),
      text_color_(FL_BLACK),
      sample_width_(0) {
  overlay(true);
}

Ca_Legend::~Ca_Legend() {}

void Ca_Legend::draw() {}

void Ca_Legend::repaint(int damage) {
  if (canvas()) canvas()->damage(uchar(damage));
}

// --- Entries ---------------------------------------------------------------

// Every change of the rows asks for a full repaint: a box without a
// background (FL_NO_BOX, the frame types) would otherwise leave the old
// rows showing through the new ones.
void Ca_Legend::add(const Ca_LegendEntry& e) {
  entries_.push_back(e);
  sources_.push_back(Source{nullptr, 0});
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::remember(const Ca_Object_* o) {
  if (!sources_.empty()) sources_.back() = Source{o, o->id()};
}

// The object is looked for among the canvas's objects, by address and by
// id: a deleted object is not there, and a later one at its address has
// another id.
Ca_Object_* Ca_Legend::entry_object(int i) const {
  if (i < 0 || i >= entries() || !canvas()) return nullptr;
  const Source& s = sources_[size_t(i)];
  if (!s.object) return nullptr;
  for (Ca_ObjectNode* n = canvas()->first_object(); n; n = n->next)
    if (n->object == s.object) return n->object->id() == s.id ? n->object : nullptr;
  return nullptr;
}

void Ca_Legend::add_marker(const char* text, Fl_Color color, int style, int size, Fl_Color border_color,
                           int border_width) {
  add(Ca_LegendEntry{text ? text : "", CA_LEGEND_MARKER, color, FL_SOLID, 0, style, size, border_color, border_width});
}

void Ca_Legend::add_line(const char* text, int line_style, int line_width, Fl_Color color, int style, int size,
                         Fl_Color border_color, int border_width) {
  add(Ca_LegendEntry{text ? text : "", CA_LEGEND_LINE, color, line_style, line_width, style, size, border_color,
                     border_width});
}

void Ca_Legend::add_bar(const char* text, Fl_Color bar_color, Fl_Color border_color, int border_width) {
  add(Ca_LegendEntry{text ? text : "", CA_LEGEND_BAR, bar_color, FL_SOLID, 0, CA_MARK_PIXEL, 0, border_color,
                     border_width});
}

void Ca_Legend::add(const Ca_Point* p, const char* text) {
  if (!p) return;  // nothing to copy a look from: no row
  add_marker(text, p->color(), p->style(), p->size(), p->border_color(), p->border_width());
  remember(p);
}

void Ca_Legend::add(const Ca_Line* l, const char* text) {
  if (!l) return;  // nothing to copy a look from: no row
  add_line(text, l->line_style(), l->line_width(), l->color(), l->style(), l->size(), l->border_color(),
           l->border_width());
  remember(l->object());
}

// A linked point's segment is always solid.
void Ca_Legend::add(const Ca_LinePoint* p, const char* text) {
  if (!p) return;  // nothing to copy a look from: no row
  add_line(text, FL_SOLID, p->line_width(), p->color(), p->style(), p->size(), p->border_color(), p->border_width());
  remember(p);
}

void Ca_Legend::add(const Ca_PolyLine* p, const char* text) {
  if (!p) return;  // nothing to copy a look from: no row
  add_line(text, p->line_style(), p->line_width(), p->color(), p->style(), p->size(), p->border_color(),
           p->border_width());
  remember(p);
}

void Ca_Legend::add(const Ca_Bar* b, const char* text) {
  if (!b) return;  // nothing to copy a look from: no row
  add_bar(text, b->bar_color(), b->border_color(), b->border_width());
  remember(b);
}

void Ca_Legend::add(const Ca_Scatter* p, const char* text) {
  if (!p) return;  // nothing to copy a look from: no row
  add_marker(text, p->color(), p->style(), p->size(), p->border_color(), p->border_width());
  remember(p->object());
}

void Ca_Legend::add_marker(const char* text, const Ca_MarkerStyle& m) {
  add_marker(text, m.color(), m.style(), m.size(), m.border_color(), m.border_width());
}

void Ca_Legend::add_line(const char* text, const Ca_LineStyle& k) {
  add_line(text, k.line_style(), k.line_width(), k.color(), k.style(), k.size(), k.border_color(), k.border_width());
}

void Ca_Legend::add(const Ca_Series* s, const char* text) {
  if (!s) return;  // nothing to copy a look from: no row
  add(s->line(), text);
}

void Ca_Legend::add_error_bar(const char* text, int line_width, Fl_Color color, int cap) {
  add(Ca_LegendEntry{text ? text : "", CA_LEGEND_ERROR_BAR, color, FL_SOLID, line_width, CA_MARK_PIXEL, cap, FL_BLACK,
                     0});
}

void Ca_Legend::add(const Ca_ErrorBars* b, const char* text) {
  if (!b) return;  // nothing to copy a look from: no row
  add_error_bar(text, b->line_width(), b->color(), b->cap());
  remember(b);
}

void Ca_Legend::add(const Ca_Band* b, const char* text) {
  if (!b) return;  // nothing to copy a look from: no row
  add_bar(text, b->color(), FL_BLACK, -1);
  remember(b);
}

void Ca_Legend::clear() {
  entries_.clear();
  sources_.clear();
  repaint(CA_REPAINT_FULL);
}

// --- Placement and look ----------------------------------------------------

void Ca_Legend::corner(Fl_Align c) {
  corner_ = c;
  at_position_ = false;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::position(double x, double y, Fl_Align c) {
  x_ = x;
  y_ = y;
  corner_ = c;
  at_position_ = true;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::box(Fl_Boxtype b) {
  box_ = b;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::color(Fl_Color c) {
  color_ = c;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::text_font(Fl_Font f) {
  text_font_ = f;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::text_size(int s) {
  text_size_ = s;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::text_color(Fl_Color c) {
  text_color_ = c;
  repaint(CA_REPAINT_FULL);
}

void Ca_Legend::sample_width(int w) {
  sample_width_ = w;
  repaint(CA_REPAINT_FULL);
}

// --- Layout ------------------------------------------------------------------

// The box and its columns, in window pixels:
//
//   +--------------------------------------------+  frame (box insets)
//   |  pad                                       |
//   |  [ sample ] gap  text of row 0             |  row 0, rows[0] high
//   |  [ sample ] gap  text of row 1             |
//   |  pad                                       |
//   +--------------------------------------------+
//
// pad and gap are half the text size; the sample column is sample_width()
// wide, or twice the text size, and wide enough for every marker.
struct Ca_Legend::Layout {
  int x, y, w, h;          // the box
  int sample_x, sample_w;  // the sample column
  int text_x, text_w;      // the text column
  int top;                 // top of the first row
  int size;                // the text size, within bounds
  std::vector<int> rows;   // height of each row
};

namespace {

// Height of a bar's swatch: two thirds of the text size, at least 2 pixels.
int swatch_height(int text_size) { return text_size * 2 / 3 > 2 ? text_size * 2 / 3 : 2; }

// Whether a line sample carries its marker: a pixel marker vanishes in the
// line, as it does on the plotted line.
bool line_has_marker(const Ca_LegendEntry& e) { return (e.style & CA_MARK_SHAPE_MASK) != CA_MARK_PIXEL; }

}  // namespace

bool Ca_Legend::layout(Layout& l) const {
  const Ca_Canvas* c = canvas();
  if (!c || entries_.empty()) return false;
  // A data point that maps to no pixel (not finite, 0 or below on a
  // logarithmic axis, an axis that maps nothing) places no legend.
  double px = 0, py = 0;
  if (at_position_ && (!has_axes() || !ca_map(x_axis(), y_axis(), x_, y_, px, py))) return false;

  const int size = l.size = clamp_length(text_size_ < 0 ? 0 : text_size_);
  const int pad = size / 2, gap = size / 2;
  fl_font(text_font_, size);
  const int line_height = fl_height();

  // The sample column: as asked, and wide enough for the widest marker.
  long long sample_w = sample_width_ > 0 ? sample_width_ : 2LL * size;
  for (const Ca_LegendEntry& e : entries_) {
    if (e.kind == CA_LEGEND_BAR || (e.kind == CA_LEGEND_LINE && !line_has_marker(e))) continue;
    const long long reach = ca_marker_reach(e.style, e.size, e.border_width);
    if (2 * reach + 1 > sample_w) sample_w = 2 * reach + 1;
  }
  l.sample_w = clamp_length(sample_w);

  // Each row is as high as its text or its sample.
  long long text_w = 0, rows_h = 0;
  l.rows.clear();
  for (const Ca_LegendEntry& e : entries_) {
    int tw = 0, th = 0;
    fl_measure(e.text.c_str(), tw, th, 0);
    if (tw > text_w) text_w = tw;
    long long h = th > line_height ? th : line_height;
    long long sample_h = 0;
    if (e.kind == CA_LEGEND_BAR)
      sample_h = swatch_height(size) + (e.border_width > 0 ? static_cast<long long>(e.border_width) : 0LL);
    else if (e.kind == CA_LEGEND_MARKER || line_has_marker(e))
      sample_h = 2LL * ca_marker_reach(e.style, e.size, e.border_width) + 1;
    if (e.kind == CA_LEGEND_LINE && e.line_width > sample_h) sample_h = e.line_width;
    if (sample_h > h) h = sample_h;
    l.rows.push_back(clamp_length(h));
    rows_h += l.rows.back();
  }
  l.text_w = clamp_length(text_w);

  const Fl_Boxtype b = box_;
  const long long w = Fl::box_dw(b) + 2LL * pad + l.sample_w + gap + l.text_w;
  const long long h = Fl::box_dh(b) + 2LL * pad + rows_h;
  l.w = clamp_length(w);
  l.h = clamp_length(h);

  // The anchor: a corner of the plot area, or the mapped data point. The
  // legend's corner of the same name goes there; without a side bit in a
  // direction the box is centred on the anchor in that direction.
  long long left, right, top, bottom;
  if (at_position_) {
    left = right = ca_round(px);
    top = bottom = ca_round(py);
  } else {
    const Ca_PlotArea area = ca_plot_area(*c);
    left = area.left;
    right = area.right;
    top = area.top;
    bottom = area.bottom;
  }
  const Fl_Align a = corner_;
  const long long x = (a & FL_ALIGN_LEFT) ? left : (a & FL_ALIGN_RIGHT) ? right - l.w : (left + right - l.w) / 2;
  const long long y = (a & FL_ALIGN_TOP) ? top : (a & FL_ALIGN_BOTTOM) ? bottom - l.h : (top + bottom - l.h) / 2;
  l.x = clamp_position(x);
  l.y = clamp_position(y);
  l.sample_x = clamp_position(x + Fl::box_dx(b) + pad);
  l.text_x = clamp_position(x + Fl::box_dx(b) + pad + l.sample_w + gap);
  l.top = clamp_position(y + Fl::box_dy(b) + pad);
  return true;
}

bool Ca_Legend::bounds(int& x, int& y, int& w, int& h) const {
  Layout l;
  if (!layout(l)) return false;
  x = l.x;
  y = l.y;
  w = l.w;
  h = l.h;
  return true;
}

// --- Painting ----------------------------------------------------------------

// The sample in the column x..x+w of a row y..y+h, centred on the row's
// middle pixel row; `size` is the text size, which a bar's swatch follows.
void Ca_Legend::draw_sample(const Ca_LegendEntry& e, int x, int y, int w, int h, int size) const {
  const int mid = y + h / 2, centre = x + w / 2;
  switch (e.kind) {
    case CA_LEGEND_LINE:
      fl_color(e.color);
      fl_line_style(e.line_style, ca_pen_width(e.line_width), 0);
      {
        Ca_BandLine line;  // a legend placed at a far data point lies beyond the band (band.h)
        line.begin();
        line.vertex(x, mid);
        line.vertex(x + w, mid);
        line.end();
      }
      fl_line_style(0, 0, 0);
      if (line_has_marker(e)) ca_draw_marker(centre, mid, e.style, e.size, e.color, e.border_color, e.border_width);
      break;
    case CA_LEGEND_ERROR_BAR: {
      // As tall as a bar swatch and its caps, drawn as Ca_ErrorBars draws.
      const int half = swatch_height(size) / 2 + 1;
      const int cap = e.size < w ? e.size : w;
      fl_color(e.color);
      fl_line_style(FL_SOLID, ca_pen_width(e.line_width), 0);
      // The bar, then the caps at its lower and its upper end.
      const int parts = cap > 0 ? 3 : 1;
      // (Cut to the band: a legend placed at a far data point lies beyond it.)
      for (int part = 0; part < parts; ++part) {
        if (part == 0) {
          ca_draw_segment_loop(centre, mid + half, centre, mid - half);
        } else {
          const int at = part == 1 ? mid + half : mid - half;
          ca_draw_segment_loop(centre - cap / 2.0, at, centre + cap / 2.0, at);
        }
      }
      fl_line_style(0, 0, 0);
      break;
    }
    case CA_LEGEND_BAR: {
      const int sh = swatch_height(size);
      ca_draw_bar(x, mid - sh / 2, w, sh, e.color, e.border_color, e.border_width);
      break;
    }
    default:
      ca_draw_marker(centre, mid, e.style, e.size, e.color, e.border_color, e.border_width);
      break;
  }
}

// The row of a hidden object is drawn in the toolkit's inactive colours.
void Ca_Legend::draw_overlay() {
  Layout l;
  if (!layout(l)) return;
  fl_draw_box(box_, l.x, l.y, l.w, l.h, color_);
  int y = l.top;
  for (size_t i = 0; i < entries_.size(); ++i) {
    Ca_LegendEntry e = entries_[i];
    const Ca_Object_* o = sources_[i].object ? entry_object(int(i)) : nullptr;
    const bool faded = o && !o->visible();
    if (faded) {
      e.color = fl_inactive(e.color);
      e.border_color = fl_inactive(e.border_color);
    }
    const int h = l.rows[i];
    draw_sample(e, l.sample_x, y, l.sample_w, h, l.size);
    // Left-aligned and centred on the row; '@' is a plain character here.
    fl_font(text_font_, l.size);
    fl_color(faded ? fl_inactive(text_color_) : text_color_);
    fl_draw(e.text.c_str(), l.text_x, y, l.text_w, h, FL_ALIGN_LEFT, 0, 0);
    y = clamp_position(static_cast<long long>(y) + h);
  }
}

// --- Clicks --------------------------------------------------------------------

int Ca_Legend::entry_at(int x, int y) const {
  Layout l;
  if (!layout(l) || x < l.x || x >= l.x + l.w) return -1;
  int top = l.top;
  for (size_t i = 0; i < l.rows.size(); ++i) {
    if (y >= top && y < top + l.rows[i]) return int(i);
    top += l.rows[i];
  }
  return -1;
}

void Ca_Legend::click_hides(bool on) { click_hides_ = on; }

void Ca_Legend::callback(Ca_LegendCallback cb, void* data) {
  callback_ = cb;
  callback_data_ = data;
}

// A click anywhere in the box is the legend's, so that a click between
// rows does not start a pan under it; a row's object changes on the push.
int Ca_Legend::handle(int event) {
  if (!click_hides_) return 0;
  if (event != FL_PUSH) return 1;  // the drags and the release of a push it took
  if (Fl::event_button() != FL_LEFT_MOUSE) return 0;
  int bx, by, bw, bh;
  if (!bounds(bx, by, bw, bh)) return 0;
  const int ex = Fl::event_x(), ey = Fl::event_y();
  if (ex < bx || ex >= bx + bw || ey < by || ey >= by + bh) return 0;
  const int i = entry_at(ex, ey);
  if (i < 0) return 1;
  if (Ca_Object_* o = entry_object(i)) {
    if (o->visible())
      o->hide();
    else
      o->show();
    repaint(CA_REPAINT_FULL);
  }
  if (callback_) callback_(this, i, callback_data_);
  return 1;
}
