// Linked points and polylines: segments to the previous point, runs split by
// line attributes and drawn from the last point back to the first, the
// short forms, branching, and deleting single points out of a chain.
#include <caplot/Ca_LinePoint.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <FL/fl_draw.H>
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Positions on the experiment's geometry and the vertices they map to.
struct Pos {
  double x, y;
  const char* vertex;
};
const Pos A{1, 1, "vertex 202.2 541.8"};
const Pos B{2, 3, "vertex 337.4 339.4"};
const Pos C{4, 2, "vertex 607.8 440.6"};
const Pos D{3, 4, "vertex 472.6 238.2"};

// Points with pixel markers, so that a marker is the two calls "color c"
// and "point x y" and the lines stand out in the recordings.
Ca_LinePoint* linked(Ca_LinePoint* prev, const Pos& p, Fl_Color c, int width = 0) {
  return new Ca_LinePoint(prev, p.x, p.y, width, c, CA_MARK_PIXEL, 0, FL_BLACK, 0);
}
Ca_PolyLine* poly(Ca_PolyLine* prev, const Pos& p, Fl_Color c, int style = FL_SOLID, int width = 0) {
  return new Ca_PolyLine(prev, p.x, p.y, style, width, c, CA_MARK_PIXEL, 0, FL_BLACK, 0);
}

Calls draw(Ca_Object_* o) {
  Recording rec;
  o->draw();
  return rec.take();
}

// What an object draws after its pixel marker (a colour and a point).
Calls lines_of(Ca_Object_* o) {
  Calls c = draw(o);
  if (c.size() >= 2 && c[1].rfind("point", 0) == 0) c.erase(c.begin(), c.begin() + 2);
  return c;
}

// One run: begin_line with the given vertices, end_line.
Calls run(const char* color, const char* style, std::initializer_list<const char*> vertices) {
  Calls c{color, style, "begin_line"};
  c.insert(c.end(), vertices.begin(), vertices.end());
  c.push_back("end_line");
  return c;
}
Calls then(Calls a, const Calls& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
const Calls reset{"line_style 0 0"};

}  // namespace

// --- Linked points ---------------------------------------------------------

TEST(LinePoint, WithoutPreviousPointDrawsOnlyItsMarker) {
  AppScene s;
  EXPECT_EQ(draw(linked(nullptr, A, FL_RED, 3)), (Calls{"color 88", "point 202 542"}));
}

TEST(LinePoint, EachSegmentTakesColourAndWidthOfItsLaterPoint) {
  AppScene s;
  Ca_LinePoint* p1 = linked(nullptr, A, FL_RED, 1);
  Ca_LinePoint* p2 = linked(p1, B, FL_GREEN, 2);
  Ca_LinePoint* p3 = linked(p2, C, FL_BLUE, 5);
  EXPECT_EQ(draw(p2), then({"color 63", "point 337 339"}, then(run("color 63", "line_style 0 2", {A.vertex, B.vertex}), reset)));
  EXPECT_EQ(draw(p3), then({"color 216", "point 608 441"}, then(run("color 216", "line_style 0 5", {B.vertex, C.vertex}), reset)));
}

TEST(LinePoint, SegmentIsAlwaysSolidOverAnOutlinedMarker) {
  AppScene s;
  Ca_LinePoint* p1 = new Ca_LinePoint(nullptr, A.x, A.y, 2, FL_RED, CA_MARK_DISC | CA_MARK_BORDER, 3, FL_BLACK, 1);
  Ca_LinePoint* p2 = new Ca_LinePoint(p1, B.x, B.y, 2, FL_RED, CA_MARK_DISC | CA_MARK_BORDER, 3, FL_BLACK, 1);
  EXPECT_EQ(draw(p2), (Calls{"color 88", "begin_polygon", "circle 337.4 339.4 3", "end_polygon", "color 56",
                              "line_style 0 1", "begin_loop", "circle 337.4 339.4 3", "end_loop", "line_style 0 0",
                              "color 88", "line_style 0 2", "begin_line", A.vertex, B.vertex, "end_line",
                              "line_style 0 0"}));
}

