// Missing data: a value that is NaN or infinite, or 0 or below on a
// logarithmic axis, breaks array lines and chains into pieces and makes
// points, texts and bars draw nothing, wherever it stands.
#include <caplot/Ca_Line.h>
#include <caplot/Ca_LinePoint.h>
#include <caplot/Ca_Text.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

using Pieces = std::vector<Calls>;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();

// Four points and the vertices they map to on the experiment's geometry.
const double X[] = {1, 2, 4, 3};
const double Y[] = {1, 3, 2, 4};
const char* const V[] = {"vertex 202.2 541.8", "vertex 337.4 339.4", "vertex 607.8 440.6", "vertex 472.6 238.2"};
const char* const P[] = {"point 202 542", "point 337 339", "point 608 441", "point 473 238"};

// The toolkit lines of a recording: the vertices of every begin_line ..
// end_line pair, in order.
Pieces pieces(const Calls& calls) {
  Pieces out;
  for (const std::string& c : calls) {
    if (c == "begin_line") out.emplace_back();
    if (c.rfind("vertex", 0) == 0 && !out.empty()) out.back().push_back(c);
  }
  return out;
}

// Pieces written as indices into V: "01 3" is the vertices 0 and 1, then 3.
Pieces expected(const char* written) {
  Pieces out(1);
  for (const char* s = written; *s; ++s) {
    if (*s == ' ')
      out.emplace_back();
    else
      out.back().push_back(V[*s - '0']);
  }
  return out;
}

// Any plot object (a Ca_Line is not a Ca_Object_ to outside code).
template <class Object>
Calls draw(Object* o) {
  Recording rec;
  o->draw();
  return rec.take();
}

// Every number of every call is finite and every position lies inside the
// canvas's frame (52..758 by 122..658): nothing runs off to a corner.
void expect_inside_frame(const Calls& calls) {
  for (const std::string& c : calls) {
    std::istringstream in(c);
    std::string op;
    in >> op;
    if (op != "vertex" && op != "point" && op != "circle") continue;
    double x = NaN, y = NaN;
    in >> x >> y;
    EXPECT_TRUE(x >= 52 && x <= 758 && y >= 122 && y <= 658) << c;
  }
}

struct Bad {
  const char* name;
  double value;
};
const Bad bad_values[] = {{"NaN", NaN}, {"+inf", Inf}, {"-inf", -Inf}};

}  // namespace

TEST(MissingData, ALineBreaksIntoPiecesAtEveryMissingPoint) {
  struct Case {
    std::vector<int> missing;
    const char* pieces;  // see expected()
    const char* markers;
  } cases[] = {
      {{}, "0123", "0123"},    {{0}, "123", "123"},   {{1}, "0 23", "023"},      {{2}, "01 3", "013"},
      {{3}, "012", "012"},     {{1, 2}, "0 3", "03"}, {{0, 3}, "12", "12"},      {{0, 2}, "1 3", "13"},
      {{0, 1, 2, 3}, "", ""},
  };
  for (const Case& c : cases)
    for (const Bad& b : bad_values)
      for (int coordinate = 0; coordinate < 2; ++coordinate)
        for (bool interleaved : {false, true}) {
          double x[4], y[4], xy[8];
          for (int i = 0; i < 4; ++i) x[i] = X[i], y[i] = Y[i];
          for (int i : c.missing) (coordinate ? y : x)[i] = b.value;
          for (int i = 0; i < 4; ++i) xy[2 * i] = x[i], xy[2 * i + 1] = y[i];
          AppScene s;
          Ca_Line* line = interleaved ? new Ca_Line(4, xy, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0)
                                      : new Ca_Line(4, x, y, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0);
          const Calls calls = draw(line);
          Calls markers;
          for (const char* m = c.markers; *m; ++m) markers.push_back(P[*m - '0']);
          const std::string what = std::string(b.name) + (coordinate ? " in y" : " in x") +
                                   (interleaved ? ", interleaved" : ", separate") + ", missing " + c.pieces;
          EXPECT_EQ(pieces(calls), expected(c.pieces)) << what;
          EXPECT_EQ(only(calls, {"point"}), markers) << what;
          EXPECT_EQ(only(calls, {"line_style"}).back(), "line_style 0 0") << what;
          expect_inside_frame(calls);
        }
}

TEST(MissingData, ValuesAtOrBelowZeroAreMissingOnALogarithmicAxis) {
  AppScene s;
  s.y->scale_mode(CA_LOG);
  s.y->range_min(1);
  s.y->range_max(1000);
  s.y->update_mapping();
  const double x[] = {1, 2, 3, 4, 5};
  const double y[] = {10, 0, 100, -5, 1000};
  Ca_Line* line = new Ca_Line(5, x, y, FL_SOLID, 0, FL_RED, CA_MARK_DISC, 3);
  const Calls calls = draw(line);
  EXPECT_EQ(pieces(calls).size(), 3u);
  EXPECT_EQ(only(calls, {"circle"}).size(), 3u);
  expect_inside_frame(calls);
  EXPECT_TRUE(draw(new Ca_Point(1, 0, FL_RED)).empty());
  EXPECT_TRUE(draw(new Ca_Bar(1, 2, 0, 10, FL_RED)).empty());  // a bar from 0 has no bottom here
  EXPECT_FALSE(draw(new Ca_Bar(1, 2, 1, 10, FL_RED)).empty());
}

