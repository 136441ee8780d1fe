#include "app/widgets/scaled_window.h"

#include <caplot/Ca_Canvas.h>
#include <caplot/axes/Ca_Axis_.h>

#include <FL/Fl.H>
#include <FL/Fl_Browser.H>
#include <FL/Fl_Counter.H>
#include <FL/Fl_Help_View.H>
#include <FL/Fl_Input_.H>
#include <FL/Fl_Input_Choice.H>
#include <FL/Fl_Menu_.H>
#include <FL/Fl_Scroll.H>
#include <FL/Fl_Spinner.H>
#include <FL/Fl_Table.H>
#include <FL/Fl_Text_Display.H>
#include <FL/Fl_Tree.H>
#include <FL/Fl_Value_Input.H>
#include <FL/Fl_Value_Output.H>
#include <FL/Fl_Value_Slider.H>
#include <FL/fl_draw.H>
#include <algorithm>
#include <cmath>
#include <map>
#include <tuple>
#include <unordered_map>

namespace {

// How a size is rounded when it is scaled.
enum Rounding {
  FONT,   // down, and at least 1: text scaled by the smaller scale always fits
  LENGTH  // to the nearest pixel; 0 stays 0 (a thin pen, an automatic length)
};

// One size of a widget, besides its geometry, that scales.
struct Size {
  int natural;
  void (*set)(Fl_Widget*, int);
  Rounding rounding;
  Fl_Font font;  // the font a FONT size is for
};

// Text of the kind the windows show, to compare the widths of font sizes.
const char SAMPLE[] = "Borrifar \xC3\xB3leo, Tempo (s) Carga (10\xE2\x81\xBB\xC2\xB9\xE2\x81\xB9 C) 0,123456789";

// The largest size of `font` at most `natural` times `s` whose text is at
// most `s` times as wide as at `natural`. Glyph widths are rounded to whole
// pixels differently at each size (a text can be 4 % wider, for its size,
// at 8 pixels than at 12), so the nominal size alone could make a text
// that fits at 100 % too wide for its scaled widget. Measured only with a
// display (`measure`); the results are kept.
int font_size(Fl_Font font, int natural, double s, bool measure) {
  int size = std::max(1, int(std::floor(natural * s + 1e-9)));
  if (!measure || size == natural) return size;
  static std::map<std::tuple<Fl_Font, int, int>, int> known;
  const auto key = std::make_tuple(font, natural, size);
  const auto k = known.find(key);
  if (k != known.end()) return k->second;
  fl_font(font, natural);
  const double wanted = fl_width(SAMPLE) * s + 0.5;
  int fits = size;
  for (; fits > 1; fits--) {
    fl_font(font, fits);
    if (fl_width(SAMPLE) <= wanted) break;
  }
  known[key] = fits;
  return fits;
}

int scaled(const Size& z, double s, bool measure) {
  if (z.rounding == FONT) return font_size(z.font, z.natural, s, measure);
  if (z.natural <= 0) return z.natural;
  return std::max(1, int(std::lround(z.natural * s)));
}

// A browser draws each cell's text 3 pixels in from both edges of its
// column, at any size: the columns scale less those 6 pixels.
const int CELL_PADDING = 6;

// The text size of the widget kinds that have one.
template <class T>
bool text_size(Fl_Widget* w, std::vector<Size>& out) {
  T* t = dynamic_cast<T*>(w);
  if (!t) return false;
  out.push_back(
      {t->textsize(), [](Fl_Widget* o, int v) { static_cast<T*>(o)->textsize(Fl_Fontsize(v)); }, FONT, t->textfont()});
  return true;
}

// Fl_Browser keeps the sum of its lines' heights, which its own textsize()
// computes again and Fl_Browser_'s (not virtual) does not: through the
// base, a browser that shrank would go on counting the old heights, and a
// view brought to its last line would be scrolled past the end, blank.
bool browser_text_size(Fl_Widget* w, std::vector<Size>& out) {
  Fl_Browser* b = dynamic_cast<Fl_Browser*>(w);
  if (!b) return false;
  out.push_back({b->textsize(), [](Fl_Widget* o, int v) { static_cast<Fl_Browser*>(o)->textsize(Fl_Fontsize(v)); },
                 FONT, b->textfont()});
  return true;
}

// The browser's own measures, which it keeps to itself and its kind.
struct Browser_Parts : Fl_Browser {
  using Fl_Browser::full_height;
  using Fl_Browser_::bbox;
};

int full_height(const Fl_Browser* b) {
  int (Fl_Browser::*measure)() const = &Browser_Parts::full_height;
  return (b->*measure)();
}

int view_height(const Fl_Browser* b) {
  void (Fl_Browser_::*box)(int&, int&, int&, int&) const = &Browser_Parts::bbox;
  int x, y, w, h;
  (b->*box)(x, y, w, h);
  return h;
}

int scrolled(const Fl_Browser* b) {
#if FL_API_VERSION >= 10400
  return b->vposition();
#else
  return b->position();  // its name before the toolkit's 1.4
#endif
}

void scroll(Fl_Browser* b, int pixels) {
#if FL_API_VERSION >= 10400
  b->vposition(pixels);
#else
  b->position(pixels);
#endif
}

// Where a browser stands, kept across a change of scale: its textsize()
// forgets the scroll position and the selection. A table brought to its
// last line shows its last line again at the new size.
struct Browser_View {
  Fl_Browser* browser = nullptr;
  bool at_end = false;  // the last line was in view (or meant to be, before a first draw)
  int top = 0;          // the line at the top, otherwise
  int selected = 0;
};

Browser_View view_of(Fl_Widget* w) {
  Browser_View v;
  v.browser = dynamic_cast<Fl_Browser*>(w);
  if (!v.browser) return v;
  v.at_end = scrolled(v.browser) + view_height(v.browser) >= full_height(v.browser) - 1;
  v.top = v.browser->topline();
  v.selected = v.browser->value();
  return v;
}

void restore(const Browser_View& v) {
  Fl_Browser* b = v.browser;
  if (!b) return;
  if (v.selected > 0 && b->value() != v.selected) b->select(v.selected);
  if (v.at_end)
    scroll(b, std::max(0, full_height(b) - view_height(b)));
  else if (v.top > 1)
    b->topline(v.top);
  b->redraw();
}

// Every size of `w` that scales, with its natural value.
std::vector<Size> sizes_of(Fl_Widget* w) {
  std::vector<Size> out;
  out.push_back({w->labelsize(), [](Fl_Widget* o, int v) { o->labelsize(Fl_Fontsize(v)); }, FONT, w->labelfont()});
  browser_text_size(w, out) || text_size<Fl_Input_>(w, out) || text_size<Fl_Value_Input>(w, out) || text_size<Fl_Value_Output>(w, out) ||
      text_size<Fl_Value_Slider>(w, out) || text_size<Fl_Counter>(w, out) || text_size<Fl_Browser_>(w, out) ||
      text_size<Fl_Menu_>(w, out) || text_size<Fl_Text_Display>(w, out) || text_size<Fl_Spinner>(w, out) ||
      text_size<Fl_Input_Choice>(w, out);

  if (Fl_Browser_* b = dynamic_cast<Fl_Browser_*>(w)) {
    // 0 follows the toolkit's global size, which is the natural one.
    const int bar = b->scrollbar_size() ? b->scrollbar_size() : Fl::scrollbar_size();
    out.push_back({bar, [](Fl_Widget* o, int v) { static_cast<Fl_Browser_*>(o)->scrollbar_size(v); }, LENGTH, 0});
  }
  if (Ca_Canvas* c = dynamic_cast<Ca_Canvas*>(w))
    out.push_back({c->margin(), [](Fl_Widget* o, int v) { static_cast<Ca_Canvas*>(o)->margin(v); }, LENGTH, 0});
  if (Ca_Axis_* a = dynamic_cast<Ca_Axis_*>(w)) {
    using A = Ca_Axis_;
    out.push_back({a->tick_label_size(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->tick_label_size(v); }, FONT,
                   a->tick_label_font()});
    out.push_back({a->tick_length(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->tick_length(v); }, LENGTH, 0});
    out.push_back({a->tick_spacing(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->tick_spacing(v); }, LENGTH, 0});
    out.push_back({a->line_width(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->line_width(v); }, LENGTH, 0});
    out.push_back({a->inset(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->inset(v); }, LENGTH, 0});
    out.push_back({a->minor_grid_width(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->minor_grid_width(v); }, LENGTH, 0});
    out.push_back({a->major_grid_width(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->major_grid_width(v); }, LENGTH, 0});
    out.push_back({a->label_grid_width(), [](Fl_Widget* o, int v) { static_cast<A*>(o)->label_grid_width(v); }, LENGTH, 0});
  }
  return out;
}

// Groups whose parts their own resize() places (scrollbars, inner inputs
// and buttons, scrolled contents): scaled as one widget.
bool lays_out_its_parts(const Fl_Group* g) {
  return dynamic_cast<const Fl_Browser_*>(g) || dynamic_cast<const Fl_Text_Display*>(g) ||
         dynamic_cast<const Fl_Spinner*>(g) || dynamic_cast<const Fl_Input_Choice*>(g) ||
         dynamic_cast<const Fl_Scroll*>(g) || dynamic_cast<const Fl_Tree*>(g) || dynamic_cast<const Fl_Table*>(g) ||
         dynamic_cast<const Fl_Help_View*>(g) || dynamic_cast<const Scaled_Window*>(g);
}

}  // namespace