TEST(ShortForms, CopyEveryAttributeButThePosition) {
  AppScene s;
  Ca_PolyLine* first = new Ca_PolyLine(nullptr, A.x, A.y, FL_DASH, 3, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 5,
                                       FL_BLUE, 2);
  Ca_LinePoint* l = new Ca_LinePoint(first, B.x, B.y);
  Ca_PolyLine* p = new Ca_PolyLine(first, C.x, C.y);
  Ca_PolyLine* q = new Ca_PolyLine(p);
  struct Case {
    const char* name;
    Ca_LinePoint* point;
    double x, y;
  } cases[] = {{"line point", l, B.x, B.y}, {"polyline point", p, C.x, C.y}, {"polyline, no position", q, C.x, C.y}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.point->x(), c.x) << c.name;
    EXPECT_EQ(c.point->y(), c.y) << c.name;
    EXPECT_EQ(c.point->style(), CA_MARK_DIAMOND | CA_MARK_BORDER) << c.name;
    EXPECT_EQ(c.point->size(), 5) << c.name;
    EXPECT_EQ(c.point->color(), FL_RED) << c.name;
    EXPECT_EQ(c.point->border_color(), FL_BLUE) << c.name;
    EXPECT_EQ(c.point->border_width(), 2) << c.name;
    EXPECT_EQ(c.point->line_width(), 3) << c.name;
    EXPECT_EQ(c.point->previous_point(), c.point == q ? p : first) << c.name;
  }
  EXPECT_EQ(p->line_style(), FL_DASH);
  EXPECT_EQ(q->line_style(), FL_DASH);
  // The copy draws as its original would have at that place.
  Ca_LinePoint* twin = new Ca_LinePoint(first, B.x, B.y, 3, FL_RED, CA_MARK_DIAMOND | CA_MARK_BORDER, 5, FL_BLUE, 2);
  EXPECT_EQ(draw(l), draw(twin));
}

TEST(ShortForms, WithoutPreviousPointTakeThePointDefaults) {
  AppScene s;
  Ca_LinePoint* l = new Ca_LinePoint(nullptr, A.x, A.y);
  Ca_PolyLine* p = new Ca_PolyLine(nullptr, B.x, B.y);
  Ca_PolyLine* q = new Ca_PolyLine(nullptr);
  Ca_Point plain(0, 0);
  for (Ca_LinePoint* pt : {static_cast<Ca_LinePoint*>(p), l, static_cast<Ca_LinePoint*>(q)}) {
    EXPECT_EQ(pt->previous_point(), nullptr);
    EXPECT_EQ(pt->line_width(), 0);
    EXPECT_EQ(pt->style(), plain.style());
    EXPECT_EQ(pt->size(), plain.size());
    EXPECT_EQ(pt->color(), plain.color());
    EXPECT_EQ(pt->border_color(), plain.border_color());
    EXPECT_EQ(pt->border_width(), plain.border_width());
  }
  EXPECT_EQ(p->line_style(), FL_SOLID);
  EXPECT_EQ(q->x(), 0);
  EXPECT_EQ(q->y(), 0);
  // A default marker, and no segment.
  EXPECT_EQ(draw(l), (Calls{"color 56", "begin_polygon", "circle 202.2 541.8 4", "end_polygon"}));
}

// --- Polylines -------------------------------------------------------------

