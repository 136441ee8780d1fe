// Ca_SvgDriver: a graphics driver that writes the toolkit's drawing as SVG.
//
// While a Ca_SvgSurface holding it is the current drawing surface, every
// fl_* drawing call (what the plotting library and the toolkit's widgets
// draw with) becomes an SVG element instead of pixels: lines, polylines and
// polygons from vertices, circles, arcs and pies, rectangles, points,
// texts with their font and size (also rotated), images, each in its
// colour, line style and width, inside the clip rectangles in force. The
// figure stays vector: it is as sharp at any zoom as the fonts and lines of
// the reader's renderer.
//
// Coordinates are the toolkit's (window coordinates); the document's
// viewBox is the rectangle given to the constructor, so the SVG shows
// exactly that part of the drawing, at one SVG unit per screen pixel.
// Lines are placed as the screen places them: a thin line on the middle of
// its pixels, a filled shape on the pixel edges.
//
// Texts are measured by another driver (the display's by default), so that
// aligned and clipped texts are laid out as on screen; the SVG names the
// font's family (sans-serif, serif, monospace, or the name the font was
// given with Fl::set_font) and the reader's renderer draws the glyphs.
// Each text also carries its width on screen (textLength), so renderers that
// honour it keep the screen's layout even with other fonts.
//
//   Ca_SvgDriver svg(0, 0, window->w(), window->h());
//   {
//     Ca_SvgSurface surface(&svg);   // drawing goes to svg until it ends
//     fl_color(FL_RED);
//     fl_rectf(10, 10, 50, 20);
//   }
//   std::string document = svg.svg();
//
// ca_save_svg() (ca_save.h) draws a whole widget this way and writes it to a
// file; most programs need nothing else.
#ifndef CA_SVGDRIVER_H
#define CA_SVGDRIVER_H

#include <caplot/Ca_Export.h>
#include <caplot/Ca_GraphicsDriver.h>

#include <initializer_list>
#include <map>
#include <string>
#include <vector>

class CA_EXPORT Ca_SvgDriver : public Fl_Graphics_Driver {
public:
  // A drawing whose visible part (the viewBox) is the rectangle x, y, w, h
  // in window coordinates. Texts are measured with `metrics`; null: the
  // display's driver, which needs the display open (fl_open_display()).
  Ca_SvgDriver(int x, int y, int w, int h, Fl_Graphics_Driver* metrics = nullptr);

  // The complete SVG document of everything drawn so far. Drawing may go on
  // afterwards; the next call returns the longer document.
  std::string svg() const;
  // Moves everything drawn from now on by (dx, dy) pixels: the origin of a
  // subwindow, whose children draw in its own coordinates.
  void origin(int dx, int dy);
  // The current shift set by origin(), across and down.
  int origin_x() const { return ox_; }
  int origin_y() const { return oy_; }  // see origin_x()

