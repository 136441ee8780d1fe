// Saved figures on a real X server: the PNG holds exactly the pixels the
// screen shows, the SVG is well-formed XML that a real SVG renderer
// (rsvg-convert) draws like the screen, a file that cannot be written gives
// an error and leaves nothing behind; and a legend lies in front of the
// data on screen, also after an append paint.
#include "examples/gallery_window.h"
#include <caplot/Ca_Canvas.h>
#include <caplot/Ca_Legend.h>
#include <caplot/Ca_Line.h>
#include <caplot/Ca_Text.h>
#include <caplot/axes/Ca_Axis.h>
#include <caplot/ca_save.h>
#include "support/live.h"
#include "support/scratch_folder.h"

#include <FL/Fl_Box.H>
#include <FL/Fl_Double_Window.H>
#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace {

// The names in a folder.
std::set<std::string> entries(const Scratch_Folder& folder) {
  std::set<std::string> out;
  for (const auto& e : std::filesystem::directory_iterator(folder.path)) out.insert(e.path().filename().string());
  return out;
}

// The pixels of a PNG file, as RGB composed over white.
Snapshot read_png(const std::string& path) {
  Snapshot s;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return s;
  }
  image.format = PNG_FORMAT_RGB;
  s.w = int(image.width);
  s.h = int(image.height);
  s.rgb.resize(PNG_IMAGE_SIZE(image));
  png_color white{255, 255, 255};
  if (!png_image_finish_read(&image, &white, s.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": " << image.message;
    s.w = s.h = 0;
  }
  return s;
}

// The part x, y, w, h of a snapshot.
Snapshot crop(const Snapshot& s, int x, int y, int w, int h) {
  Snapshot out;
  out.w = w;
  out.h = h;
  for (int j = y; j < y + h; ++j)
    out.rgb.insert(out.rgb.end(), s.rgb.begin() + (size_t(j) * s.w + x) * 3,
                   s.rgb.begin() + (size_t(j) * s.w + x + w) * 3);
  return out;
}

// One gallery per process, shown: its panels draw from static arrays.
Fl_Double_Window* shown_gallery() {
  static Fl_Double_Window* g = nullptr;
  if (!g) {
    Ca_Canvas* before = Ca_Canvas::current_canvas;
    g = build_gallery();
    stop_gallery_scrolling();  // the screen and the file must show one moment
    Ca_Canvas::current_canvas = before;
    EXPECT_TRUE(show_and_wait(g));
  }
  return g;
}

// How far a picture is from another of the same size: the mean difference
// of a channel (0..255), and the share of pixels whose colour differs by
// more than a quarter of the range in some channel.
struct Difference {
  double mean = 255, far_share = 1;
};
Difference difference(const Snapshot& a, const Snapshot& b) {
  Difference d;
  if (a.w != b.w || a.h != b.h || a.rgb.size() != b.rgb.size() || a.rgb.empty()) return d;
  double sum = 0;
  size_t far = 0;
  for (size_t i = 0; i < a.rgb.size(); i += 3) {
    int worst = 0;
    for (int c = 0; c < 3; ++c) {
      const int diff = std::abs(int(a.rgb[i + c]) - int(b.rgb[i + c]));
      sum += diff;
      worst = std::max(worst, diff);
    }
    if (worst > 64) ++far;
  }
  d.mean = sum / double(a.rgb.size());
  d.far_share = double(far) / double(a.rgb.size() / 3);
  return d;
}

}  // namespace

