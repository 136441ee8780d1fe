// Plot object registration: list order, unlinking, axis binding, damage, and
// the current-axis hand-over when an axis is destroyed.
#include <caplot/Ca_Point.h>
#include "support/recorder.h"
#include "support/scene.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<Ca_Object_*> list_of(Ca_Canvas* c) {
  std::vector<Ca_Object_*> v;
  for (Ca_ObjectNode* n = c->first_object(); n; n = n->next) v.push_back(n->object);
  return v;
}

Ca_Point* dot(double x = 1, double y = 1) { return new Ca_Point(x, y, FL_RED, CA_MARK_PIXEL, 0, FL_BLACK, 0); }

}  // namespace

TEST(ObjectList, KeepsCreationOrderAndUnlinksFromAnyPlace) {
  AppScene s;
  Ca_Point* p = dot();
  Ca_Point* q = dot();
  Ca_Point* r = dot();
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{p, q, r}));
  delete q;
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{p, r}));
  delete r;
  EXPECT_EQ(s.canvas->last_object()->object, p);
  EXPECT_EQ(s.canvas->first_object()->object, p);
  EXPECT_EQ(s.canvas->last_object()->next, nullptr);
  delete p;
  EXPECT_EQ(s.canvas->first_object(), nullptr);
  EXPECT_EQ(s.canvas->last_object(), nullptr);
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_FULL | CA_REPAINT_APPEND);
}

TEST(ObjectList, CreationAsksForAnAppendAndDeletionForAFullRepaint) {
  AppScene s;
  Ca_Point* p = dot();
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND);
  EXPECT_EQ(p->canvas(), s.canvas);
  delete p;
  EXPECT_EQ(s.canvas->damage(), CA_REPAINT_APPEND | CA_REPAINT_FULL);
}

TEST(ObjectList, AxesAreBoundOnceAtCreation) {
  AppScene s;
  Ca_Point* first = dot(0, 1);
  Ca_Y_Axis* second_axis = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(second_axis);
  second_axis->range_min(0);
  second_axis->range_max(10);
  second_axis->make_current();
  Ca_Point* second = dot(0, 1);
  EXPECT_EQ(first->y_axis(), s.y);
  EXPECT_EQ(second->y_axis(), second_axis);
  EXPECT_EQ(first->x_axis(), s.x);

  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  // y = 1 is one fifth of the first axis and one tenth of the second.
  EXPECT_EQ(rec.only({"point"}), (std::vector<std::string>{"point 67 542", "point 67 592"}));
}

TEST(ObjectList, DestroyingAnAxisDeletesItsObjectsAndHandsOverCurrent) {
  AppScene s;
  Ca_Y_Axis* other = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(other);
  Ca_Point* a = dot();
  other->make_current();
  Ca_Point* b = dot();
  Ca_Point* c = dot();
  s.y->make_current();
  Ca_Point* d = dot();
  (void)b;
  (void)c;

  s.window->remove(other);
  delete other;  // b and c were bound to it
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{a, d}));
  EXPECT_EQ(s.canvas->current_y_axis(), s.y);

  // Destroying the current vertical axis: the newest other vertical axis
  // becomes current; with none left, there is no current vertical axis.
  Ca_Y_Axis* spare = new Ca_Y_Axis(0, 0, 10, 10);
  s.window->add(spare);
  s.window->remove(s.y);
  delete s.y;
  EXPECT_EQ(s.canvas->current_y_axis(), spare);
  EXPECT_EQ(list_of(s.canvas), (std::vector<Ca_Object_*>{}));
  s.window->remove(spare);
  delete spare;
  EXPECT_EQ(s.canvas->current_y_axis(), nullptr);
  EXPECT_EQ(s.canvas->current_x_axis(), s.x);

  // An object made now has no vertical axis; painting it draws nothing.
  Ca_Point* orphan = dot();
  EXPECT_EQ(orphan->y_axis(), nullptr);
  Recording rec;
  s.canvas->damage(CA_REPAINT_FULL);
  paint(s.canvas);
  EXPECT_TRUE(rec.only({"point"}).empty());
}
