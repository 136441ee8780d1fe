#include <caplot/ca_save.h>

#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Plot.h>
#include <caplot/Ca_SvgDriver.h>
#include <caplot/axes/Ca_Axis_.h>
#include <caplot/detail/display.h>
#include <caplot/detail/png_encode.h>
#include <caplot/detail/whole_file.h>

#include <FL/Fl.H>
#include <FL/Fl_Window.H>
#include <FL/fl_draw.H>
#include <png.h>

#include <algorithm>
#include <cstring>
#include <vector>

// Contents
//   - PNG encoding
//   - the figure: which widget is drawn and which rectangle is kept
//   - drawing it into an off-screen image or into SVG
//   - ca_save_png, ca_save_svg

// --- PNG encoding -----------------------------------------------------------

bool ca_encode_png(const unsigned char* pixels, int w, int h, int channels, std::vector<unsigned char>& out,
                   std::string* error) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  image.width = png_uint_32(w);
  image.height = png_uint_32(h);
  image.format = channels == 4 ? PNG_FORMAT_RGBA : PNG_FORMAT_RGB;
  // The first call measures, the second writes.
  png_alloc_size_t size = 0;
  bool ok = w > 0 && h > 0 && png_image_write_to_memory(&image, 0, &size, 0, pixels, 0, 0);
  if (ok) {
    out.resize(size);
    ok = png_image_write_to_memory(&image, out.data(), &size, 0, pixels, 0, 0);
    out.resize(ok ? size : 0);
  }
  if (!ok && error) *error = w > 0 && h > 0 ? image.message : "the image is empty";
  png_image_free(&image);
  return ok;
}

namespace {

bool fail(std::string* error, const std::string& message) {
  if (error) *error = message;
  return false;
}

std::string quoted(const std::string& path) { return "\"" + path + "\""; }

// --- The figure ----------------------------------------------------------------

// What is drawn (`root`: a window, or the outermost group of a widget that
// is in no window) and the rectangle of it that is kept, in the
// coordinates `root` draws its children in.
struct Figure {
  Fl_Widget* root;
  int x, y, w, h;
};

// Edges of a rectangle, wide enough that no sum of a widget's position and
// size overflows.
struct Edges {
  long long l, t, r, b;
};

void include(Edges& e, const Fl_Widget* w) {
  e.l = std::min<long long>(e.l, w->x());
  e.t = std::min<long long>(e.t, w->y());
  e.r = std::max<long long>(e.r, 0LL + w->x() + w->w());
  e.b = std::max<long long>(e.b, 0LL + w->y() + w->h());
}

bool figure_of(Fl_Widget* widget, Figure& f, std::string* error, const char* path) {
  Edges e{0, 0, 0, 0};
  Fl_Window* win = widget->as_window();
  if (win) {
    f.root = win;
    e = Edges{0, 0, win->w(), win->h()};
  } else {
    win = widget->window();
    f.root = win;
    if (!f.root) {
      f.root = widget;
      while (f.root->parent()) f.root = f.root->parent();
    }
    e = Edges{widget->x(), widget->y(), widget->x(), widget->y()};
    include(e, widget);
    // A canvas comes with the scales beside it.
    if (Ca_Canvas* canvas = dynamic_cast<Ca_Canvas*>(widget))
      for (Ca_Axis_* a = canvas->axis_list(); a; a = a->next_axis())
        if (a->visible() && a->window() == win) include(e, a);
  }
  // Only what lies inside a window can be shown; outside one, only what
  // lies at non-negative coordinates.
  const long long limit = 1LL << 30;
  e.l = std::max(e.l, 0LL);
  e.t = std::max(e.t, 0LL);
  e.r = std::min(e.r, f.root->as_window() ? f.root->w() : limit);
  e.b = std::min(e.b, f.root->as_window() ? f.root->h() : limit);
  if (e.r <= e.l || e.b <= e.t)
    return fail(error, "cannot save " + quoted(path) + ": the widget shows nothing (no area inside its window)");
  f.x = int(e.l);
  f.y = int(e.t);
  f.w = int(e.r - e.l);
  f.h = int(e.b - e.t);
  return true;
}

// --- Drawing the figure -------------------------------------------------------------

// Every plot in the figure fits and lays itself out before the pending
// repaints are carried out, as the toolkit's loop has them do before a
// flush: the file shows what the screen then shows.
void lay_out_plots(Fl_Widget* w) {
  if (Ca_Plot* plot = dynamic_cast<Ca_Plot*>(w)) plot->lay_out();
  if (Fl_Group* g = w->as_group())
    for (int i = 0; i < g->children(); ++i) lay_out_plots(g->child(i));
}

// Draws a widget as a full repaint would, whatever damage it has pending,
// and puts its damage back afterwards.
void draw_whole(Fl_Widget* w) {
  const uchar saved = w->damage();
  w->clear_damage(FL_DAMAGE_ALL);
  w->draw();
  w->clear_damage(saved);
}

// The subwindows of a window's widgets, not those inside subwindows: each
// is drawn in its own coordinates.
void subwindows(Fl_Widget* w, std::vector<Fl_Window*>& out) {
  Fl_Group* g = w->as_group();
  if (!g) return;
  for (int i = 0; i < g->children(); ++i) {
    Fl_Widget* c = g->child(i);
    if (Fl_Window* sub = c->as_window()) {
      if (sub->visible() && !sub->as_gl_window()) out.push_back(sub);
    } else {
      subwindows(c, out);
    }
  }
}

// A widget that is in no window has no window background behind it; it
// gets the one a window would give it.
void background(const Figure& f) {
  if (f.root->as_window()) return;
  fl_color(FL_BACKGROUND_COLOR);
  fl_rectf(f.x, f.y, f.w, f.h);
}

// Into the current off-screen image; subwindows into images of their own,
// copied in at their places.
void draw_pixels(Fl_Widget* root) {
  draw_whole(root);
  std::vector<Fl_Window*> subs;
  subwindows(root, subs);
  for (Fl_Window* sub : subs) {
    Fl_Offscreen image = fl_create_offscreen(sub->w(), sub->h());
    {
      fl_begin_offscreen(image);
      draw_pixels(sub);
      fl_end_offscreen();
    }
    fl_copy_offscreen(sub->x(), sub->y(), sub->w(), sub->h(), image, 0, 0);
    fl_delete_offscreen(image);
  }
}

// Into the current SVG driver, subwindows moved to their places.
void draw_svg(Fl_Widget* root, Ca_SvgDriver& svg) {
  draw_whole(root);
  std::vector<Fl_Window*> subs;
  subwindows(root, subs);
  for (Fl_Window* sub : subs) {
    const int ox = svg.origin_x(), oy = svg.origin_y();
    svg.origin(ox + sub->x(), oy + sub->y());
    fl_push_clip(0, 0, sub->w(), sub->h());
    draw_svg(sub, svg);
    fl_pop_clip();
    svg.origin(ox, oy);
  }
}

}  // namespace

