// The SVG driver, headless: what each toolkit drawing call paints, placed
// on the screen's pixel grid; line styles as dash patterns; clip
// groups; texts with their fonts, escaped into well-formed XML; and the
// whole document.
//
// Texts are measured by a Recorder (every byte size/2 wide), so no display
// is needed.
// GoogleTest first: the driver's header brings in Xlib, whose macros (None,
// Bool) would break GoogleTest's own names.
#include "support/recorder.h"
#include "support/scene.h"
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_SvgDriver.h>

#include <FL/Fl.H>
#include <FL/Fl_Image.H>
#include <FL/fl_draw.H>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <limits>
#include <map>
#include <ostream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

// The body of the document drawn by `draw` into a 100 x 100 view at (0, 0):
// what lies between the <svg> element and its end.
std::string body_of(const std::function<void()>& draw, int x = 0, int y = 0, int w = 100, int h = 100) {
  Recorder metrics;
  Ca_SvgDriver svg(x, y, w, h, &metrics);
  {
    Ca_SvgSurface surface(&svg);
    draw();
  }
  const std::string doc = svg.svg();
  const size_t start = doc.find(">\n", doc.find("<svg ")) + 2;
  return doc.substr(start, doc.rfind("</svg>") - start);
}

}  // namespace

namespace {

// An element of a drawing as what it paints: its outline's points (a
// rectangle's four corners, a polygon's or a polyline's vertices, an
// ellipse's centre and radii; a path keeps its data), and either the
// colour it is filled with or the pen it is stroked with. Two documents
// that paint alike read alike, whatever elements, attribute order or
// number format they use.
struct Shape {
  std::string outline;         // "closed", "open", "ellipse" or the path's data
  std::vector<double> points;  // x, y, x, y...; an ellipse: cx, cy, rx, ry
  std::string paint;           // "fill #rrggbb" or "stroke #rrggbb width cap"
  bool operator==(const Shape& o) const {
    if (outline != o.outline || paint != o.paint || points.size() != o.points.size()) return false;
    for (size_t i = 0; i < points.size(); i++)
      if (std::fabs(points[i] - o.points[i]) > 1e-9) return false;
    return true;
  }
};

std::ostream& operator<<(std::ostream& out, const Shape& s) {
  out << s.paint << " " << s.outline << ":";
  for (double v : s.points) out << " " << v;
  return out;
}

Shape filled(std::string outline, std::vector<double> points) {
  return {std::move(outline), std::move(points), "fill #ff0000"};
}
// A thin line as the screen draws it: one pixel wide, its end pixels included.
Shape thin(std::string outline, std::vector<double> points) {
  return {std::move(outline), std::move(points), "stroke #ff0000 1 square"};
}

// The shapes of a document's body, one per element.
std::vector<Shape> shapes_of(const std::string& body) {
  std::vector<Shape> out;
  const std::regex element("<(\\w+)((?: [\\w-]+=\"[^\"]*\")*)/>"), attribute("([\\w-]+)=\"([^\"]*)\"");
  for (std::sregex_iterator e(body.begin(), body.end(), element), end; e != end; ++e) {
    std::map<std::string, std::string> a;
    const std::string attributes = (*e)[2];
    for (std::sregex_iterator i(attributes.begin(), attributes.end(), attribute); i != end; ++i) a[(*i)[1]] = (*i)[2];
    const auto number = [&](const char* name) { return std::stod(a[name]); };
    Shape s;
    const std::string tag = (*e)[1];
    if (tag == "rect") {
      const double x = number("x"), y = number("y"), w = number("width"), h = number("height");
      s.outline = "closed", s.points = {x, y, x + w, y, x + w, y + h, x, y + h};
    } else if (tag == "polygon" || tag == "polyline") {
      s.outline = tag == "polygon" ? "closed" : "open";
      std::string list = a["points"];
      std::replace(list.begin(), list.end(), ',', ' ');
      std::istringstream in(list);
      for (double v; in >> v;) s.points.push_back(v);
    } else if (tag == "ellipse") {
      s.outline = "ellipse", s.points = {number("cx"), number("cy"), number("rx"), number("ry")};
    } else {
      s.outline = tag + " " + a["d"];
    }
    s.paint = a["fill"] != "none" ? "fill " + a["fill"]
                                  : "stroke " + a["stroke"] + " " + a["stroke-width"] + " " + a["stroke-linecap"];
    out.push_back(s);
  }
  return out;
}

}  // namespace