TEST(SavedFigure, PngHoldsExactlyThePixelsOnScreen) {
  Fl_Double_Window* g = shown_gallery();
  Scratch_Folder scratch;
  std::string error;
  ASSERT_TRUE(ca_save_png(g, (scratch / "gallery.png").c_str(), &error)) << error;
  const Snapshot screen = snapshot(g);
  const Snapshot saved = read_png(scratch / "gallery.png");
  ASSERT_EQ(saved.w, g->w());
  ASSERT_EQ(saved.h, g->h());
  EXPECT_TRUE(saved.rgb == screen.rgb) << "the saved window differs from the screen";

  // A canvas comes with its visible scales: the rectangle around all three.
  int panels = 0;
  for (int i = 0; i < g->children(); ++i) {
    Ca_Canvas* c = dynamic_cast<Ca_Canvas*>(g->child(i));
    if (!c) continue;
    ++panels;
    int l = c->x(), t = c->y(), r = c->x() + c->w(), b = c->y() + c->h();
    for (Ca_Axis_* a = c->axis_list(); a; a = a->next_axis())
      if (a->visible()) {
        l = std::min(l, a->x()), t = std::min(t, a->y());
        r = std::max(r, a->x() + a->w()), b = std::max(b, a->y() + a->h());
      }
    const std::string path = scratch / ("panel" + std::to_string(panels) + ".png");
    ASSERT_TRUE(ca_save_png(c, path.c_str(), &error)) << error;
    const Snapshot panel = read_png(path);
    ASSERT_EQ(panel.w, r - l) << path;
    ASSERT_EQ(panel.h, b - t) << path;
    EXPECT_TRUE(panel.rgb == crop(screen, l, t, r - l, b - t).rgb) << "panel " << panels;
  }
  EXPECT_EQ(panels, 13);
}

TEST(SavedFigure, SvgIsXmlThatRendersLikeTheScreen) {
  Fl_Double_Window* g = shown_gallery();
  Scratch_Folder scratch;
  const std::string svg = scratch / "gallery.svg", png = scratch / "gallery-from-svg.png";
  std::string error;
  ASSERT_TRUE(ca_save_svg(g, svg.c_str(), &error)) << error;

  ASSERT_EQ(std::system(("xmllint --noout '" + svg + "'").c_str()), 0) << "the SVG is not well-formed XML";
  const std::string document = file_bytes(svg);
  // Vector elements, not a picture: texts with their fonts, lines, shapes, clips.
  for (const char* element : {"<text ", "font-family=\"sans-serif\"", "font-weight=\"bold\"", "<polyline ", "<polygon ",
                              "<ellipse ", "<rect ", "<clipPath ", "stroke-dasharray="})
    EXPECT_NE(document.find(element), std::string::npos) << element;
  EXPECT_EQ(document.find("<image "), std::string::npos);
  EXPECT_NE(document.find(">Plotting library gallery: every panel"), std::string::npos);

  ASSERT_EQ(std::system(("rsvg-convert -f png -o '" + png + "' '" + svg + "'").c_str()), 0);
  const Snapshot rendered = read_png(png);
  const Snapshot screen = snapshot(g);
  ASSERT_EQ(rendered.w, screen.w);
  ASSERT_EQ(rendered.h, screen.h);
  const Difference d = difference(rendered, screen);
  if (const char* keep = std::getenv("CA_KEEP_FIGURES")) {
    std::system(("cp '" + svg + "' '" + png + "' " + keep).c_str());
    std::FILE* f = std::fopen((std::string(keep) + "/screen.ppm").c_str(), "wb");
    std::fprintf(f, "P6\n%d %d\n255\n", screen.w, screen.h);
    std::fwrite(screen.rgb.data(), 1, screen.rgb.size(), f);
    std::fclose(f);
  }
  std::printf(
      "SVG rendered by rsvg-convert against the screen: mean channel difference %.3f, "
      "%.3f %% of pixels far off\n",
      d.mean, 100 * d.far_share);
  // The renderer smooths edges and places glyphs a little differently:
  // 3.0 and 1.9 % here. The same screen shifted by one pixel scores 7.2
  // and 4 %, so a misplaced or missing element fails.
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.far_share, 0.025);
}