// --- Saving ------------------------------------------------------------------------

bool ca_save_png(Fl_Widget* widget, const char* path, std::string* error) {
  if (!path || !*path) return fail(error, "cannot save the figure: no file name given");
  if (!widget) return fail(error, "cannot save " + quoted(path) + ": no widget given");
  Figure f;
  if (!figure_of(widget, f, error, path) || !ca_display_ready(error, path)) return false;
  lay_out_plots(f.root);
  Fl::flush();

  // The image holds everything from the root's origin to the figure's far
  // corner; the figure's rectangle is read back from it. X draws within
  // 16-bit coordinates only.
  const long long w = 0LL + f.x + f.w, h = 0LL + f.y + f.h;
  if (w > 32767 || h > 32767)
    return fail(error, "cannot save " + quoted(path) + ": the figure reaches beyond 32767 pixels");
  Fl_Offscreen image = fl_create_offscreen(int(w), int(h));
  uchar* rgb = 0;
  {
    fl_begin_offscreen(image);
    fl_push_clip(f.x, f.y, f.w, f.h);
    background(f);
    draw_pixels(f.root);
    fl_pop_clip();
    rgb = fl_read_image(0, f.x, f.y, f.w, f.h);
    fl_end_offscreen();
  }
  fl_delete_offscreen(image);
  if (!rgb) return fail(error, "cannot save " + quoted(path) + ": the figure's pixels could not be read back");

  std::vector<unsigned char> png;
  std::string why;
  const bool encoded = ca_encode_png(rgb, f.w, f.h, 3, png, &why);
  delete[] rgb;
  if (!encoded) return fail(error, "cannot save " + quoted(path) + ": " + why);
  return ca_write_whole_file(path, std::string(png.begin(), png.end()), error);
}

bool ca_save_svg(Fl_Widget* widget, const char* path, std::string* error) {
  if (!path || !*path) return fail(error, "cannot save the figure: no file name given");
  if (!widget) return fail(error, "cannot save " + quoted(path) + ": no widget given");
  Figure f;
  if (!figure_of(widget, f, error, path) || !ca_display_ready(error, path)) return false;
  lay_out_plots(f.root);
  Fl::flush();

  Ca_SvgDriver svg(f.x, f.y, f.w, f.h);
  {
    Ca_SvgSurface surface(&svg);
    background(f);
    draw_svg(f.root, svg);
  }
  return ca_write_whole_file(path, svg.svg(), error);
}