// Each drawing call paints what it paints on screen, placed on the pixel
// grid: filled shapes cover whole pixels from their coordinates on; a thin
// line runs through the middle of its pixels, both ends included.
TEST(SvgDriver, EachDrawingCallPaintsItsPixelsOnThePixelGrid) {
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::vector<Shape> expected;
  } cases[] = {
      {"rectf", [] { fl_rectf(10, 20, 30, 40); }, {filled("closed", {10, 20, 40, 20, 40, 60, 10, 60})}},
      {"point", [] { fl_point(3, 4); }, {filled("closed", {3, 4, 4, 4, 4, 5, 3, 5})}},
      // The outline of pixels 10..39 across and 20..59 down.
      {"rect", [] { fl_rect(10, 20, 30, 40); }, {thin("closed", {10.5, 20.5, 39.5, 20.5, 39.5, 59.5, 10.5, 59.5})}},
      {"xyline", [] { fl_xyline(1, 2, 5, 8); }, {thin("open", {1.5, 2.5, 5.5, 2.5, 5.5, 8.5})}},
      {"yxline", [] { fl_yxline(1, 2, 5); }, {thin("open", {1.5, 2.5, 1.5, 5.5})}},
      {"line", [] { fl_line(0, 0, 10, 5); }, {thin("open", {0.5, 0.5, 10.5, 5.5})}},
      {"loop", [] { fl_loop(0, 0, 10, 0, 5, 5); }, {thin("closed", {0.5, 0.5, 10.5, 0.5, 5.5, 5.5})}},
      {"polygon, filled and outlined like on screen", [] { fl_polygon(0, 0, 10, 0, 5, 5); },
       {filled("closed", {0, 0, 10, 0, 5, 5}), thin("closed", {0.5, 0.5, 10.5, 0.5, 5.5, 5.5})}},
      // Shapes from vertices: slanted ones keep their exact vertices...
      {"slanted line",
       [] {
         fl_begin_line();
         fl_vertex(1.25, 2.5);
         fl_vertex(7.125, 9);
         fl_end_line();
       },
       {thin("open", {1.75, 3, 7.625, 9.5})}},
      // ... upright ones are rounded to whole pixels as the screen rounds them.
      {"upright polygon",
       [] {
         fl_begin_polygon();
         fl_vertex(1.4, 2.6);
         fl_vertex(7.6, 2.6);
         fl_vertex(7.6, 9.2);
         fl_vertex(1.4, 9.2);
         fl_end_polygon();
       },
       {filled("closed", {1, 3, 8, 3, 8, 9, 1, 9})}},
      {"loop given closed, a repeated vertex",
       [] {
         fl_begin_loop();
         fl_vertex(0, 0);
         fl_vertex(4, 0);
         fl_vertex(4, 0);
         fl_vertex(2, 3);
         fl_vertex(0, 0);
         fl_end_loop();
       },
       {thin("closed", {0.5, 0.5, 4.5, 0.5, 2.5, 3.5})}},
      {"a vertex that is not a number is left out",
       [] {
         fl_begin_line();
         fl_vertex(0, 0);
         fl_vertex(NAN, 3);
         fl_vertex(4, 4);
         fl_end_line();
       },
       {thin("open", {0.5, 0.5, 4.5, 4.5})}},
      {"points",
       [] {
         fl_begin_points();
         fl_vertex(2.4, 3.6);
         fl_end_points();
       },
       {filled("closed", {2, 4, 3, 4, 3, 5, 2, 5})}},
      // A hole is a second ring of the same path, filled even-odd.
      {"complex polygon with a hole",
       [] {
         fl_begin_complex_polygon();
         fl_vertex(0, 0), fl_vertex(10, 0), fl_vertex(10, 10), fl_vertex(0, 10);
         fl_gap();
         fl_vertex(2, 2), fl_vertex(4, 2), fl_vertex(3, 4);
         fl_end_complex_polygon();
       },
       {filled("path M0,0L10,0L10,10L0,10ZM2,2L4,2L3,4Z", {})}},
      // A circle is the ellipse in its bounding box rounded to whole pixels.
      {"filled circle",
       [] {
         fl_begin_polygon();
         fl_circle(10.3, 20, 4);
         fl_end_polygon();
       },
       {filled("ellipse", {10, 20, 4, 4})}},
      {"circle outline", [] { fl_circle(10, 20, 3); }, {thin("ellipse", {10.5, 20.5, 3, 3})}},
      {"arc", [] { fl_arc(0, 0, 21, 11, 0, 90); }, {thin("path M20.5,5.5A10,5 0 0,0 10.5,0.5", {})}},
      {"pie", [] { fl_pie(0, 0, 21, 21, 90, 360); }, {filled("path M10,10L10,0A10,10 0 1,0 20,10Z", {})}},
      {"full pie", [] { fl_pie(0, 0, 21, 11, 0, 360); }, {filled("ellipse", {10, 5, 10, 5})}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(shapes_of(body_of([&] {
                fl_color(FL_RED);
                c.draw();
              })),
              c.expected)
        << c.what;
}

TEST(SvgDriver, LineStylesBecomeWidthsCapsJoinsAndDashes) {
  struct Case {
    int style, width;
    const char* dashes;
    std::string stroke;  // after the colour
    const char* points;
  } cases[] = {
      // Thin dashes: a square cap adds a pixel, so each dash is a pixel shorter.
      {FL_DASH, 0, nullptr, " stroke-width=\"1\" stroke-linecap=\"square\" stroke-dasharray=\"2 2\"",
       "0.5,0.5 20.5,0.5"},
      {FL_DOT, 0, nullptr, " stroke-width=\"1\" stroke-linecap=\"square\" stroke-dasharray=\"0 2\"",
       "0.5,0.5 20.5,0.5"},
      {FL_DASHDOT, 0, nullptr, " stroke-width=\"1\" stroke-linecap=\"square\" stroke-dasharray=\"2 2 0 2\"",
       "0.5,0.5 20.5,0.5"},
      // An even width lies on pixel edges, an odd one on pixel middles.
      {FL_DASH, 2, nullptr, " stroke-width=\"2\" stroke-dasharray=\"6 2\"", "0,0 20,0"},
      {FL_SOLID, 3, nullptr, " stroke-width=\"3\"", "0.5,0.5 20.5,0.5"},
      {FL_DOT | FL_CAP_ROUND | FL_JOIN_ROUND, 3, nullptr,
       " stroke-width=\"3\" stroke-linecap=\"round\" stroke-linejoin=\"round\" stroke-dasharray=\"1 5\"",
       "0.5,0.5 20.5,0.5"},
      {FL_SOLID | FL_CAP_SQUARE | FL_JOIN_BEVEL, 4, nullptr,
       " stroke-width=\"4\" stroke-linecap=\"square\" stroke-linejoin=\"bevel\"", "0,0 20,0"},
      {FL_SOLID, 2, "\x05\x03\x01", " stroke-width=\"2\" stroke-dasharray=\"5 3 1 1\"", "0,0 20,0"},
  };
  for (const Case& c : cases) {
    const std::string body = body_of([&] {
      fl_color(FL_BLUE);
      fl_line_style(c.style, c.width, const_cast<char*>(c.dashes));
      fl_xyline(0, 0, 20);
      fl_line_style(0);
    });
    EXPECT_EQ(body,
              std::string("<polyline points=\"") + c.points + "\" fill=\"none\" stroke=\"#0000ff\"" + c.stroke + "/>\n")
        << c.style << " " << c.width;
  }
}

TEST(SvgDriver, ClipsBecomeClippedGroups) {
  const std::string body = body_of(
      [] {
        fl_color(FL_BLACK);
        // Far outside, with edges beyond an int: nothing shows, nothing overflows.
        fl_push_clip(2147483000, -2147483000, 2147483000, 2147483000);
        EXPECT_FALSE(fl_not_clipped(2147483000, 0, 2147483000, 10));
        fl_rectf(0, 0, 5, 5);
        fl_pop_clip();
        fl_push_clip(10, 10, 20, 20);
        fl_rectf(0, 0, 5, 5);
        fl_push_clip(20, 0, 50, 50);  // within the outer clip: 20, 10, 10, 20
        EXPECT_FALSE(fl_not_clipped(0, 0, 19, 5));
        EXPECT_TRUE(fl_not_clipped(25, 25, 2, 2));
        int X, Y, W, H;
        EXPECT_EQ(fl_clip_box(15, 15, 10, 10, X, Y, W, H), 1);
        EXPECT_EQ(X, 20);
        EXPECT_EQ(W, 5);
        fl_rectf(1, 1, 1, 1);
        fl_pop_clip();
        fl_push_no_clip();  // nothing clipped: no group
        fl_rectf(2, 2, 1, 1);
        fl_pop_clip();
        fl_rectf(3, 3, 1, 1);  // back in the first clip, whose path is reused
        fl_pop_clip();
        fl_push_clip(-5, -5, 200, 200);  // holds the whole view: no group
        fl_rectf(4, 4, 1, 1);
        fl_push_clip(50, 50, 0, 0);  // empty: nothing is drawn
        fl_rectf(5, 5, 1, 1);
        fl_draw("hidden", 5, 5);
        fl_pop_clip();
        fl_pop_clip();
        fl_pop_clip();               // more pops than pushes keep the view
        fl_push_clip(0, 0, 10, 10);  // left open: closed with the document
        fl_rectf(6, 6, 1, 1);
      },
      0, 0, 100, 100);
  const std::string black = " fill=\"#000000\"/>\n";
  EXPECT_EQ(body,
            "<clipPath id=\"c1\"><rect x=\"10\" y=\"10\" width=\"20\" height=\"20\"/></clipPath>\n"
            "<g clip-path=\"url(#c1)\">\n"
            "<rect x=\"0\" y=\"0\" width=\"5\" height=\"5\"" +
                black +
                "</g>\n"
                "<clipPath id=\"c2\"><rect x=\"20\" y=\"10\" width=\"10\" height=\"20\"/></clipPath>\n"
                "<g clip-path=\"url(#c2)\">\n"
                "<rect x=\"1\" y=\"1\" width=\"1\" height=\"1\"" +
                black +
                "</g>\n"
                "<g clip-path=\"url(#c1)\">\n"
                "</g>\n"
                "<rect x=\"2\" y=\"2\" width=\"1\" height=\"1\"" +
                black +
                "<g clip-path=\"url(#c1)\">\n"
                "<rect x=\"3\" y=\"3\" width=\"1\" height=\"1\"" +
                black +
                "</g>\n"
                "<rect x=\"4\" y=\"4\" width=\"1\" height=\"1\"" +
                black +
                "<clipPath id=\"c3\"><rect x=\"0\" y=\"0\" width=\"10\" height=\"10\"/></clipPath>\n"
                "<g clip-path=\"url(#c3)\">\n"
                "<rect x=\"6\" y=\"6\" width=\"1\" height=\"1\"" +
                black + "</g>\n");
}

TEST(SvgDriver, TextsCarryTheirFontAndAreEscapedIntoValidXml) {
  struct Case {
    Fl_Font font;
    int size;
    const char* text;
    int n;
    std::string attributes, content;
  } cases[] = {
      {FL_HELVETICA_BOLD, 14, "a<b & c>", 8, " font-family=\"sans-serif\" font-size=\"14\" font-weight=\"bold\"",
       "a&lt;b &amp; c&gt;"},
      {FL_TIMES_ITALIC, 10, "x  y", 4, " font-family=\"serif\" font-size=\"10\" font-style=\"italic\"", "x  y"},
      {FL_COURIER_BOLD_ITALIC, 12, "mono", 4,
       " font-family=\"monospace\" font-size=\"12\" font-weight=\"bold\" font-style=\"italic\"", "mono"},
      // Valid UTF-8 passes; a stray byte is the Latin-1 character the
      // toolkit shows for it; a control character, and a C1 byte, cannot
      // be XML text.
      {FL_HELVETICA, 12, "\xC3\xA9t\xE9\x01\x85", 7, " font-family=\"sans-serif\" font-size=\"12\"",
       "\xC3\xA9t\xC3\xA9\xEF\xBF\xBD"},
      {FL_HELVETICA, 12, "\xF0\x9F\x98\x80 \xED\xA0\x80", 8, " font-family=\"sans-serif\" font-size=\"12\"",
       "\xF0\x9F\x98\x80 \xC3\xAD\xC2\xA0\xEF\xBF\xBD"},
  };
  for (const Case& c : cases) {
    const std::string body = body_of([&] {
      fl_color(FL_DARK_RED);
      fl_font(c.font, c.size);
      fl_draw(c.text, c.n, 5, 20);
    });
    // The width is the recorder's: size/2 per byte.
    const std::string length = std::to_string(c.n * c.size / 2);
    EXPECT_EQ(body, "<text x=\"5\" y=\"20\"" + c.attributes + " fill=\"#7f0000\" textLength=\"" + length +
                        "\" lengthAdjust=\"spacing\" xml:space=\"preserve\">" + c.content + "</text>\n")
        << c.text;
  }

  // Rotated counter-clockwise as the toolkit rotates; right to left ends at x.
  EXPECT_NE(body_of([] { fl_font(FL_HELVETICA, 10), fl_draw(90, "up", 30, 40); })
                .find("<text x=\"30\" y=\"40\" font-family=\"sans-serif\" font-size=\"10\" fill=\"#000000\" "
                      "transform=\"rotate(-90 30 40)\""),
            std::string::npos);
  EXPECT_NE(body_of([] { fl_font(FL_HELVETICA, 10), fl_rtl_draw("abc", 3, 30, 40); }).find("<text x=\"15\" y=\"40\""),
            std::string::npos);
  // Aligned texts are laid out with the measuring driver's widths.
  EXPECT_NE(body_of([] {
              fl_font(FL_HELVETICA, 10);
              fl_draw("abcd", 0, 0, 100, 20, FL_ALIGN_RIGHT, 0, 0);
            }).find("<text x=\"80\""),
            std::string::npos);
}

TEST(SvgDriver, DocumentHasTheViewAndTheOrigin) {
  Recorder metrics;
  Ca_SvgDriver svg(2, 3, 200, 100, &metrics);
  {
    Ca_SvgSurface surface(&svg);
    fl_color(FL_WHITE);
    svg.origin(5, 7);  // a subwindow at (5, 7) draws in its own coordinates
    fl_rectf(1, 1, 2, 2);
    fl_push_clip(0, 0, 10, 10);
    fl_begin_line();
    fl_vertex(0, 0);
    fl_vertex(3, 4);
    fl_end_line();
    fl_pop_clip();
    svg.origin(0, 0);
    fl_push_clip(-20, -20, 10, 10);  // outside the view: nothing shows
    fl_rectf(-20, -20, 5, 5);
    fl_pop_clip();
  }
  EXPECT_EQ(svg.svg(),
            "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
            "<svg xmlns=\"http://www.w3.org/2000/svg\" xmlns:xlink=\"http://www.w3.org/1999/xlink\" version=\"1.1\" "
            "width=\"200\" height=\"100\" viewBox=\"2 3 200 100\">\n"
            "<rect x=\"6\" y=\"8\" width=\"2\" height=\"2\" fill=\"#ffffff\"/>\n"
            "<clipPath id=\"c1\"><rect x=\"5\" y=\"7\" width=\"10\" height=\"10\"/></clipPath>\n"
            "<g clip-path=\"url(#c1)\">\n"
            "<polyline points=\"5.5,7.5 8.5,11.5\" fill=\"none\" stroke=\"#ffffff\" stroke-width=\"1\" "
            "stroke-linecap=\"square\"/>\n"
            "</g>\n"
            "</svg>\n");
}

TEST(SvgDriver, DrawsTheLibrarysObjectsAsTheyDrawOnScreen) {
  AppScene s;
  s.canvas->damage(FL_DAMAGE_ALL);
  new Ca_Point(1, 2, FL_BLUE, CA_MARK_SQUARE, 4);
  Ca_Legend* legend = new Ca_Legend(FL_ALIGN_TOP_LEFT);
  legend->add_marker("drops", FL_BLUE, CA_MARK_SQUARE, 4);
  const std::string body = body_of([&] { paint(s.canvas); }, 0, 0, 775, 675);
  // The canvas's white inside, the marker at (202.2, 440.6) rounded like
  // the screen, the legend's frame and text at the plot area's top left.
  EXPECT_NE(body.find("<rect x=\"52\" y=\"122\" width=\"706\" height=\"536\" fill=\"#ffffff\"/>"), std::string::npos);
  EXPECT_NE(body.find("<polygon points=\"198,437 206,437 206,445 198,445\" fill=\"#0000ff\""), std::string::npos);
  EXPECT_NE(body.find("<rect x=\"67.5\" y=\"137.5\" width=\"73\" height=\"25\""), std::string::npos);
  EXPECT_NE(body.find(">drops</text>"), std::string::npos);
}

namespace {

std::vector<unsigned char> from_base64(const std::string& s) {
  std::vector<unsigned char> out;
  unsigned v = 0;
  int bits = 0;
  for (char c : s) {
    const char* table = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    const char* p = std::strchr(table, c);
    if (!p || !c) break;
    v = v << 6 | unsigned(p - table);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<unsigned char>(v >> bits & 0xFF));
    }
  }
  return out;
}