TEST(PolyLine, OnlyTheLastPointDrawsTheChainInOneRunFromLastToFirst) {
  AppScene s;
  Ca_PolyLine* p1 = poly(nullptr, A, FL_RED, FL_DASH, 2);
  Ca_PolyLine* p2 = poly(p1, B, FL_RED, FL_DASH, 2);
  Ca_PolyLine* p3 = poly(p2, C, FL_RED, FL_DASH, 2);
  EXPECT_EQ(draw(p1), (Calls{"color 88", "point 202 542"}));
  EXPECT_EQ(draw(p2), (Calls{"color 88", "point 337 339"}));
  EXPECT_EQ(draw(p3), then({"color 88", "point 608 441"},
                           then(run("color 88", "line_style 1 2", {C.vertex, B.vertex, A.vertex}), reset)));
}

TEST(PolyLine, AnyChangedAttributeStartsANewRunAtTheSharedVertex) {
  // P1, P2, P3 with only P2 different: P3 to P2 in P3's attributes, then P2
  // to P1 in P2's; no segment joins P3 and P1. P1 differs from P2 as well,
  // so the walk ends with a run of P1's vertex alone.
  struct Case {
    const char* what;
    Fl_Color color;
    int style, width;
    const char* color_call;
    const char* style_call;
  } cases[] = {
      {"colour", FL_GREEN, FL_DASH, 2, "color 63", "line_style 1 2"},
      {"style", FL_RED, FL_DOT, 2, "color 88", "line_style 2 2"},
      {"width", FL_RED, FL_DASH, 4, "color 88", "line_style 1 4"},
  };
  for (const Case& c : cases) {
    AppScene s;
    Ca_PolyLine* p1 = poly(nullptr, A, FL_RED, FL_DASH, 2);
    Ca_PolyLine* p2 = poly(p1, B, c.color, c.style, c.width);
    Ca_PolyLine* p3 = poly(p2, C, FL_RED, FL_DASH, 2);
    EXPECT_EQ(lines_of(p3), then(then(then(run("color 88", "line_style 1 2", {C.vertex, B.vertex}),
                                           run(c.color_call, c.style_call, {B.vertex, A.vertex})),
                                      run("color 88", "line_style 1 2", {A.vertex})),
                                 reset))
        << c.what;
  }
}

TEST(PolyLine, AFirstPointUnlikeItsSuccessorEndsWithARunOfItsVertexAlone) {
  AppScene s;
  Ca_PolyLine* p1 = poly(nullptr, A, FL_GREEN);
  Ca_PolyLine* p2 = poly(p1, B, FL_RED);
  Ca_PolyLine* p3 = poly(p2, C, FL_RED);
  EXPECT_EQ(lines_of(p3), then(then(run("color 88", "line_style 0 0", {C.vertex, B.vertex, A.vertex}),
                                    run("color 63", "line_style 0 0", {A.vertex})),
                               reset));
  // A chain of one point is a line of one vertex.
  EXPECT_EQ(lines_of(poly(nullptr, D, FL_RED)), then(run("color 88", "line_style 0 0", {D.vertex}), reset));
}

TEST(PolyLine, ANewPointTakesOverTheChainAndAsksForAFullRepaint) {
  AppScene s;
  Ca_PolyLine* p1 = poly(nullptr, A, FL_RED);
  Ca_PolyLine* p2 = poly(p1, B, FL_RED);
  Recording rec;
  paint(s.canvas);
  EXPECT_EQ(lines_of(p2), then(run("color 88", "line_style 0 0", {B.vertex, A.vertex}), reset));

  Ca_PolyLine* p3 = poly(p2, C, FL_RED);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL | CA_REPAINT_APPEND);
  EXPECT_EQ(p2->next_point(), p3);
  EXPECT_EQ(p3->next_point(), nullptr);
  rec.clear();
  paint(s.canvas);
  EXPECT_EQ(rec.only({"begin_line", "vertex", "point"}),
            (Calls{"point 202 542", "point 337 339", "point 608 441", "begin_line", C.vertex, B.vertex, A.vertex}));
}