// What the scaler knows of one widget.
struct Scaled_Window::Natural {
  explicit Natural(Fl_Widget* w) : tracker(w) {}
  Fl_Widget_Tracker tracker;  // tells when the widget is deleted
  int x = 0, y = 0, w = 0, h = 0;                          // natural geometry
  int given_x = 0, given_y = 0, given_w = 0, given_h = 0;  // the geometry last given
  std::vector<Size> sizes;
  std::vector<int> columns;         // a browser's natural column widths, 0-terminated
  std::vector<int> scaled_columns;  // the ones it borrows now
};

double Scaled_Window::zoom_ = 1;

Scaled_Window::Scaled_Window(int x, int y, int w, int h, const char* title)
    : Fl_Double_Window(x, y, w, h, title), natural_w_(w), natural_h_(h), recorded_(false),
      chosen_while_hidden_(false), rescaled_(0), rescaled_data_(0) {
  size_range(int(std::ceil(w * SMALLEST)), int(std::ceil(h * SMALLEST)), int(w * LARGEST), int(h * LARGEST));
}

Scaled_Window::Scaled_Window(int w, int h, const char* title)
    : Fl_Double_Window(w, h, title), natural_w_(w), natural_h_(h), recorded_(false), chosen_while_hidden_(false),
      rescaled_(0), rescaled_data_(0) {
  size_range(int(std::ceil(w * SMALLEST)), int(std::ceil(h * SMALLEST)), int(w * LARGEST), int(h * LARGEST));
}

