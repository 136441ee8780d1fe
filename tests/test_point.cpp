// Point markers: every shape, with and without border, exactly as drawn.
#include <caplot/Ca_Point.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

namespace {

// Draws one marker at data (2.5, 2.5), which maps to pixel (405, 390) on the
// experiment's geometry, and returns what it drew.
Calls draw_marker(int style, int size, int border_width = 3) {
  // The scene must exist before the point is made, since the point is mapped through that scene's
  // axes: (2.5, 2.5) gives 67 + 135.2 * 2.5 = 405 and 643 - 101.2 * 2.5 = 390.
  AppScene s;
  Ca_Point* p = new Ca_Point(2.5, 2.5, FL_BLUE, style, size, FL_RED, border_width);
  // Recording starts only after construction, so the result holds just what draw() itself emits.
  Recording rec;
  p->draw();
  return rec.take();
}

// A filled marker as recorded: the marker colour (FL_BLUE is recorded as colour 216), then the
// shape inside one polygon; a disc's circle call sits inside that polygon too.
Calls filled(const Calls& shape) {
  Calls c{"color 216", "begin_polygon"};
  c.insert(c.end(), shape.begin(), shape.end());
  c.push_back("end_polygon");
  return c;
}

// A bordered marker is the fill followed by the same shape traced again as a loop, in the border
// colour (FL_RED is recorded as 88) at the given width, and ends by resetting the line style to 0
// 0.
Calls outlined(const Calls& shape, int width) {
  Calls c = filled(shape);
  c.push_back("color 88");
  c.push_back("line_style 0 " + std::to_string(width));
  c.push_back("begin_loop");
  c.insert(c.end(), shape.begin(), shape.end());
  c.push_back("end_loop");
  c.push_back("line_style 0 0");
  return c;
}

const Calls disc4{"circle 405 390 4"};
// Half-size 4 around (405, 390) gives columns 401 and 409 and rows 386 and 394.
const Calls square4{"vertex 401 386", "vertex 409 386", "vertex 409 394", "vertex 401 394"};
// m = int(1.12 * 4 + 0.5) = 4, s / 3 = 1
const Calls up4{"vertex 405 383", "vertex 401 391", "vertex 409 391"};
// The mirror of up4 about row 390: the apex sits 7 below the point and the base 1 above it.
const Calls down4{"vertex 405 397", "vertex 401 389", "vertex 409 389"};
// d = int(1.3 * 4 + 0.5) = 5
const Calls diamond4{"vertex 405 385", "vertex 400 390", "vertex 405 395", "vertex 410 390"};

}  // namespace

TEST(Point, EveryShapeAtSizeFour) {
  struct Case {
    int style;
    Calls expected;
  } cases[] = {
      {CA_MARK_PIXEL, {"color 216", "point 405 390"}},
      {CA_MARK_PIXEL | CA_MARK_BORDER, {"color 216", "point 405 390"}},  // a pixel has no outline
      {CA_MARK_DISC, filled(disc4)},
      {CA_MARK_SQUARE, filled(square4)},
      {CA_MARK_TRIANGLE_UP, filled(up4)},
      {CA_MARK_TRIANGLE_DOWN, filled(down4)},
      {CA_MARK_DIAMOND, filled(diamond4)},
      {CA_MARK_DISC | CA_MARK_BORDER, outlined(disc4, 3)},
      {CA_MARK_SQUARE | CA_MARK_BORDER, outlined(square4, 3)},
      {CA_MARK_TRIANGLE_UP | CA_MARK_BORDER, outlined(up4, 3)},
      {CA_MARK_TRIANGLE_DOWN | CA_MARK_BORDER, outlined(down4, 3)},
      {CA_MARK_DIAMOND | CA_MARK_BORDER, outlined(diamond4, 3)},
      {6, {"color 216"}},  // no marker at all
      {0x86, {"color 216"}},
      {0x7F, {"color 216"}},
      {0x101, filled(disc4)},  // bits above the border flag are ignored
      {0x181, outlined(disc4, 3)},
  };
  // Flags 0x101 and 0x181 differ only by 0x80, which turns the fill into fill plus outline; styles
  // 6, 0x86 and 0x7F set the colour and draw no shape.
  for (const Case& c : cases) EXPECT_EQ(draw_marker(c.style, 4), c.expected) << "style " << c.style;
}

TEST(Point, BorderWidthZeroIsTheThinnestOutline) {
  // Width 0 still draws the loop, with line_style 0 0.
  EXPECT_EQ(draw_marker(CA_MARK_DISC | CA_MARK_BORDER, 4, 0), outlined(disc4, 0));
}