// The RGBA pixels of the first image embedded in an SVG body, with its
// placement attributes.
std::vector<unsigned char> embedded_image(const std::string& body, std::string& placement) {
  const size_t at = body.find("<image ");
  if (at == std::string::npos) return {};
  placement = body.substr(at, body.find(" preserveAspectRatio", at) - at);
  const std::string prefix = "base64,";
  const size_t start = body.find(prefix, at) + prefix.size();
  const std::vector<unsigned char> file = from_base64(body.substr(start, body.find('"', start) - start));
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, file.data(), file.size())) return {};
  image.format = PNG_FORMAT_RGBA;
  std::vector<unsigned char> rgba(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, rgba.data(), 0, nullptr)) return {};
  return rgba;
}

}  // namespace

TEST(SvgDriver, ImagesAreEmbeddedAsPng) {
  // fl_draw_image: 2 x 2 RGB pixels, opaque.
  static const unsigned char rgb[] = {255, 0, 0, 0, 255, 0, 0, 0, 255, 9, 8, 7};
  std::string placement;
  std::vector<unsigned char> pixels =
      embedded_image(body_of([] { fl_draw_image(rgb, 10, 20, 2, 2, 3, 0); }), placement);
  EXPECT_EQ(placement, "<image x=\"10\" y=\"20\" width=\"2\" height=\"2\"");
  EXPECT_EQ(pixels, (std::vector<unsigned char>{255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255, 9, 8, 7, 255}));

  // An RGB image with alpha, of which the box shows the part from pixel
  // (1, 0) on: its right column, placed at the box.
  static const unsigned char rgba[] = {1, 1, 1, 255, 2, 2, 2, 128, 3, 3, 3, 255, 4, 4, 4, 0};
  Fl_RGB_Image image(rgba, 2, 2, 4);
  pixels = embedded_image(body_of([&] { image.draw(30, 40, 5, 5, 1, 0); }), placement);
  EXPECT_EQ(placement, "<image x=\"30\" y=\"40\" width=\"1\" height=\"2\"");
  EXPECT_EQ(pixels, (std::vector<unsigned char>{2, 2, 2, 128, 4, 4, 4, 0}));
}