Scaled_Window::~Scaled_Window() = default;

double Scaled_Window::scale() const {
  return std::min(double(w()) / natural_w_, double(h()) / natural_h_);
}

double Scaled_Window::scale_of(const Fl_Widget* w) {
  for (const Fl_Widget* p = w; p; p = p->parent())
    if (const Scaled_Window* s = dynamic_cast<const Scaled_Window*>(p)) return s->scale();
  return 1;
}

void Scaled_Window::rescale_callback(void (*cb)(Scaled_Window*, void*), void* data) {
  rescaled_ = cb;
  rescaled_data_ = data;
}

void Scaled_Window::show() {
  if (!shown()) {
    take_natural_layout();
    if (!chosen_while_hidden_ && std::fabs(scale() - zoom_) > 1e-6) {
      scale_to(zoom_);
      if (zoom_ != 1) fit_work_area();
    }
  }
  const bool opening = !shown();
  Fl_Double_Window::show();
  chosen_while_hidden_ = false;
  // Text sizes are matched by measuring, which needs the display: now
  // open, before the window is first drawn.
  if (opening && (w() != natural_w_ || h() != natural_h_)) apply_scale();
}

void Scaled_Window::hide() {
  Fl_Double_Window::hide();
  chosen_while_hidden_ = false;
}

void Scaled_Window::scale_to(double s) {
  if (!shown()) chosen_while_hidden_ = true;
  resize(x(), y(), int(std::lround(natural_w_ * s)), int(std::lround(natural_h_ * s)));
}

void Scaled_Window::resize(int X, int Y, int W, int H) {
  const bool sized = W != w() || H != h();
  // Recorded before the first change of size, while the widgets still
  // stand where the program put them.
  if (sized) take_natural_layout();
  if (sized && !shown()) chosen_while_hidden_ = true;
  Fl_Double_Window::resize(X, Y, W, H);
  if (sized) apply_scale();
}

void Scaled_Window::layout_changed() {
  take_natural_layout();
  apply_scale();
}

void Scaled_Window::frame(int& left, int& top, int& right, int& bottom) const {
  // Asking for the frame changes nothing (the toolkit's 1.3 does not say so).
  Scaled_Window* self = const_cast<Scaled_Window*>(this);
  const int dw = self->shown() ? self->decorated_w() - w() : 0, dh = self->shown() ? self->decorated_h() - h() : 0;
  if (dw > 0 || dh > 0) {
    // The sides and the bottom alike, the rest above (the title bar).
    left = right = bottom = std::max(0, dw / 2);
    top = std::max(0, dh - bottom);
  } else {
    left = right = bottom = FRAME_SIDE;
    top = FRAME_TOP;
  }
}