TEST(Point, SizeZeroCollapsesEveryShapeOntoThePoint) {
  EXPECT_EQ(draw_marker(CA_MARK_DISC, 0), filled({"circle 405 390 0"}));
  for (int style : {CA_MARK_SQUARE, CA_MARK_TRIANGLE_UP, CA_MARK_TRIANGLE_DOWN, CA_MARK_DIAMOND}) {
    int vertices = 0;
    for (const std::string& s : draw_marker(style, 0)) {
      // A prefix test that skips the colour and polygon calls and counts only vertices.
      if (s.rfind("vertex", 0) != 0) continue;
      ++vertices;
      EXPECT_EQ(s, "vertex 405 390") << style;
    }
    // However small, each shape still emits at least a triangle's vertices.
    EXPECT_GE(vertices, 3) << style;
  }
}

TEST(Point, SmallAndOddSizesUseIntegerArithmetic) {
  // s = 2: s / 3 is 0, so the triangle's base lies on the point; m = int(2.74) = 2.
  EXPECT_EQ(draw_marker(CA_MARK_TRIANGLE_UP, 2), filled({"vertex 405 386", "vertex 403 390", "vertex 407 390"}));
  // s = 7: s / 3 = 2, m = int(8.34) = 8; the diamond's d = int(9.6) = 9.
  EXPECT_EQ(draw_marker(CA_MARK_TRIANGLE_DOWN, 7), filled({"vertex 405 402", "vertex 397 388", "vertex 413 388"}));
  // d = 9 puts the corners at rows 390 ± 9 = 381 and 399, and columns 405 ± 9 = 396 and 414.
  EXPECT_EQ(draw_marker(CA_MARK_DIAMOND, 7),
            filled({"vertex 405 381", "vertex 396 390", "vertex 405 399", "vertex 414 390"}));
}

TEST(Point, PositionIsNotRoundedExceptForThePixelMarker) {
  AppScene s;
  Ca_Point* disc = new Ca_Point(0.01, 0.01, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  Ca_Point* pixel = new Ca_Point(0.01, 0.01, FL_BLUE, CA_MARK_PIXEL, 4, FL_BLACK, 0);
  Recording rec;
  disc->draw();
  pixel->draw();
  // 67 + 135.2 * 0.01 = 68.352 and 643 - 101.2 * 0.01 = 641.988; only the pixel marker rounds
  // these to 68 and 642.
  EXPECT_EQ(rec.only({"circle", "point"}), (Calls{"circle 68.352 641.988 4", "point 68 642"}));
}

TEST(Point, OutsideTheRangeIsDrawnWhereTheMappingPutsIt) {
  AppScene s;
  Ca_Point* p = new Ca_Point(-1, 6, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  Recording rec;
  p->draw();
  // x -1 maps to 67 - 135.2 = -68.2 and y 6 to 643 - 607.2 = 35.8. Neither is clipped.
  EXPECT_EQ(rec.only({"circle"}), (Calls{"circle -68.2 35.8 4"}));
}

TEST(Point, TheExperimentsDropMarker) {
  AppScene s;
  Ca_Point* drop = new Ca_Point(1.0, 4.0, FL_BLUE, CA_MARK_DISC, 4, FL_BLACK, 0);
  Recording rec;
  drop->draw();
  // The whole recording is compared, so the drop marker emits nothing besides its filled disc at
  // (202.2, 238.2).
  EXPECT_EQ(rec.calls(), filled({"circle 202.2 238.2 4"}));
}

TEST(Point, HugeSizesStayWithinTheToolkitsRange) {
  for (int size : {std::numeric_limits<int>::max(), std::numeric_limits<int>::min()}) {
    for (int style : {CA_MARK_DISC, CA_MARK_SQUARE, CA_MARK_TRIANGLE_UP, CA_MARK_TRIANGLE_DOWN, CA_MARK_DIAMOND}) {
      for (const std::string& c : draw_marker(style | CA_MARK_BORDER, size)) {
        double x = 0, y = 0;
        // Only vertex calls parse to two numbers. Circle and other calls are skipped, so this
        // bound applies to polygon corners alone.
        if (std::sscanf(c.c_str(), "vertex %lf %lf", &x, &y) == 2) {
          EXPECT_LE(std::fabs(x - 405), double(1 << 26)) << style << " " << size;
          EXPECT_LE(std::fabs(y - 390), double(1 << 26)) << style << " " << size;
        }
      }
    }
  }
}