  // --- Drawing calls (the toolkit's Fl_Graphics_Driver interface) ----------
  // Colour of what follows, an index of the toolkit's colour map (fl_color).
  void color(Fl_Color c) override;
  // Colour of what follows, as red, green and blue (fl_color).
  void color(uchar r, uchar g, uchar b) override;
  // Line style, width and dashes of the lines that follow (fl_line_style).
  void line_style(int style, int width = 0, char* dashes = nullptr) override;
  // A rectangle's outline, on its outer pixels (fl_rect).
  void rect(int x, int y, int w, int h) override;
  // A filled rectangle (fl_rectf).
  void rectf(int x, int y, int w, int h) override;
  // Lines that go across first, then down, then across (fl_xyline).
  void xyline(int x, int y, int x1) override;
  void xyline(int x, int y, int x1, int y2) override;          // see above
  void xyline(int x, int y, int x1, int y2, int x3) override;  // see above
  // Lines that go down first, then across, then down (fl_yxline).
  void yxline(int x, int y, int y1) override;
  void yxline(int x, int y, int y1, int x2) override;          // see above
  void yxline(int x, int y, int y1, int x2, int y3) override;  // see above
  // A straight line through two points (fl_line).
  void line(int x, int y, int x1, int y1) override;
  // Two straight lines through three points (fl_line).
  void line(int x, int y, int x1, int y1, int x2, int y2) override;
  // One pixel (fl_point).
  void point(int x, int y) override;
  // The closed outline of three points (fl_loop).
  void loop(int x0, int y0, int x1, int y1, int x2, int y2) override;
  // The closed outline of four points (fl_loop).
  void loop(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override;
  // A filled triangle, its edges included as on screen (fl_polygon).
  void polygon(int x0, int y0, int x1, int y1, int x2, int y2) override;
  // A filled quadrilateral, its edges included as on screen (fl_polygon).
  void polygon(int x0, int y0, int x1, int y1, int x2, int y2, int x3, int y3) override;
  // Start a shape from vertices: single pixels (fl_begin_points).
  void begin_points() override;
  // Start a shape from vertices: an open line (fl_begin_line).
  void begin_line() override;
  // Start a shape from vertices: a closed outline (fl_begin_loop).
  void begin_loop() override;
  // Start a shape from vertices: a filled polygon (fl_begin_polygon).
  void begin_polygon() override;
  // Start a shape from vertices: a filled polygon with holes (fl_begin_complex_polygon).
  void begin_complex_polygon() override;
  // Ends one piece of a polygon with holes (fl_gap).
  void gap() override;
  // Adds a vertex, through the current transformation (fl_vertex).
  void vertex(double x, double y) override;
  // Adds a vertex as it is (fl_transformed_vertex); one that is not a number is left out.
  void transformed_vertex(double x, double y) override;
  // Draws the single pixels begun with begin_points() (fl_end_points).
  void end_points() override;
  // Draws the open line begun with begin_line() (fl_end_line).
  void end_line() override;
  // Draws the closed outline begun with begin_loop() (fl_end_loop).
  void end_loop() override;
  // Draws the polygon begun with begin_polygon() (fl_end_polygon).
  void end_polygon() override;
  // Draws the polygon begun with begin_complex_polygon() (fl_end_complex_polygon).
  void end_complex_polygon() override;
  // A circle: filled inside a polygon, an outline otherwise (fl_circle).
  void circle(double x, double y, double r) override;
  // An elliptic arc in a box, angles in degrees counter-clockwise (fl_arc).
  void arc(int x, int y, int w, int h, double a1, double a2) override;
  // A filled elliptic pie slice in a box (fl_pie).
  void pie(int x, int y, int w, int h, double a1, double a2) override;
  // Clips what follows to a rectangle, within the clip in force (fl_push_clip).
  void push_clip(int x, int y, int w, int h) override;
  // Clips nothing until the matching pop_clip() (fl_push_no_clip).
  void push_no_clip() override;
  // Returns to the clip in force before the last push (fl_pop_clip).
  void pop_clip() override;
  // The part of a rectangle inside the clip; non-zero when that differs from it (fl_clip_box).
  int clip_box(int x, int y, int w, int h, int& X, int& Y, int& W, int& H) override;
  // Whether any of a rectangle is inside the clip (fl_not_clipped).
  int not_clipped(int x, int y, int w, int h) override;
  // A text of n bytes, starting at x on the baseline y (fl_draw).
  void draw(const char* str, int n, int x, int y) override;
  // A text turned counter-clockwise by `angle` degrees about (x, y) (fl_draw).
  void draw(int angle, const char* str, int n, int x, int y) override;
  // A text written right to left, ending at x (fl_rtl_draw).
  void rtl_draw(const char* str, int n, int x, int y) override;
  // Font and pixel size of the texts that follow (fl_font).
  void font(Fl_Font face, Fl_Fontsize size) override;
  // Width of n bytes of text in the current font, from the measuring driver (fl_width).
  double width(const char* str, int n) override;
  // Width of one character, from the measuring driver (fl_width).
  double width(unsigned int c) override;
  // Ink extents of a text, from the measuring driver (fl_text_extents).
  void text_extents(const char* str, int n, int& dx, int& dy, int& w, int& h) override;
  // Line height of the current font, from the measuring driver (fl_height).
  int height() override;
  // Descent of the current font, from the measuring driver (fl_descent).
  int descent() override;

protected:
  // Images are embedded as PNG; bitmaps are not drawn.
  // Colour pixels, D bytes each, L bytes a row (fl_draw_image).
  void draw_image(const uchar* buf, int X, int Y, int W, int H, int D = 3, int L = 0) override;
  // Grey pixels, D bytes apart, L bytes a row (fl_draw_image_mono).
  void draw_image_mono(const uchar* buf, int X, int Y, int W, int H, int D = 1, int L = 0) override;
  // Colour pixels delivered row by row by a callback (fl_draw_image).
  void draw_image(Fl_Draw_Image_Cb cb, void* data, int X, int Y, int W, int H, int D = 3) override;
  // Grey pixels delivered row by row by a callback (fl_draw_image_mono).
  void draw_image_mono(Fl_Draw_Image_Cb cb, void* data, int X, int Y, int W, int H, int D = 1) override;
#if CA_FLTK_1_4
  // The part of an RGB image (a widget's image, say) shown in a box, with its transparency.
  void draw_rgb(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) override;
  // A pixmap, as an RGB image with its transparency.
  void draw_pixmap(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) override;
#else
  // The part of an RGB image (a widget's image, say) shown in a box, with its transparency.
  void draw(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy) override;
  // A pixmap, as an RGB image with its transparency.
  void draw(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy) override;
#endif

private:
  struct Clip {
    bool none;  // fl_push_no_clip: nothing is clipped
    int x, y, w, h;
  };
  struct Point {
    double x, y;
  };
  enum Kind { NOTHING, POINTS, LINE, LOOP, POLYGON, COMPLEX };

  const Clip& clip() const { return clips_.back(); }
  // True while the clip in force is empty: nothing drawn shows.
  bool hidden() const { return !clip().none && (clip().w <= 0 || clip().h <= 0); }
  // Integer points x0, y0, x1, y1, ... moved by the origin.
  std::vector<Point> at(std::initializer_list<int> xy) const;
  void clip_changed();
  std::string fill() const;
  std::string stroke() const;
  double stroke_offset() const;
  static std::vector<double> coordinates(const std::vector<Point>& p, bool closed);
  void stroke_points(const std::vector<Point>& p, bool closed);
  void fill_points(const std::vector<Point>& p);
  // Ends a loop or polygon: false when it has too few points to close, in
  // which case it has been drawn as the line it is.
  bool closed_ring();
  void text(const char* str, int n, int x, int y, const char* extra);
  void image(const std::vector<uchar>& rgba, int w, int h, int x, int y, int dw, int dh);
  void rgb_image(Fl_RGB_Image* img, int XP, int YP, int WP, int HP, int cx, int cy);
  void pixmap_image(Fl_Pixmap* pxm, int XP, int YP, int WP, int HP, int cx, int cy);

  int view_x_, view_y_, view_w_, view_h_;
  Fl_Graphics_Driver* metrics_;
  std::string body_;  // the elements drawn so far
  int ox_, oy_;
  uchar r_, g_, b_;
  int style_, width_;
  std::string dashes_;
  std::vector<Clip> clips_;
  bool group_open_;
  std::map<std::string, std::string> clip_ids_;  // a clip rectangle's path id, by its geometry
  Kind kind_;
  std::vector<Point> points_;
  std::vector<size_t> starts_;  // where each piece of a complex polygon starts
};

// Makes a Ca_SvgDriver the current drawing surface for as long as it
// lives, then gives the drawing back to the surface that was current.
class CA_EXPORT Ca_SvgSurface : public Fl_Surface_Device {
public:
  // Starts sending every drawing call to `driver`.
  explicit Ca_SvgSurface(Ca_SvgDriver* driver);
  // Restores the surface that was current before.
  ~Ca_SvgSurface() override;
  Ca_SvgSurface(const Ca_SvgSurface&) = delete;
  Ca_SvgSurface& operator=(const Ca_SvgSurface&) = delete;

private:
  Fl_Surface_Device* previous_;
};

#endif