void Scaled_Window::fit_work_area() {
  int ax, ay, aw, ah;
  Fl::screen_work_area(ax, ay, aw, ah, x() + w() / 2, y() + h() / 2);
  int left, top, right, bottom;
  frame(left, top, right, bottom);
  // The room for the inside of the window, its frame around it.
  const int room_w = aw - left - right, room_h = ah - top - bottom;
  if (w() > room_w || h() > room_h) {
    double s = std::max(SMALLEST, std::min({scale(), double(room_w) / natural_w_, double(room_h) / natural_h_}));
    // Rounding may add a pixel to a scale that just fits.
    while (s > SMALLEST && (std::lround(natural_w_ * s) > room_w || std::lround(natural_h_ * s) > room_h))
      s = std::max(SMALLEST, s - 0.001);
    scale_to(s);
  }
  position(std::max(ax + left, std::min(x(), ax + aw - right - w())),
           std::max(ay + top, std::min(y(), ay + ah - bottom - h())));
}

void Scaled_Window::collect(Fl_Group* g, std::vector<Fl_Widget*>& out) const {
  for (int i = 0; i < g->children(); i++) {
    Fl_Widget* c = g->child(i);
    out.push_back(c);
    Fl_Group* inner = c->as_group();
    if (inner && !lays_out_its_parts(inner)) collect(inner, out);
  }
}

void Scaled_Window::take_natural_layout() {
  if (recorded_) return;
  recorded_ = true;
  adopt_new_widgets();
}

std::vector<Fl_Widget*> Scaled_Window::adopt_new_widgets() {
  // Records of deleted widgets go first: a new widget may have the
  // address of a deleted one.
  for (auto it = naturals_.begin(); it != naturals_.end();)
    it = it->second->tracker.deleted() ? naturals_.erase(it) : std::next(it);

  std::vector<Fl_Widget*> widgets;
  collect(this, widgets);
  // All before any widget is moved here: a group that moves moves its
  // children with it, which must not be mistaken for the program moving them.
  for (Fl_Widget* w : widgets) {
    std::unique_ptr<Natural>& n = naturals_[w];
    const bool fresh = !n;
    if (fresh) {
      n.reset(new Natural(w));
      n->sizes = sizes_of(w);
      if (Fl_Browser* b = dynamic_cast<Fl_Browser*>(w))
        for (const int* c = b->column_widths(); c && *c; c++) n->columns.push_back(*c);
    }
    if (fresh || w->x() != n->given_x || w->y() != n->given_y || w->w() != n->given_w || w->h() != n->given_h) {
      n->x = n->given_x = w->x();
      n->y = n->given_y = w->y();
      n->w = n->given_w = w->w();
      n->h = n->given_h = w->h();
    }
  }
  return widgets;
}

void Scaled_Window::apply_scale() {
  const std::vector<Fl_Widget*> widgets = adopt_new_widgets();
  const double sx = double(w()) / natural_w_, sy = double(h()) / natural_h_, s = std::min(sx, sy);
  // Edges are scaled, not sizes, so that widgets that touch at 100 % touch
  // at any scale. Parents come before their children.
  for (Fl_Widget* w : widgets) {
    Natural& n = *naturals_[w];
    const Browser_View view = view_of(w);
    const int x0 = int(std::lround(n.x * sx)), y0 = int(std::lround(n.y * sy));
    const int x1 = int(std::lround((n.x + n.w) * sx)), y1 = int(std::lround((n.y + n.h) * sy));
    // Geometry first: a widget that fits its label to its size (Fitted_Button)
    // starts again from the label size set after it.
    w->resize(x0, y0, x1 - x0, y1 - y0);
    n.given_x = w->x();
    n.given_y = w->y();
    n.given_w = w->w();
    n.given_h = w->h();
    for (const Size& z : n.sizes) z.set(w, scaled(z, s, shown()));
    if (!n.columns.empty()) {
      n.scaled_columns.clear();
      for (int c : n.columns) n.scaled_columns.push_back(int(std::lround((c - CELL_PADDING) * sx)) + CELL_PADDING);
      n.scaled_columns.push_back(0);
      static_cast<Fl_Browser*>(w)->column_widths(n.scaled_columns.data());
    }
    restore(view);
  }
  redraw();
  if (rescaled_) rescaled_(this, rescaled_data_);
}