TEST(MissingData, PointsTextsAndBarsAtAMissingPositionDrawNothing) {
  for (const Bad& b : bad_values)
    for (int at = 0; at < 4; ++at) {
      double c[4] = {1, 2, 1, 3};  // x1, x2, y1, y2
      c[at] = b.value;
      AppScene s;
      const std::string what = std::string(b.name) + " at coordinate " + std::to_string(at);
      EXPECT_TRUE(draw(new Ca_Text(c[0], c[1], c[2], c[3], "ab")).empty()) << what;
      EXPECT_TRUE(draw(new Ca_Bar(c[0], c[1], c[2], c[3], FL_RED, FL_BLUE, 1, "ab", FL_ALIGN_TOP)).empty()) << what;
      if (at == 1 || at == 3) continue;  // a point has only x1 and y1
      EXPECT_TRUE(draw(new Ca_Text(c[0], c[2], "ab")).empty()) << what;
      EXPECT_TRUE(draw(new Ca_Point(c[0], c[2], FL_RED, CA_MARK_SQUARE | CA_MARK_BORDER, 4)).empty()) << what;
    }
}

TEST(MissingData, ALinkedPointChainBreaksAtAMissingPoint) {
  for (const Bad& b : bad_values) {
    AppScene s;
    Ca_LinePoint* p = nullptr;
    std::vector<Ca_LinePoint*> chain;
    for (int i = 0; i < 4; ++i) {
      p = new Ca_LinePoint(p, X[i], i == 1 ? b.value : Y[i], 0, FL_RED, CA_MARK_PIXEL, 0);
      chain.push_back(p);
    }
    // The segments 0-1 and 1-2 and the marker of point 1 are gone.
    EXPECT_EQ(draw(chain[1]), Calls{}) << b.name;
    EXPECT_EQ(draw(chain[2]), (Calls{"color 88", P[2]})) << b.name;
    EXPECT_EQ(pieces(draw(chain[3])), expected("23")) << b.name;
  }
}

TEST(MissingData, APolylineBreaksAtAMissingPointAndGoesOnInTheNextPointsLook) {
  struct Case {
    int missing;
    const char* pieces;  // drawn from the last point back to the first
  } cases[] = {{-1, "3210"}, {3, "210"}, {2, "3 10"}, {1, "32 0"}, {0, "321"}};
  for (const Case& c : cases)
    for (const Bad& b : bad_values) {
      AppScene s;
      Ca_PolyLine* p = nullptr;
      for (int i = 0; i < 4; ++i)
        p = new Ca_PolyLine(p, i == c.missing ? b.value : X[i], Y[i], FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0);
      const Calls calls = draw(p);
      EXPECT_EQ(pieces(calls), expected(c.pieces)) << b.name << " at " << c.missing;
      expect_inside_frame(calls);
    }

  // Point 1 missing, with points 0 and 1 in other colours: the piece that
  // starts again at point 0 takes point 0's colour, since the segment that
  // leaves it is drawn in its look; point 1's colour is never used.
  AppScene s;
  Ca_PolyLine* p0 = new Ca_PolyLine(nullptr, X[0], Y[0], FL_DASH, 2, FL_GREEN, CA_MARK_PIXEL, 0);
  Ca_PolyLine* p1 = new Ca_PolyLine(p0, NaN, Y[1], FL_DOT, 3, FL_BLUE, CA_MARK_PIXEL, 0);
  Ca_PolyLine* p2 = new Ca_PolyLine(p1, X[2], Y[2], FL_SOLID, 1, FL_RED, CA_MARK_PIXEL, 0);
  Ca_PolyLine* p3 = new Ca_PolyLine(p2, X[3], Y[3], FL_SOLID, 1, FL_RED, CA_MARK_PIXEL, 0);
  Recording rec;
  p3->draw();
  EXPECT_EQ(rec.only({"color", "point", "line_style", "begin", "end", "vertex"}),
            (Calls{"color 88", P[3], "color 88", "line_style 0 1", "begin_line", V[3], V[2], "end_line", "color 63",
                   "line_style 1 2", "begin_line", V[0], "end_line", "line_style 0 0"}));
}

TEST(MissingData, AChainWhoseLastPointIsMissingStartsAtTheNextOne) {
  AppScene s;
  Ca_PolyLine* p0 = new Ca_PolyLine(nullptr, X[0], Y[0], FL_SOLID, 0, FL_GREEN, CA_MARK_PIXEL, 0);
  Ca_PolyLine* p1 = new Ca_PolyLine(p0, X[1], Y[1], FL_SOLID, 0, FL_GREEN, CA_MARK_PIXEL, 0);
  Ca_PolyLine* p2 = new Ca_PolyLine(p1, X[2], Inf, FL_SOLID, 0, FL_RED, CA_MARK_PIXEL, 0);
  const Calls calls = draw(p2);
  EXPECT_EQ(pieces(calls), (Pieces{{}, {V[1], V[0]}}));
  EXPECT_EQ(only(calls, {"color"}), (Calls{"color 88", "color 63"}));
}