TEST(PolyLine, BranchesEachDrawBackToTheFirstPoint) {
  AppScene s;
  Ca_PolyLine* p1 = poly(nullptr, A, FL_RED);
  Ca_PolyLine* p2 = poly(p1, B, FL_RED);
  Ca_PolyLine* left = poly(p2, C, FL_RED);
  Ca_PolyLine* right = poly(p2, D, FL_RED);
  EXPECT_EQ(p2->next_point(), right);
  EXPECT_EQ(lines_of(left), then(run("color 88", "line_style 0 0", {C.vertex, B.vertex, A.vertex}), reset));
  EXPECT_EQ(lines_of(right), then(run("color 88", "line_style 0 0", {D.vertex, B.vertex, A.vertex}), reset));
}

TEST(PolyLine, EachVertexIsMappedThroughItsOwnPointsAxes) {
  AppScene s;
  Ca_PolyLine* p1 = poly(nullptr, A, FL_RED);
  Ca_Y_Axis* tall = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(tall);
  tall->range_min(0);
  tall->range_max(10);
  tall->make_current();
  Ca_PolyLine* p2 = poly(p1, B, FL_RED);  // y 3 of 0..10: row 643 - 151.8
  EXPECT_EQ(lines_of(p2), then(run("color 88", "line_style 0 0", {"vertex 337.4 491.2", A.vertex}), reset));
}

// --- Deleting single points --------------------------------------------------

TEST(ChainDeletion, FollowersOfADeletedLinePointJoinItsPreviousPoint) {
  AppScene s;
  Ca_LinePoint* p1 = linked(nullptr, A, FL_RED);
  Ca_LinePoint* p2 = linked(p1, B, FL_RED);
  Ca_LinePoint* p3 = linked(p2, C, FL_RED);
  Ca_LinePoint* p4 = linked(p2, D, FL_RED);
  delete p2;
  EXPECT_EQ(p3->previous_point(), p1);
  EXPECT_EQ(p4->previous_point(), p1);
  EXPECT_EQ(lines_of(p3), then(run("color 88", "line_style 0 0", {A.vertex, C.vertex}), reset));
  delete p1;
  EXPECT_EQ(p3->previous_point(), nullptr);
  EXPECT_EQ(lines_of(p4), Calls{});
  // The former siblings are independent now: deleting one leaves the other.
  delete p3;
  EXPECT_EQ(draw(p4), (Calls{"color 88", "point 473 238"}));
}

TEST(ChainDeletion, PolylineStaysDrawableWhicheverPointGoes) {
  // Chain P1 <- P2 <- P3 <- P4: the point deleted, and what the last
  // remaining point then draws.
  struct Case {
    int deleted;  // 0-based
    Calls lines;
  } cases[] = {
      {0, then(run("color 88", "line_style 0 0", {D.vertex, C.vertex, B.vertex}), reset)},
      {1, then(run("color 88", "line_style 0 0", {D.vertex, C.vertex, A.vertex}), reset)},
      {2, then(run("color 88", "line_style 0 0", {D.vertex, B.vertex, A.vertex}), reset)},
      {3, then(run("color 88", "line_style 0 0", {C.vertex, B.vertex, A.vertex}), reset)},
  };
  for (const Case& c : cases) {
    AppScene s;
    std::vector<Ca_PolyLine*> p;
    for (const Pos* at : {&A, &B, &C, &D}) p.push_back(poly(p.empty() ? nullptr : p.back(), *at, FL_RED));
    Recording rec;
    paint(s.canvas);
    delete p[c.deleted];
    p.erase(p.begin() + c.deleted);
    EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL) << c.deleted;
    for (size_t i = 0; i + 1 < p.size(); ++i) EXPECT_EQ(p[i]->next_point(), p[i + 1]) << c.deleted;
    EXPECT_EQ(p.front()->previous_point(), nullptr) << c.deleted;
    EXPECT_EQ(p.back()->next_point(), nullptr) << c.deleted;
    EXPECT_EQ(lines_of(p.back()), c.lines) << c.deleted;
    rec.clear();
    paint(s.canvas);
    EXPECT_EQ(rec.only({"begin_line"}).size(), 1u) << c.deleted;  // no other point draws the chain
  }
}