TEST(SavedFigure, UnwritablePathGivesAnErrorAndLeavesNothing) {
  Fl_Double_Window* g = shown_gallery();
  Scratch_Folder scratch;
  std::ofstream(scratch / "file") << "a file, not a folder";
  mkdir((scratch / "folder.png").c_str(), 0755);
  std::ofstream(scratch / "folder.png/kept") << "inside";
  struct Case {
    std::string path;
    const char* cause;  // in the message
  } cases[] = {
      {scratch / "missing/figure.png", "No such file or directory"},
      {scratch / "file/figure.png", "Not a directory"},
      {scratch / "folder.png", "cannot replace it"},  // written, then not renamed over a folder
      {scratch.path + "/", "names a folder"},
      {"", "no file name"},
  };
  for (auto save : {ca_save_png, ca_save_svg}) {
    for (const Case& c : cases) {
      const std::set<std::string> before = entries(scratch);
      std::string error;
      EXPECT_FALSE(save(g, c.path.c_str(), &error)) << c.path;
      EXPECT_NE(error.find(c.cause), std::string::npos) << c.path << ": " << error;
      if (!c.path.empty()) {
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
      }
      EXPECT_EQ(entries(scratch), before) << c.path << ": nothing left behind";
    }
    EXPECT_FALSE(save(g, scratch.path.c_str(), nullptr)) << "no message asked for";
  }
  EXPECT_EQ(file_bytes(scratch / "folder.png/kept"), "inside");

  // Where permissions bind (not for root), a read-only folder keeps its
  // old file as it was.
  if (geteuid() != 0) {
    std::ofstream(scratch / "old.png") << "old";
    chmod(scratch.path.c_str(), 0555);
    std::string error;
    EXPECT_FALSE(ca_save_png(g, (scratch / "old.png").c_str(), &error));
    EXPECT_NE(error.find("Permission denied"), std::string::npos) << error;
    chmod(scratch.path.c_str(), 0755);
    EXPECT_EQ(file_bytes(scratch / "old.png"), "old");
  }

  // A file that can be written replaces the old one whole.
  std::ofstream(scratch / "figure.svg") << "old";
  std::string error;
  EXPECT_TRUE(ca_save_svg(g, (scratch / "figure.svg").c_str(), &error)) << error;
  EXPECT_EQ(file_bytes(scratch / "figure.svg").compare(0, 5, "<?xml"), 0);
  EXPECT_EQ(entries(scratch), (std::set<std::string>{"figure.svg", "file", "folder.png"}));
}

TEST(SavedFigure, SubwindowsAreDrawnAtTheirPlaces) {
  Fl_Double_Window w(200, 150);
  w.color(FL_WHITE);
  Fl_Window* sub = new Fl_Window(40, 30, 100, 80);
  sub->color(FL_YELLOW);
  Fl_Box* inside = new Fl_Box(10, 20, 30, 40);  // in the subwindow's coordinates
  inside->box(FL_FLAT_BOX);
  inside->color(FL_BLUE);
  sub->end();
  w.end();
  ASSERT_TRUE(show_and_wait(&w));
  Scratch_Folder scratch;
  std::string error;
  ASSERT_TRUE(ca_save_png(&w, (scratch / "w.png").c_str(), &error)) << error;
  const Snapshot screen = snapshot(&w);
  EXPECT_EQ(screen.count(50, 50, 30, 40, FL_BLUE), 30 * 40) << "the screen shows the subwindow";
  EXPECT_TRUE(read_png(scratch / "w.png").rgb == screen.rgb);

  ASSERT_TRUE(ca_save_svg(&w, (scratch / "w.svg").c_str(), &error)) << error;
  const std::string svg = file_bytes(scratch / "w.svg");
  EXPECT_NE(svg.find("<rect x=\"40\" y=\"30\" width=\"100\" height=\"80\" fill=\"#ffff00\"/>"), std::string::npos);
  EXPECT_NE(svg.find("<rect x=\"50\" y=\"50\" width=\"30\" height=\"40\" fill=\"#0000ff\"/>"), std::string::npos);
}

TEST(SavedFigure, AWidgetInNoWindowIsDrawnOnItsOwnAndAnEmptyOneGivesAnError) {
  Scratch_Folder scratch;
  Ca_Canvas* before = Ca_Canvas::current_canvas;
  Fl_Group::current(nullptr);
  Fl_Group group(20, 30, 120, 80);
  Ca_Canvas* c = new Ca_Canvas(30, 40, 100, 60);
  c->box(FL_FLAT_BOX);
  c->color(FL_YELLOW);
  Fl_Box* empty = new Fl_Box(40, 50, 0, 10);
  group.end();
  Ca_Canvas::current_canvas = before;

  std::string error;
  ASSERT_TRUE(ca_save_png(&group, (scratch / "group.png").c_str(), &error)) << error;
  const Snapshot s = read_png(scratch / "group.png");
  ASSERT_EQ(s.w, 120);
  ASSERT_EQ(s.h, 80);
  EXPECT_EQ(s.count(10, 10, 100, 60, FL_YELLOW), 100 * 60) << "the canvas, at its place in the group";
  EXPECT_EQ(s.count(0, 0, 120, 10, FL_BACKGROUND_COLOR), 120 * 10) << "a window's background around it";

  for (auto save : {ca_save_png, ca_save_svg}) {
    EXPECT_FALSE(save(empty, (scratch / "empty").c_str(), &error));
    EXPECT_NE(error.find("shows nothing"), std::string::npos) << error;
    EXPECT_FALSE(save(nullptr, (scratch / "none").c_str(), &error));
    EXPECT_NE(error.find("no widget"), std::string::npos) << error;
  }
  EXPECT_EQ(entries(scratch), (std::set<std::string>{"group.png"}));
}