// Whatever it is given, the driver writes a document XML parsers read,
// with every number a number: coordinates far beyond an int, a dashed line
// of the widest pen, font names a program chose with stray bytes and
// control characters in them, texts turned or measured absurdly.
TEST(SvgDriver, EveryInputGivesAValidDocument) {
  const int most = std::numeric_limits<int>::max(), least = std::numeric_limits<int>::min();
  struct Case {
    const char* what;
    std::function<void()> draw;
    std::string expected;
  } cases[] = {
      // Pixels are rounded to whole ones; those beyond any int are nowhere.
      {"points far away",
       [] {
         fl_begin_points();
         fl_vertex(1e300, 5);
         fl_vertex(3.4, 5.6);
         fl_vertex(-1e20, -1e20);
         fl_end_points();
       },
       "<rect x=\"3\" y=\"6\" width=\"1\" height=\"1\" fill=\"#000000\"/>\n"},
      {"a dashed line of width INT_MAX",
       [] {
         fl_line_style(FL_DASH, std::numeric_limits<int>::max());
         fl_line(0, 0, 10, 0);
         fl_line_style(0);
       },
       "<polyline points=\"0.5,0.5 10.5,0.5\" fill=\"none\" stroke=\"#000000\" stroke-width=\"2147483647\" "
       "stroke-dasharray=\"6442450941 2147483647\"/>\n"},
      {"integer shapes at the ends of int",
       [&] {
         fl_rectf(most, least, 3, 4);
         fl_rect(most, most, 2, 2);
       },
       "<rect x=\"2147483647\" y=\"-2147483648\" width=\"3\" height=\"4\" fill=\"#000000\"/>\n"
       "<rect x=\"1000000\" y=\"1000000\" width=\"1\" height=\"1\" fill=\"none\" stroke=\"#000000\" "
       "stroke-width=\"1\" stroke-linecap=\"square\"/>\n"},
      {"text turned by INT_MIN degrees",
       [&] {
         fl_font(FL_HELVETICA, 10);
         fl_draw(least, "a", 1, 2);
       },
       "<text x=\"1\" y=\"2\" font-family=\"sans-serif\" font-size=\"10\" fill=\"#000000\" "
       "transform=\"rotate(2147483648 1 2)\" textLength=\"5\" lengthAdjust=\"spacing\" "
       "xml:space=\"preserve\">a</text>\n"},
  };
  for (const Case& c : cases) EXPECT_EQ(body_of(c.draw), c.expected) << c.what;

  // A view at the end of int: a clip pushed there (beyond the 2^29 pixels
  // clips are kept within) shows nothing, and no edge overflows.
  EXPECT_EQ(body_of(
                [&] {
                  fl_push_clip(most - 50, most - 50, 1000, 10);
                  fl_rectf(most - 50, most - 50, 1, 1);
                  fl_pop_clip();
                },
                most - 100, most - 100, 100, 100),
            "");

  // A font's name as a program gave it: stray bytes become the characters
  // the toolkit shows, control characters go, quotes are escaped.
  static const char name[] = " Bad\x01 \"Font\" \xFF<&>";
  Fl::set_font(FL_FREE_FONT, name);
  const std::string body = body_of([] {
    fl_font(FL_FREE_FONT, 12);
    fl_draw("x", 1, 2);
  });
  EXPECT_NE(body.find(" font-family=\"Bad &quot;Font&quot; \xC3\xBF&lt;&amp;&gt;\""), std::string::npos) << body;
}