TEST(ChainDeletion, ABranchPointHandsItsPlaceToTheRemainingBranch) {
  AppScene s;
  Ca_PolyLine* root = poly(nullptr, A, FL_RED);
  Ca_PolyLine* older = poly(root, B, FL_RED);
  Ca_LinePoint* spoke = linked(root, C, FL_BLUE);  // a plain linked point does not continue the polyline
  Ca_PolyLine* newer = poly(root, D, FL_RED);
  EXPECT_EQ(root->next_point(), newer);
  delete newer;
  EXPECT_EQ(root->next_point(), older);
  EXPECT_EQ(lines_of(root), Calls{});
  delete older;
  EXPECT_EQ(root->next_point(), nullptr);
  EXPECT_EQ(lines_of(root), then(run("color 88", "line_style 0 0", {A.vertex}), reset));
  EXPECT_EQ(spoke->previous_point(), root);
}

TEST(ChainDeletion, MixedFollowersOfAPolylinePointAllRejoin) {
  AppScene s;
  Ca_PolyLine* p1 = poly(nullptr, A, FL_RED);
  Ca_PolyLine* p2 = poly(p1, B, FL_RED);
  Ca_LinePoint* spoke = linked(p2, C, FL_BLUE);
  Ca_PolyLine* p3 = poly(p2, D, FL_RED);
  delete p2;
  EXPECT_EQ(spoke->previous_point(), p1);
  EXPECT_EQ(p3->previous_point(), p1);
  EXPECT_EQ(p1->next_point(), p3);
  EXPECT_EQ(lines_of(spoke), then(run("color 216", "line_style 0 0", {A.vertex, C.vertex}), reset));
  EXPECT_EQ(lines_of(p3), then(run("color 88", "line_style 0 0", {D.vertex, A.vertex}), reset));
}

TEST(ChainDeletion, WholeChainsGoWithClearingAnAxisOrAnotherCanvas) {
  // Long branching chains, emptied all at once; the sanitizers watch for
  // any link left to a freed point.
  AppScene s;
  Ca_PolyLine* last = nullptr;
  Ca_LinePoint* linked_last = nullptr;
  for (int i = 0; i < 2000; ++i) {
    last = poly(last, A, FL_RED);
    linked_last = linked(linked_last, B, FL_RED);
    if (i % 7 == 0) poly(last, C, FL_RED);  // a short branch
  }
  s.canvas->clear_objects();
  EXPECT_EQ(s.canvas->first_object(), nullptr);

  // Points bound to a second vertical axis go when it is destroyed; those
  // before and after it in the chain close up.
  Ca_PolyLine* p1 = poly(nullptr, A, FL_RED);
  Ca_Y_Axis* other = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(other);
  other->range_min(0);
  other->range_max(5);
  other->make_current();
  Ca_PolyLine* p2 = poly(p1, B, FL_RED);
  s.y->make_current();
  Ca_PolyLine* p3 = poly(p2, C, FL_RED);
  s.window->remove(other);
  delete other;
  EXPECT_EQ(p3->previous_point(), p1);
  EXPECT_EQ(p1->next_point(), p3);

  // A chain that continues on another canvas loses its start with that canvas.
  std::unique_ptr<AppScene> first(new AppScene);
  Ca_PolyLine* start = poly(nullptr, A, FL_RED);
  AppScene second;
  Ca_PolyLine* end = poly(start, B, FL_RED);
  EXPECT_EQ(end->canvas(), second.canvas);
  Recording rec;
  paint(second.canvas);
  first.reset();
  EXPECT_EQ(end->previous_point(), nullptr);
  EXPECT_EQ(second.canvas->damage(), CA_REPAINT_FULL);
  EXPECT_EQ(lines_of(end), then(run("color 88", "line_style 0 0", {B.vertex}), reset));
}