TEST(LegendOnScreen, LiesInFrontOfTheDataAlsoAfterAnAppendPaint) {
  Ca_Canvas* before = Ca_Canvas::current_canvas;
  Fl_Double_Window* w = new Fl_Double_Window(320, 240);
  Ca_Canvas* c = new Ca_Canvas(10, 10, 300, 220);
  c->box(FL_BORDER_BOX);
  c->color(FL_WHITE);
  c->margin(10);
  Ca_X_Axis* x = new Ca_X_Axis(10, 230, 300, 10);
  Ca_Y_Axis* y = new Ca_Y_Axis(0, 10, 10, 220);
  x->hide();
  y->hide();
  x->range_min(0);
  x->range_max(10);
  y->range_min(0);
  y->range_max(10);
  // A grid in front of the data, red lines at every labelled tick.
  y->grid_mode(CA_LABEL_GRID | CA_MAJOR_GRID | CA_MINOR_GRID | CA_GRID_FRONT | CA_GRID_VISIBLE);
  y->label_grid_color(FL_RED);
  y->major_grid_color(FL_RED);
  y->minor_grid_color(FL_RED);
  w->end();
  // Data under the whole top right: a blue bar.
  new Ca_Bar(0, 10, 0, 10, FL_BLUE, FL_BLUE, -1);
  Ca_Legend* legend = new Ca_Legend(FL_ALIGN_TOP_RIGHT);
  legend->add_bar("bar", FL_GREEN, FL_BLACK, -1);
  ASSERT_TRUE(show_and_wait(w));
  Ca_Canvas::current_canvas = before;

  int lx, ly, lw, lh;
  ASSERT_TRUE(legend->bounds(lx, ly, lw, lh));
  EXPECT_EQ(lx + lw, 299);  // the plot area's right edge: 10 + 300 - 1 (frame) - 10 (margin)
  EXPECT_EQ(ly, 21);
  auto check = [&](const char* when, Fl_Color data) {
    const Snapshot s = snapshot(w);
    // Inside the frame: no data and no grid, the white background and the sample.
    EXPECT_EQ(s.count(lx + 1, ly + 1, lw - 2, lh - 2, data), 0) << when;
    EXPECT_EQ(s.count(lx + 1, ly + 1, lw - 2, lh - 2, FL_RED), 0) << when;
    EXPECT_GT(s.count(lx + 1, ly + 1, lw - 2, lh - 2, FL_WHITE), (lw - 2) * (lh - 2) / 2) << when;
    EXPECT_GT(s.count(lx + 1, ly + 1, lw - 2, lh - 2, FL_GREEN), 50) << when;
    EXPECT_EQ(s.count(lx, ly, lw, 1, FL_BLACK), lw) << when << ": the frame's top";
    // Around it, the data and the grid.
    EXPECT_GT(s.count(lx - 20, ly, 20, lh, data), 100) << when;
    EXPECT_GT(s.count(lx - 20, ly, 20, lh, FL_RED), 0) << when;
  };
  check("first paint", FL_BLUE);

  // An object appended over the legend's place: an append paint only.
  Ca_Canvas::current_canvas = c;
  new Ca_Bar(5, 10, 5, 10, FL_MAGENTA, FL_MAGENTA, -1);
  Ca_Canvas::current_canvas = before;
  EXPECT_EQ(c->damage(), CA_REPAINT_APPEND);
  settle();
  check("after the append paint", FL_MAGENTA);
  delete w;
}
